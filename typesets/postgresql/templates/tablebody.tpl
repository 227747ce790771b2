FORCOL('', '', '@MACRO(column)', ',' + CR, '')
+ IF(LPKGENER AND EXISTPK,
     ',' + CR + '    ' + IF(LPKASCONSTRAINT, 'CONSTRAINT ' + QUOTENAME(COPY('PK_' + TABLENAME, 1, 63)) + ' ', '')
     + 'PRIMARY KEY (' + FORPKCOL('', '', QUOTENAME(COLNAME), ', ', '') + ')',
     '')
