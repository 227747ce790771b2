FORPARENT('', '', '@TEMPLATE(foreignkey)', '', '')
