{MACRO(by_trigger) = 'Y'}
    IF (%MACRO(parent_row_missing)%) THEN
        EXCEPTION %TYPESETVAR('RestrictException')% 'No row of %SQLTEXT(QUOTENAME(PARENTTABLENAME))% for the changed row of %SQLTEXT(QUOTENAME(CHILDTABLENAME))%';
