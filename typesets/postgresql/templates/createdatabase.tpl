-- %DATABASETYPE% script of the model %MODELNAME% (%PROJECTNAME%), version %VERSION%
-- Run it with: psql -f FILE (it stops at the first error and changes nothing then)
\set ON_ERROR_STOP on
SET client_encoding = 'UTF8';
SET client_min_messages = warning;
BEGIN;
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
@FORTABLE('','','DROP TABLE IF EXISTS %QUOTENAME(TABLENAME)% CASCADE;',CR,'')
{LDROPDOMAINGENER}

-- Drop the domains
@FORDICT('','','DROP DOMAIN IF EXISTS %QUOTENAME(DICTNAME)%;',CR,'')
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
{TRUE}

COMMIT;
