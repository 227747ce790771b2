-- %DATABASETYPE% script of the model %MODELNAME% (project %PROJECTNAME%, version %VERSION%)
-- Run it with sqlcmd -f 1250 (the script is in Windows-1250): every batch ends with a line holding %TYPESETVAR('BatchSeparator')%.
{LBEFORESCRIPT AND (BEFORESCRIPT <> '')}
%BEFORESCRIPT%%TYPESETVAR('BatchSeparator')%
{LDROPTRIGGERGENER}
@FORTABLE('','','@TEMPLATE(droptriggers)','','')%TYPESETVAR('BatchSeparator')%
{LDROPTABLEGENER}
DECLARE %C1%drop nvarchar(max) = N'';
SELECT %C1%drop = %C1%drop + N'ALTER TABLE ' + QUOTENAME(OBJECT_SCHEMA_NAME(parent_object_id)) + N'.' + QUOTENAME(OBJECT_NAME(parent_object_id)) + N' DROP CONSTRAINT ' + QUOTENAME(name) + N'; '
  FROM sys.foreign_keys
  WHERE referenced_object_id IN (@FORTABLE('','','OBJECT_ID(N%TR%%SQLTEXT(QUOTENAME(TABLENAME))%%TR%)',', ',''));
EXEC sp_executesql %C1%drop;
%TYPESETVAR('BatchSeparator')%
{LDROPINDEXGENER}
@FORTABLE('','',FORINDEX('','','@TEMPLATE(dropindex)','',''),'','')
{LDROPTABLEGENER}
@FORTABLE('','','IF OBJECT_ID(N%TR%%SQLTEXT(QUOTENAME(TABLENAME))%%TR%, N%TR%U%TR%) IS NOT NULL DROP TABLE %QUOTENAME(TABLENAME)%;' + CR,'','')%TYPESETVAR('BatchSeparator')%
{LTABLEGENER}
@FORTABLE('','','@TEMPLATE(table)','','')
{LINDEXGENER}
@FORTABLE('','',FORINDEX('','','@TEMPLATE(index)','',''),'','')
{LREFINTEGGENER}
@FORTABLE('','',FORPARENT('','','@TEMPLATE(foreignkey)','',''),'','')
{LTRIGGERSGENER}
@FORTABLE('','','@TEMPLATE(triggers)','','')
{LTRIGGERSUSERGENER}
@FORTABLE('','',IF(USERTRIGGER = '', '', USERTRIGGER + IF(UPPER(COPY(USERTRIGGER, LENGTH(USERTRIGGER) - LENGTH(TYPESETVAR('BatchSeparator')), LENGTH(TYPESETVAR('BatchSeparator')))) = UPPER(TYPESETVAR('BatchSeparator')), '', TYPESETVAR('BatchSeparator') + CR)),'','')
{LAFTERSCRIPT AND (AFTERSCRIPT <> '')}
%AFTERSCRIPT%%TYPESETVAR('BatchSeparator')%
