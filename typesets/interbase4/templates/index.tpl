'CREATE' + IF(UNIQUE, ' UNIQUE', '') + IF(DESC, ' DESCENDING', '') + ' INDEX ' + INDEXNAME + ' ON ' + TABLENAME
+ ' (' + FORINDEXCOL('', ', ', COLNAME, '', '') + ');' + CR
