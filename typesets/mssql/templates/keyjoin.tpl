FORRELPK('','','c.[%PKCHILDNAME%] = d.[%PKPARENTNAME%]',' AND ','')
