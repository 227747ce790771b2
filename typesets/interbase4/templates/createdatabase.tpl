/* %DATABASETYPE% script of the model %MODELNAME% (%PROJECTNAME%), version %VERSION% */
/* The script is UTF-8: run it with isql -ch UTF8 -i FILE DATABASE */

{LBEFORESCRIPT AND (BEFORESCRIPT <> '')}
%BEFORESCRIPT%

{LDROPTRIGGERGENER OR LDROPTABLEGENER OR LDROPINDEXGENER OR LDROPDOMAINGENER}
/* InterBase cannot look an object up before dropping it: where one is missing (the first run on
   an empty database) its drop fails and isql goes on, so run the script without -b. */
{LDROPTRIGGERGENER}
@TEMPLATE(drop_triggers)
{LDROPTABLEGENER}
%FORTABLE('', '', FORPARENT('', '', MACRO(drop_foreign_key), '', ''), '', '')%
{LDROPINDEXGENER}
%FORTABLE('', '', FORINDEX('', '', 'DROP INDEX ' + INDEXNAME + ';' + CR, '', ''), '', '')%
{LDROPTABLEGENER}
%FORTABLEDROP('', '', 'DROP TABLE ' + TABLENAME + ';' + CR, '', '')%
{(LDROPTRIGGERGENER OR LDROPTABLEGENER) AND (LTRIGGERSGENER OR (NOT LTABLEGENER))}
DROP EXCEPTION %TYPESETVAR('RestrictException')%;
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
