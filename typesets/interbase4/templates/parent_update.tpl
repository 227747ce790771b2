{PARUPDRESTRICT AND (NOT LPARUPDRESTDEKL)}
    IF ((%MACRO(parent_key_changed)%) AND EXISTS (SELECT 1 FROM %CHILDTABLENAME% WHERE %MACRO(child_rows_of_old)%)) THEN
        EXCEPTION E_RESTRICT;
{PARUPDCASCADE}
    IF (%MACRO(parent_key_changed)%) THEN
        UPDATE %CHILDTABLENAME% SET %FORRELPK('', ', ', PKCHILDNAME + ' = NEW.' + PKPARENTNAME, '', '')% WHERE %MACRO(child_rows_of_old)%;
{PARUPDSETNULL}
    IF (%MACRO(parent_key_changed)%) THEN
        UPDATE %CHILDTABLENAME% SET %FORRELPK('', ', ', PKCHILDNAME + ' = NULL', '', '')% WHERE %MACRO(child_rows_of_old)%;
