{(PARDELRESTRICT OR PARDELNONE) AND (MACRO(by_trigger) = 'Y')}
    IF (EXISTS (SELECT 1 FROM %CHILDTABLENAME% WHERE %MACRO(child_rows_of_old)%)) THEN
        EXCEPTION %TYPESETVAR('RestrictException')%;
{PARDELCASCADE AND (MACRO(by_trigger) = 'Y')}
    DELETE FROM %CHILDTABLENAME% WHERE %MACRO(child_rows_of_old)%;
{PARDELSETNULL AND (MACRO(by_trigger) = 'Y')}
    UPDATE %CHILDTABLENAME% SET %FORRELPK('', ', ', PKCHILDNAME + ' = NULL', '', '')% WHERE %MACRO(child_rows_of_old)%;
