/* Paradox (BDE) script of the model Orders, shipments and every rule (project Showcase, version 1.0) */
/* Local SQL runs one statement at a time; each statement here ends with a semicolon. */
/* Tables are created in the alias or directory the statements run against. */
DROP INDEX "CUSTOMER.db".IX_CUSTOMER_NAME;
DROP INDEX "ADDRESS.db".UX_ADDRESS_PLACE;
DROP INDEX "CUSTOMER_ORDER.db".IX_ORDER_ORDERED_AT;
DROP INDEX "ORDER_LINE.db".IX_ORDER_LINE_PRODUCT;

DROP TABLE "CURRENCY.db";
DROP TABLE "CUSTOMER.db";
DROP TABLE "ADDRESS.db";
DROP TABLE "PRODUCT.db";
DROP TABLE "CUSTOMER_ORDER.db";
DROP TABLE "ORDER_LINE.db";
DROP TABLE "SHIPMENT.db";


