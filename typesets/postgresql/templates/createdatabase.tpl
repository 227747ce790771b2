-- Database script for %DATABASETYPE%: model %MODELNAME%
-- A first, minimal template; the full platform templates replace it.

@FORTABLE('','','CREATE TABLE %TABLENAME% ();',CR,'')
