CREATE EXCEPTION %TYPESETVAR('RestrictException')% 'A referential integrity rule forbids the change';

SET TERM %TYPESETVAR('BlockTerminator')% ;
@FORTABLE('', '', '@TEMPLATE(table_triggers)', '', '')
SET TERM ; %TYPESETVAR('BlockTerminator')%

