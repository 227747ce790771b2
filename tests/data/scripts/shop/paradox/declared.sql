/* Paradox (BDE) script of the model Order processing (project Shop, version 1.0) */
/* Local SQL runs one statement at a time; each statement here ends with a semicolon. */
/* Tables are created in the alias or directory the statements run against. */
CREATE TABLE "Customer.db"
(
  "customer_id" INTEGER,
  "name" VARCHAR(80),
  "email" VARCHAR(120),
  PRIMARY KEY ("customer_id")
);
CREATE TABLE "Product.db"
(
  "product_id" INTEGER,
  "title" VARCHAR(100),
  "price" DECIMAL(12,2),
  PRIMARY KEY ("product_id")
);
CREATE TABLE "Orders.db"
(
  "order_no" INTEGER,
  "ordered_on" DATE,
  "customer_id" INTEGER,
  PRIMARY KEY ("order_no")
);
CREATE TABLE "Order_item.db"
(
  "line_no" INTEGER,
  "order_no" INTEGER,
  "quantity" INTEGER,
  "unit_price" DECIMAL(12,2),
  "product_id" INTEGER,
  PRIMARY KEY ("line_no", "order_no")
);

CREATE UNIQUE INDEX IX_PRODUCT_TITLE ON "Product.db" ("title");


