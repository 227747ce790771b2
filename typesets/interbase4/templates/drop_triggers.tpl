@FORTABLE('', '', '@TEMPLATE(drop_table_triggers)', '', '')
DROP EXCEPTION E_RESTRICT;

