IF(LPKASCONSTRAINT, 'CONSTRAINT ' + COPY('PK_' + TABLENAME, 1, 31) + ' ', '')
+ 'PRIMARY KEY (' + FORPKCOL('', ', ', COLNAME, '', '') + ')'
