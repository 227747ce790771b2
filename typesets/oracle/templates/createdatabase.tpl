-- %DATABASETYPE% script of the model %MODELNAME% (project %PROJECTNAME%, version %VERSION%)
-- Run it with SQL*Plus under NLS_LANG=.EE8MSWIN1250 (the script is in Windows-1250): statements end with a
-- semicolon, PL/SQL blocks with a line holding a slash.
{LBEFORESCRIPT AND (BEFORESCRIPT <> '')}
%BEFORESCRIPT%
{LDROPTRIGGERGENER}
@FORTABLE('','','@TEMPLATE(droptriggers)','','')
{LDROPINDEXGENER}
@FORTABLE('','',FORINDEX('','','@TEMPLATE(dropindex)','',''),'','')
{LDROPTABLEGENER}
@FORTABLE('','','@TEMPLATE(droptable)','','')
{LTABLEGENER}
@FORTABLE('','','@TEMPLATE(table)','','')
{LINDEXGENER}
@FORTABLE('','',FORINDEX('','','@TEMPLATE(index)','',''),'','')
{LREFINTEGGENER}
@FORTABLE('','',FORPARENT('','','@TEMPLATE(foreignkey)','',''),'','')
{LTRIGGERSGENER}
@FORTABLE('','','@TEMPLATE(triggers)','','')
{LTRIGGERSUSERGENER}
@FORTABLE('','',IF(USERTRIGGER = '', '', USERTRIGGER + IF(COPY(USERTRIGGER, LENGTH(USERTRIGGER) - 1, 1) = '/', '', '/' + CR)),'','')
{LAFTERSCRIPT AND (AFTERSCRIPT <> '')}
%AFTERSCRIPT%
