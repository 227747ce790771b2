-- MS SQL Server script of the model Order processing (project Shop, version 1.0)
-- Run it with sqlcmd -f 1250 (the script is in Windows-1250): every batch ends with a line holding GO.
IF OBJECT_ID(N'[TI_Customer]', N'TR') IS NOT NULL DROP TRIGGER [TI_Customer];
IF OBJECT_ID(N'[TD_Customer]', N'TR') IS NOT NULL DROP TRIGGER [TD_Customer];
IF OBJECT_ID(N'[TU_Customer]', N'TR') IS NOT NULL DROP TRIGGER [TU_Customer];
IF OBJECT_ID(N'[TI_Product]', N'TR') IS NOT NULL DROP TRIGGER [TI_Product];
IF OBJECT_ID(N'[TD_Product]', N'TR') IS NOT NULL DROP TRIGGER [TD_Product];
IF OBJECT_ID(N'[TU_Product]', N'TR') IS NOT NULL DROP TRIGGER [TU_Product];
IF OBJECT_ID(N'[TI_Orders]', N'TR') IS NOT NULL DROP TRIGGER [TI_Orders];
IF OBJECT_ID(N'[TD_Orders]', N'TR') IS NOT NULL DROP TRIGGER [TD_Orders];
IF OBJECT_ID(N'[TU_Orders]', N'TR') IS NOT NULL DROP TRIGGER [TU_Orders];
IF OBJECT_ID(N'[TI_Order_item]', N'TR') IS NOT NULL DROP TRIGGER [TI_Order_item];
IF OBJECT_ID(N'[TD_Order_item]', N'TR') IS NOT NULL DROP TRIGGER [TD_Order_item];
IF OBJECT_ID(N'[TU_Order_item]', N'TR') IS NOT NULL DROP TRIGGER [TU_Order_item];
GO
DECLARE @drop nvarchar(max) = N'';
SELECT @drop = @drop + N'ALTER TABLE ' + QUOTENAME(OBJECT_SCHEMA_NAME(parent_object_id)) + N'.' + QUOTENAME(OBJECT_NAME(parent_object_id)) + N' DROP CONSTRAINT ' + QUOTENAME(name) + N'; '
  FROM sys.foreign_keys
  WHERE referenced_object_id IN (OBJECT_ID(N'[Customer]'), OBJECT_ID(N'[Product]'), OBJECT_ID(N'[Orders]'), OBJECT_ID(N'[Order_item]'));
EXEC sp_executesql @drop;
GO
IF EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_PRODUCT_TITLE' AND object_id = OBJECT_ID(N'[Product]')) DROP INDEX [IX_PRODUCT_TITLE] ON [Product];
GO

IF OBJECT_ID(N'[Customer]', N'U') IS NOT NULL DROP TABLE [Customer];
IF OBJECT_ID(N'[Product]', N'U') IS NOT NULL DROP TABLE [Product];
IF OBJECT_ID(N'[Orders]', N'U') IS NOT NULL DROP TABLE [Orders];
IF OBJECT_ID(N'[Order_item]', N'U') IS NOT NULL DROP TABLE [Order_item];
GO

