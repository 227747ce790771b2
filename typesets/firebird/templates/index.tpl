'CREATE' + IF(UNIQUE, ' UNIQUE', '') + IF(DESC, ' DESCENDING', '') + ' INDEX ' + INDEXNAME + ' ON ' + TABLENAME
+ IF(INDEXEXPR = '', ' (' + FORINDEXCOL('', ', ', COLNAME, '', '') + ')', ' COMPUTED BY (' + INDEXEXPR + ')')
+ ';' + CR
