CREATE TABLE "@MACRO(tablefile)"
(
{LPKGENER AND EXISTPK}
@FORPKCOL('','','  "%COLNAME%" %TYPSQL%',','+CR,',')
@FORCOL('','',COPY('  "%COLNAME%" %TYPSQL%,' + CR, 1, IF(POS('|' + COLNAME + '|', FORPKCOL('','','|%COLNAME%|','','')) > 0, 0, 1000)),'','')  PRIMARY KEY (@FORPKCOL('','','"%COLNAME%"',', ',''))
{(NOT LPKGENER) OR (NOT EXISTPK)}
@FORCOL('','','  "%COLNAME%" %TYPSQL%',','+CR,'')
{TRUE}
);
