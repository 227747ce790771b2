-- Oracle script of the model Awkward names (project Names, version )
-- Run it with SQL*Plus under NLS_LANG=.EE8MSWIN1250 (the script is in Windows-1250): statements end with a
-- semicolon, PL/SQL blocks with a line holding a slash.
CREATE TABLE "GROUP" (
  "SELECT" INTEGER NOT NULL,
  "CHECK" VARCHAR2(20),
  CONSTRAINT "PK_GROUP" PRIMARY KEY ("SELECT")
);
CREATE TABLE "ORDER" (
  "WHERE" INTEGER NOT NULL,
  "TABLE" VARCHAR2(30) CONSTRAINT "CK [TABLE] ""X"" 'Y%'" CHECK ("TABLE" <> 'x'),
  "SELECT" INTEGER NOT NULL,
  CONSTRAINT "PK_ORDER" PRIMARY KEY ("WHERE")
);
CREATE TABLE "ORDER_LINE" (
  "LINE_NO" INTEGER NOT NULL,
  "WHERE" INTEGER NOT NULL,
  CONSTRAINT "PK_ORDER_LINE" PRIMARY KEY ("LINE_NO", "WHERE")
);
CREATE TABLE "MÌSTO" (
  "ÈÍSLO" INTEGER NOT NULL,
  "NÁZEV" VARCHAR2(40) DEFAULT 'Plzeò' CHECK ("NÁZEV" <> 'Žïár') /* definition text */,
  CONSTRAINT "PK_MÌSTO" PRIMARY KEY ("ÈÍSLO")
);
CREATE TABLE "PERSON" (
  "ID" INTEGER NOT NULL,
  "MENTOR_ID" INTEGER,
  CONSTRAINT "PK_PERSON" PRIMARY KEY ("ID")
);

CREATE INDEX "ORDER_BY_TABLE" ON "ORDER" ("TABLE");

ALTER TABLE "ORDER_LINE" ADD FOREIGN KEY ("WHERE")
  REFERENCES "ORDER" ("WHERE") ON DELETE CASCADE;
-- Oracle cannot carry a key update of "PERSON" over to its own rows (a trigger may not change its own table): the key update is restricted.
ALTER TABLE "PERSON" ADD CONSTRAINT "FK_PERSON_PERSON" FOREIGN KEY ("MENTOR_ID")
  REFERENCES "PERSON" ("ID") ON DELETE SET NULL;

CREATE OR REPLACE TRIGGER "TD_GROUP"
  AFTER DELETE ON "GROUP"
  FOR EACH ROW
DECLARE
  child_count INTEGER;
BEGIN
  SELECT COUNT(*) INTO child_count FROM "ORDER"
    WHERE "SELECT" = :OLD."SELECT";
  IF child_count > 0 THEN
    RAISE_APPLICATION_ERROR(-20001, 'Rows of ORDER refer to this row of GROUP');
  END IF;
END;
/
CREATE OR REPLACE TRIGGER "TU_GROUP"
  AFTER UPDATE OF "SELECT" ON "GROUP"
  FOR EACH ROW
DECLARE
  child_count INTEGER;
BEGIN
  UPDATE "ORDER" SET "SELECT" = :NEW."SELECT"
    WHERE "SELECT" = :OLD."SELECT";
END;
/
CREATE OR REPLACE TRIGGER "TI_ORDER"
  BEFORE INSERT OR UPDATE ON "ORDER"
  FOR EACH ROW
DECLARE
  -- The parent table changes only while one of its triggers cascades a new key to this row,
  -- which then exists; Oracle does not let a row trigger read such a table.
  parent_count INTEGER;
  parent_changing EXCEPTION;
  PRAGMA EXCEPTION_INIT(parent_changing, -4091);
BEGIN
  IF :NEW."SELECT" IS NOT NULL THEN
    BEGIN
      SELECT COUNT(*) INTO parent_count FROM "GROUP"
        WHERE "SELECT" = :NEW."SELECT";
    EXCEPTION
      WHEN parent_changing THEN
        parent_count := 1;
    END;
    IF parent_count = 0 THEN
      RAISE_APPLICATION_ERROR(-20003, 'No row of GROUP for this row of ORDER');
    END IF;
  END IF;
END;
/



