FORCOL('', '', '@MACRO(column)', ',' + CR, '')
+ IF(LPKGENER AND EXISTPK, ',' + CR + '    PRIMARY KEY (' + FORPKCOL('', '', QUOTENAME(COLNAME), ', ', '') + ')', '')
+ FORCOL('', '',
         IF(CHECKEXIST,
            ',' + CR + '    ' + IF(CONSTRAINTEXIST, 'CONSTRAINT ' + QUOTENAME(CONSTRAINT) + ' ', '') + 'CHECK (' + EVALCHECK + ')',
            ''),
         '', '')
