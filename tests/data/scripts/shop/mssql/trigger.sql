-- MS SQL Server script of the model Order processing (project Shop, version 1.0)
-- Run it with sqlcmd -f 1250 (the script is in Windows-1250): every batch ends with a line holding GO.
CREATE TABLE [Customer] (
  [customer_id] int NOT NULL,
  [name] varchar(80) NOT NULL,
  [email] varchar(120) NULL UNIQUE,
  CONSTRAINT [PK_Customer] PRIMARY KEY ([customer_id])
);
GO
CREATE TABLE [Product] (
  [product_id] int NOT NULL,
  [title] varchar(100) NOT NULL,
  [price] numeric(12,2) NOT NULL CHECK (price >= 0),
  CONSTRAINT [PK_Product] PRIMARY KEY ([product_id])
);
GO
CREATE TABLE [Orders] (
  [order_no] int NOT NULL,
  [ordered_on] date NOT NULL,
  [customer_id] int NOT NULL,
  CONSTRAINT [PK_Orders] PRIMARY KEY ([order_no])
);
GO
CREATE TABLE [Order_item] (
  [line_no] int NOT NULL,
  [quantity] int DEFAULT 1 NOT NULL CHECK (quantity > 0),
  [unit_price] numeric(12,2) NOT NULL CHECK (unit_price >= 0),
  [order_no] int NOT NULL,
  [product_id] int NOT NULL,
  CONSTRAINT [PK_Order_item] PRIMARY KEY ([line_no], [order_no])
);
GO

CREATE UNIQUE NONCLUSTERED INDEX [IX_PRODUCT_TITLE] ON [Product] ([title]);
GO

ALTER TABLE [Orders] ADD CONSTRAINT [FK_Orders_Customer] FOREIGN KEY ([customer_id])
  REFERENCES [Customer] ([customer_id]);
GO
ALTER TABLE [Order_item] ADD CONSTRAINT [FK_Order_item_Orders] FOREIGN KEY ([order_no])
  REFERENCES [Orders] ([order_no]);
GO
ALTER TABLE [Order_item] ADD CONSTRAINT [FK_Order_item_Product] FOREIGN KEY ([product_id])
  REFERENCES [Product] ([product_id]);
GO




