-- %DATABASETYPE% script of the model %MODELNAME% (%PROJECTNAME%), version %VERSION%
-- Run it with: mariadb --batch DATABASE < FILE (or the mysql client)
SET NAMES utf8mb4;
{LBEFORESCRIPT}

%BEFORESCRIPT%
{LDROPTRIGGERGENER}

-- Drop the integrity triggers
@FORTABLE('','','@TEMPLATE(droptriggers)','','')
{LDROPINDEXGENER AND (NOT LDROPTABLEGENER)}

-- Drop the indexes (InnoDB may have taken one for a foreign key)
SET FOREIGN_KEY_CHECKS = 0;
@FORTABLE('','','@MACRO(dropindexes)','','')
SET FOREIGN_KEY_CHECKS = 1;
{LDROPTABLEGENER}

-- Drop the tables, with their foreign keys and indexes
SET FOREIGN_KEY_CHECKS = 0;
@FORTABLE('','','DROP TABLE IF EXISTS %QUOTENAME(TABLENAME)%;',CR,'')
SET FOREIGN_KEY_CHECKS = 1;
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
DELIMITER //
@FORTABLE('','','@TEMPLATE(triggers)','','')
DELIMITER ;
{LTRIGGERSUSERGENER}

-- User triggers, each ended by // (added where a table's last one lacks it)
DELIMITER //
@FORTABLE('','',IF(USERTRIGGER = '', '', USERTRIGGER + IF(COPY(USERTRIGGER, LENGTH(USERTRIGGER) - 2, 2) = '//', '', '//' + CR)),'','')
DELIMITER ;
{LAFTERSCRIPT}

%AFTERSCRIPT%
