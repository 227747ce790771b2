{MACRO(by_trigger) = 'Y'}
    IF (%MACRO(parent_row_missing)%) THEN
        EXCEPTION %TYPESETVAR('RestrictException')% 'No row of %QUOTENAME(PARENTTABLENAME)% for the new row of %QUOTENAME(CHILDTABLENAME)%';
