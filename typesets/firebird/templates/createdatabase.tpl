/* %DATABASETYPE% script of the model %MODELNAME% (%PROJECTNAME%), version %VERSION% */
SET SQL DIALECT 3;

{LBEFORESCRIPT AND (BEFORESCRIPT <> '')}
%BEFORESCRIPT%

{LDROPTRIGGERGENER}
@TEMPLATE(drop_triggers)
{LDROPTABLEGENER}
%FORTABLE('', '', FORPARENT('', '', MACRO(drop_foreign_key), '', ''), '', '')%
{LDROPINDEXGENER}
%FORTABLE('', '', FORINDEX('', '', 'DROP INDEX ' + QUOTENAME(INDEXNAME) + ';' + CR, '', ''), '', '')%
{LDROPTABLEGENER}
%FORTABLE('', '', 'DROP TABLE ' + QUOTENAME(TABLENAME) + ';' + CR, '', '')%
{LDROPDOMAINGENER}
%FORDICT('', '', 'DROP DOMAIN ' + QUOTENAME(DICTNAME) + ';' + CR, '', '')%
{LDOMAINGENER}
%FORDICT('', '', MACRO(domain), '', '')%
{LTABLEGENER}
@FORTABLE('', '', '@TEMPLATE(table)', '', '')
{LINDEXGENER}
%FORTABLE('', '', FORINDEX('', '', MACRO(index), '', ''), '', '')%
{LREFINTEGGENER}
%FORTABLE('', '', FORPARENT('', '', MACRO(foreign_key), '', ''), '', '')%
{LTRIGGERSGENER}
@TEMPLATE(triggers)
{LTRIGGERSUSERGENER}
%FORTABLE('', '', MACRO(user_triggers), '', '')%
{LAFTERSCRIPT AND (AFTERSCRIPT <> '')}
%AFTERSCRIPT%

{TRUE}
COMMIT WORK;
