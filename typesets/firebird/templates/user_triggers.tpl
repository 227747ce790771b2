IF(USERTRIGGER = '', '',
   'SET TERM ' + TYPESETVAR('BlockTerminator') + ' ;' + CR + USERTRIGGER
   + IF(COPY(USERTRIGGER, LENGTH(USERTRIGGER) - LENGTH(TYPESETVAR('BlockTerminator')), LENGTH(TYPESETVAR('BlockTerminator'))) = TYPESETVAR('BlockTerminator'), '', TYPESETVAR('BlockTerminator') + CR)
   + 'SET TERM ; ' + TYPESETVAR('BlockTerminator') + CR + CR)
