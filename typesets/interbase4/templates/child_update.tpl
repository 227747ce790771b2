{MACRO(by_trigger) = 'Y'}
    IF (%MACRO(parent_row_missing)%) THEN
        EXCEPTION %TYPESETVAR('RestrictException')%;
