FORCOL('', '', '@MACRO(column)', ',' + CR, '')
+ IF(LPKGENER AND EXISTPK, ',' + CR + '    PRIMARY KEY (' + FORPKCOL('', '', COLNAME, ', ', '') + ')', '')
+ FORCOL('', '',
         IF(CHECKEXIST,
            ',' + CR + '    ' + IF(CONSTRAINTEXIST, 'CONSTRAINT ' + CONSTRAINT + ' ', '') + 'CHECK (' + EVALCHECK + ')',
            ''),
         '', '')
