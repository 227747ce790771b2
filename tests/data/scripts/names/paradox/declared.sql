/* Paradox (BDE) script of the model Awkward names (project Names, version ) */
/* Local SQL runs one statement at a time; each statement here ends with a semicolon. */
/* Tables are created in the alias or directory the statements run against. */
CREATE TABLE "Group.db"
(
  "Select" INTEGER,
  "Check" VARCHAR(20),
  PRIMARY KEY ("Select")
);
CREATE TABLE "Order.db"
(
  "Where" INTEGER,
  "Table" VARCHAR(30),
  "Select" INTEGER,
  PRIMARY KEY ("Where")
);
CREATE TABLE "Order_line.db"
(
  "Line_no" INTEGER,
  "Where" INTEGER,
  PRIMARY KEY ("Line_no", "Where")
);
CREATE TABLE "MÏsto.db"
(
  "»Ìslo" INTEGER,
  "N·zev" VARCHAR(40),
  PRIMARY KEY ("»Ìslo")
);
CREATE TABLE "PERSON.db"
(
  "ID" INTEGER,
  "MENTOR_ID" INTEGER,
  PRIMARY KEY ("ID")
);

CREATE INDEX Order_by_table ON "Order.db" ("Table");


