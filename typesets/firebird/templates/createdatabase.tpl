/* %DATABASETYPE% script of the model %MODELNAME% (%PROJECTNAME%), version %VERSION% */
/* The script is UTF-8: run it with isql -ch UTF8 -i FILE DATABASE */
SET SQL DIALECT %TYPESETVAR('SqlDialect')%;

{LBEFORESCRIPT AND (BEFORESCRIPT <> '')}
%BEFORESCRIPT%

{LDROPTRIGGERGENER OR LDROPTABLEGENER OR LDROPINDEXGENER OR LDROPDOMAINGENER}
/* Each drop looks for its object first, so the script runs on an empty database too. */
SET TERM %TYPESETVAR('BlockTerminator')% ;
{LDROPTRIGGERGENER}
@TEMPLATE(drop_triggers)
{LDROPTABLEGENER}
@FORTABLE('', '', '@TEMPLATE(drop_foreign_keys)', '', '')
{LDROPINDEXGENER}
@FORTABLE('', '', FORINDEX('', '', '@TEMPLATE(drop_index)', '', ''), '', '')
{LDROPTABLEGENER}
@FORTABLE('', '', '@TEMPLATE(drop_table)', '', '')
{LDROPDOMAINGENER}
@FORDICT('', '', '@TEMPLATE(drop_domain)', '', '')
{LDROPTRIGGERGENER OR LDROPTABLEGENER OR LDROPINDEXGENER OR LDROPDOMAINGENER}
SET TERM ; %TYPESETVAR('BlockTerminator')%
COMMIT WORK;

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
