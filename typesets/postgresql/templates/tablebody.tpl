FORCOL('', '', '@MACRO(column)', ',' + CR, '')
+ IF(LPKGENER AND EXISTPK,
     ',' + CR + '    ' + IF(LPKASCONSTRAINT, 'CONSTRAINT ' + QUOTENAME(SHORTNAME('PK_' + TABLENAME, 63)) + ' ', '')
     + 'PRIMARY KEY (' + FORPKCOL('', '', QUOTENAME(COLNAME), ', ', '') + ')',
     '')
