{(PARUPDRESTRICT OR PARUPDNONE) AND (MACRO(by_trigger) = 'Y')}
    IF ((%MACRO(parent_key_changed)%) AND EXISTS (SELECT 1 FROM %CHILDTABLENAME% WHERE %MACRO(child_rows_of_old)%)) THEN
        EXCEPTION %TYPESETVAR('RestrictException')%;
{PARUPDCASCADE AND (MACRO(by_trigger) = 'Y')}
    IF (%MACRO(parent_key_changed)%) THEN
        UPDATE %CHILDTABLENAME% SET %FORRELPK('', ', ', PKCHILDNAME + ' = NEW.' + PKPARENTNAME, '', '')% WHERE %MACRO(child_rows_of_old)%;
{PARUPDSETNULL AND (MACRO(by_trigger) = 'Y')}
    IF (%MACRO(parent_key_changed)%) THEN
        UPDATE %CHILDTABLENAME% SET %FORRELPK('', ', ', PKCHILDNAME + ' = NULL', '', '')% WHERE %MACRO(child_rows_of_old)%;
