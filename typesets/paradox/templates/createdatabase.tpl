/* %DATABASETYPE% script of the model %MODELNAME% (project %PROJECTNAME%, version %VERSION%) */
/* Local SQL runs one statement at a time; each statement here ends with a semicolon. */
/* Tables are created in the alias or directory the statements run against. */
{LBEFORESCRIPT AND (BEFORESCRIPT <> '')}
%BEFORESCRIPT%
{LDROPINDEXGENER}
@FORTABLE('','',FORINDEX('','','DROP INDEX "@MACRO(tablefile)".%QUOTENAME(INDEXNAME)%;' + CR,'',''),'','')
{LDROPTABLEGENER}
@FORTABLE('','','DROP TABLE "@MACRO(tablefile)";' + CR,'','')
{LTABLEGENER}
@FORTABLE('','','@TEMPLATE(table)','','')
{LINDEXGENER}
@FORTABLE('','',FORINDEX('','','@TEMPLATE(index)','',''),'','')
{LAFTERSCRIPT AND (AFTERSCRIPT <> '')}
%AFTERSCRIPT%
