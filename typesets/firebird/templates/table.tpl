CREATE TABLE %QUOTENAME(TABLENAME)%%IF(TABLESTORAGE = '', '', ' ' + TABLESTORAGE)% (
%FORCOL('', '', MACRO(column), ',' + CR, '')%%IF(LPKGENER AND EXISTPK, ',' + CR + '    ' + MACRO(primary_key), '')%
);

