{(PARUPDRESTRICT OR PARUPDNONE) AND (MACRO(by_trigger) = 'Y')}
    IF ((%MACRO(parent_key_changed)%) AND EXISTS (SELECT 1 FROM %QUOTENAME(CHILDTABLENAME)% WHERE %MACRO(child_rows_of_old)%)) THEN
        EXCEPTION %TYPESETVAR('RestrictException')% 'Rows of %SQLTEXT(QUOTENAME(CHILDTABLENAME))% refer to the changed key of %SQLTEXT(QUOTENAME(PARENTTABLENAME))%';
{PARUPDCASCADE AND (MACRO(by_trigger) = 'Y')}
    IF (%MACRO(parent_key_changed)%) THEN
        UPDATE %QUOTENAME(CHILDTABLENAME)% SET %FORRELPK('', ', ', QUOTENAME(PKCHILDNAME) + ' = NEW.' + QUOTENAME(PKPARENTNAME), '', '')% WHERE %MACRO(child_rows_of_old)%;
{PARUPDSETNULL AND (MACRO(by_trigger) = 'Y')}
    IF (%MACRO(parent_key_changed)%) THEN
        UPDATE %QUOTENAME(CHILDTABLENAME)% SET %FORRELPK('', ', ', QUOTENAME(PKCHILDNAME) + ' = NULL', '', '')% WHERE %MACRO(child_rows_of_old)%;
