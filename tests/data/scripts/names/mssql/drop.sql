-- MS SQL Server script of the model Awkward names (project Names, version )
-- Run it with sqlcmd -f 1250 (the script is in Windows-1250): every batch ends with a line holding GO.
IF OBJECT_ID(N'[TI_Group]', N'TR') IS NOT NULL DROP TRIGGER [TI_Group];
IF OBJECT_ID(N'[TD_Group]', N'TR') IS NOT NULL DROP TRIGGER [TD_Group];
IF OBJECT_ID(N'[TU_Group]', N'TR') IS NOT NULL DROP TRIGGER [TU_Group];
IF OBJECT_ID(N'[TI_Order]', N'TR') IS NOT NULL DROP TRIGGER [TI_Order];
IF OBJECT_ID(N'[TD_Order]', N'TR') IS NOT NULL DROP TRIGGER [TD_Order];
IF OBJECT_ID(N'[TU_Order]', N'TR') IS NOT NULL DROP TRIGGER [TU_Order];
IF OBJECT_ID(N'[TI_Order_line]', N'TR') IS NOT NULL DROP TRIGGER [TI_Order_line];
IF OBJECT_ID(N'[TD_Order_line]', N'TR') IS NOT NULL DROP TRIGGER [TD_Order_line];
IF OBJECT_ID(N'[TU_Order_line]', N'TR') IS NOT NULL DROP TRIGGER [TU_Order_line];
IF OBJECT_ID(N'[TI_Mìsto]', N'TR') IS NOT NULL DROP TRIGGER [TI_Mìsto];
IF OBJECT_ID(N'[TD_Mìsto]', N'TR') IS NOT NULL DROP TRIGGER [TD_Mìsto];
IF OBJECT_ID(N'[TU_Mìsto]', N'TR') IS NOT NULL DROP TRIGGER [TU_Mìsto];
IF OBJECT_ID(N'[TI_PERSON]', N'TR') IS NOT NULL DROP TRIGGER [TI_PERSON];
IF OBJECT_ID(N'[TD_PERSON]', N'TR') IS NOT NULL DROP TRIGGER [TD_PERSON];
IF OBJECT_ID(N'[TU_PERSON]', N'TR') IS NOT NULL DROP TRIGGER [TU_PERSON];
GO
DECLARE @drop nvarchar(max) = N'';
SELECT @drop = @drop + N'ALTER TABLE ' + QUOTENAME(OBJECT_SCHEMA_NAME(parent_object_id)) + N'.' + QUOTENAME(OBJECT_NAME(parent_object_id)) + N' DROP CONSTRAINT ' + QUOTENAME(name) + N'; '
  FROM sys.foreign_keys
  WHERE referenced_object_id IN (OBJECT_ID(N'[Group]'), OBJECT_ID(N'[Order]'), OBJECT_ID(N'[Order_line]'), OBJECT_ID(N'[Mìsto]'), OBJECT_ID(N'[PERSON]'));
EXEC sp_executesql @drop;
GO
IF EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'Order_by_table' AND object_id = OBJECT_ID(N'[Order]')) DROP INDEX [Order_by_table] ON [Order];
GO

IF OBJECT_ID(N'[Group]', N'U') IS NOT NULL DROP TABLE [Group];
IF OBJECT_ID(N'[Order]', N'U') IS NOT NULL DROP TABLE [Order];
IF OBJECT_ID(N'[Order_line]', N'U') IS NOT NULL DROP TABLE [Order_line];
IF OBJECT_ID(N'[Mìsto]', N'U') IS NOT NULL DROP TABLE [Mìsto];
IF OBJECT_ID(N'[PERSON]', N'U') IS NOT NULL DROP TABLE [PERSON];
GO

