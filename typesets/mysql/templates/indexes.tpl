FORINDEX('', '', '@TEMPLATE(index)', '', '')
