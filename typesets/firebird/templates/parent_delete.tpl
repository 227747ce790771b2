{PARDELRESTRICT AND (MACRO(by_trigger) = 'Y')}
    IF (EXISTS (SELECT 1 FROM %CHILDTABLENAME% WHERE %MACRO(child_rows_of_old)%)) THEN
        EXCEPTION E_RESTRICT 'Rows of %CHILDTABLENAME% refer to the deleted row of %PARENTTABLENAME%';
{PARDELCASCADE AND (MACRO(by_trigger) = 'Y')}
    DELETE FROM %CHILDTABLENAME% WHERE %MACRO(child_rows_of_old)%;
{PARDELSETNULL AND (MACRO(by_trigger) = 'Y')}
    UPDATE %CHILDTABLENAME% SET %FORRELPK('', ', ', PKCHILDNAME + ' = NULL', '', '')% WHERE %MACRO(child_rows_of_old)%;
