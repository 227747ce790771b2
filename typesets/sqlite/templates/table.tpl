CREATE TABLE %QUOTENAME(TABLENAME)% (
%FORCOL('', '', MACRO(column), ',' + CR, '')%%IF(LPKGENER AND EXISTPK, ',' + CR + '    ' + MACRO(primary_key), '')%%IF(LREFINTEGGENER, FORPARENT('', '', MACRO(foreign_key), '', ''), '')%
)%IF(TABLESTORAGE = '', '', ' ' + TABLESTORAGE)%;

