CREATE OR ALTER EXCEPTION E_RESTRICT 'A referential integrity rule forbids the change';

SET TERM ^ ;
@FORTABLE('', '', '@TEMPLATE(table_triggers)', '', '')
SET TERM ; ^

