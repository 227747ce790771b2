IF(USERTRIGGER = '', '',
   'SET TERM ^ ;' + CR + USERTRIGGER
   + IF(COPY(USERTRIGGER, LENGTH(USERTRIGGER) - 1, 1) = '^', '', '^' + CR)
   + 'SET TERM ; ^' + CR + CR)
