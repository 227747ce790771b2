/* Paradox (BDE) script of the model Awkward names (project Names, version ) */
/* Local SQL runs one statement at a time; each statement here ends with a semicolon. */
/* Tables are created in the alias or directory the statements run against. */
DROP INDEX "Order.db".Order_by_table;

DROP TABLE "Group.db";
DROP TABLE "Order.db";
DROP TABLE "Order_line.db";
DROP TABLE "Mìsto.db";
DROP TABLE "PERSON.db";


