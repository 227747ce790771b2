@FORTABLE('', '', '@TEMPLATE(drop_table_triggers)', '', '')

