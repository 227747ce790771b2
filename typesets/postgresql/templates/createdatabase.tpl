-- %DATABASETYPE% script of the model %MODELNAME% (%PROJECTNAME%), version %VERSION%
-- Run it with: psql -v ON_ERROR_STOP=1 -f FILE
SET client_min_messages = warning;
{LBEFORESCRIPT}

%BEFORESCRIPT%
{LDROPTRIGGERGENER}

-- Drop the integrity triggers (their functions, with the triggers on them)
@FORTABLE('','','@TEMPLATE(droptriggers)','','')
{LDROPTABLEGENER AND LFKASCONSTRAINT}

-- Drop the foreign keys
@FORTABLE('','','@MACRO(dropforeignkeys)','','')
{LDROPINDEXGENER}

-- Drop the indexes
@FORTABLE('','','@MACRO(dropindexes)','','')
{LDROPTABLEGENER}

-- Drop the tables
@FORTABLE('','','DROP TABLE IF EXISTS %TABLENAME% CASCADE;',CR,'')
{LDROPDOMAINGENER}

-- Drop the domains
@FORDICT('','','DROP DOMAIN IF EXISTS %DICTNAME%;',CR,'')
{LDOMAINGENER}

-- Domains
@FORDICT('','','@TEMPLATE(domain)','','')
{LTABLEGENER}

-- Tables
@FORTABLE('','','@TEMPLATE(table)','','')
{LINDEXGENER}

-- Indexes
@FORTABLE('','','@MACRO(indexes)','','')
{LREFINTEGGENER}

-- Foreign keys
@FORTABLE('','','@MACRO(foreignkeys)','','')
{LTRIGGERSGENER}

-- Integrity triggers
@FORTABLE('','','@TEMPLATE(triggers)','','')
{LTRIGGERSUSERGENER}

-- User triggers
@FORTABLE('','','%USERTRIGGER%','','')
{LAFTERSCRIPT}

%AFTERSCRIPT%
