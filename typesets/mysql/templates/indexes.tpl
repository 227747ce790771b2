@FORINDEX('','','@TEMPLATE(index)','','')
