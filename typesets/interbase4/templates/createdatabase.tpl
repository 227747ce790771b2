/* %DATABASETYPE% script of the model %MODELNAME% (%PROJECTNAME%), version %VERSION% */
/* The script is UTF-8: run it with isql -ch UTF8 -i FILE DATABASE */

{LBEFORESCRIPT AND (BEFORESCRIPT <> '')}
%BEFORESCRIPT%

{LDROPTRIGGERGENER}
@TEMPLATE(drop_triggers)
{LDROPTABLEGENER}
%FORTABLE('', '', FORPARENT('', '', MACRO(drop_foreign_key), '', ''), '', '')%
{LDROPINDEXGENER}
%FORTABLE('', '', FORINDEX('', '', 'DROP INDEX ' + INDEXNAME + ';' + CR, '', ''), '', '')%
{LDROPTABLEGENER}
%FORTABLE('', '', 'DROP TABLE ' + TABLENAME + ';' + CR, '', '')%
{LDROPDOMAINGENER}
%FORDICT('', '', 'DROP DOMAIN ' + DICTNAME + ';' + CR, '', '')%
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
