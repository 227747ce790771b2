@FORPARENT('','','@TEMPLATE(foreignkey)','','')
