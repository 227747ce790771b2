/* Paradox (BDE) script of the model Order processing (project Shop, version 1.0) */
/* Local SQL runs one statement at a time; each statement here ends with a semicolon. */
/* Tables are created in the alias or directory the statements run against. */
DROP INDEX "Product.db".IX_PRODUCT_TITLE;

DROP TABLE "Customer.db";
DROP TABLE "Product.db";
DROP TABLE "Orders.db";
DROP TABLE "Order_item.db";


