CREATE %IF(UNIQUE, 'UNIQUE ', '')%%IF(DESC, 'DESC ', '')%INDEX %INDEXNAME% ON "@MACRO(tablefile)" (@FORINDEXCOL('','','"%COLNAME%"',', ',''));
