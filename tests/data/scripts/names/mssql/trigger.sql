-- MS SQL Server script of the model Awkward names (project Names, version )
-- Run it with sqlcmd -f 1250 (the script is in Windows-1250): every batch ends with a line holding GO.
CREATE TABLE [Group] (
  [Select] int NOT NULL,
  [Check] varchar(20) NULL,
  CONSTRAINT [PK_Group] PRIMARY KEY ([Select])
);
GO
CREATE TABLE [Order] (
  [Where] int NOT NULL,
  [Table] varchar(30) NULL CONSTRAINT [CK [table]] "x" 'y%'] CHECK ([Table] <> 'x'),
  [Select] int NOT NULL,
  CONSTRAINT [PK_Order] PRIMARY KEY ([Where])
);
GO
CREATE TABLE [Order_line] (
  [Line_no] int NOT NULL,
  [Where] int NOT NULL,
  CONSTRAINT [PK_Order_line] PRIMARY KEY ([Line_no], [Where])
);
GO
CREATE TABLE [MÏsto] (
  [»Ìslo] int NOT NULL,
  [N·zev] varchar(40) DEFAULT 'PlzeÚ' NULL CHECK ([N·zev] <> 'éÔ·r') /* definition text */,
  CONSTRAINT [PK_MÏsto] PRIMARY KEY ([»Ìslo])
);
GO
CREATE TABLE [PERSON] (
  [ID] int NOT NULL,
  [MENTOR_ID] int NULL,
  CONSTRAINT [PK_PERSON] PRIMARY KEY ([ID])
);
GO

CREATE NONCLUSTERED INDEX [Order_by_table] ON [Order] ([Table]);
GO


CREATE TRIGGER [TD_Group] ON [Group] AFTER DELETE
AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM [Order] AS c INNER JOIN deleted AS d ON c.[Select] = d.[Select])
  BEGIN
    RAISERROR (N'Rows of Order refer to a deleted row of Group.', 16, 1);
    ROLLBACK TRANSACTION;
    RETURN;
  END;
END;
GO
CREATE TRIGGER [TU_Group] ON [Group] AFTER UPDATE
AS
BEGIN
  SET NOCOUNT ON;
  IF NOT (UPDATE([Select])) RETURN;
  IF (SELECT COUNT(*) FROM inserted) = 1
  BEGIN
    UPDATE c SET [Select] = i.[Select]
      FROM [Order] AS c INNER JOIN deleted AS d ON c.[Select] = d.[Select] CROSS JOIN inserted AS i;
  END
  ELSE IF EXISTS (SELECT 1 FROM [Order] AS c INNER JOIN deleted AS d ON c.[Select] = d.[Select]
                  WHERE NOT EXISTS (SELECT 1 FROM inserted AS i WHERE i.[Select] = d.[Select]))
  BEGIN
    RAISERROR (N'Changing several keys of Group at once cannot be cascaded to Order.', 16, 1);
    ROLLBACK TRANSACTION;
    RETURN;
  END;
END;
GO
CREATE TRIGGER [TI_Order] ON [Order] AFTER INSERT, UPDATE
AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted AS i
      WHERE i.[Select] IS NOT NULL
        AND NOT EXISTS (SELECT 1 FROM [Group] AS p WHERE p.[Select] = i.[Select]))
  BEGIN
    RAISERROR (N'A row of Order refers to no row of Group.', 16, 1);
    ROLLBACK TRANSACTION;
    RETURN;
  END;
END;
GO
CREATE TRIGGER [TD_Order] ON [Order] AFTER DELETE
AS
BEGIN
  SET NOCOUNT ON;
  DELETE c FROM [Order_line] AS c INNER JOIN deleted AS d ON c.[Where] = d.[Where];
END;
GO
CREATE TRIGGER [TU_Order] ON [Order] AFTER UPDATE
AS
BEGIN
  SET NOCOUNT ON;
  IF NOT (UPDATE([Where])) RETURN;
  IF EXISTS (SELECT 1 FROM [Order_line] AS c INNER JOIN deleted AS d ON c.[Where] = d.[Where]
             WHERE NOT EXISTS (SELECT 1 FROM inserted AS i WHERE i.[Where] = d.[Where]))
  BEGIN
    RAISERROR (N'Rows of Order_line refer to a changed key of Order.', 16, 1);
    ROLLBACK TRANSACTION;
    RETURN;
  END;
END;
GO
CREATE TRIGGER [TI_Order_line] ON [Order_line] AFTER INSERT, UPDATE
AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted AS i
      WHERE i.[Where] IS NOT NULL
        AND NOT EXISTS (SELECT 1 FROM [Order] AS p WHERE p.[Where] = i.[Where]))
  BEGIN
    RAISERROR (N'A row of Order_line refers to no row of Order.', 16, 1);
    ROLLBACK TRANSACTION;
    RETURN;
  END;
END;
GO
CREATE TRIGGER [TI_PERSON] ON [PERSON] AFTER INSERT, UPDATE
AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted AS i
      WHERE i.[MENTOR_ID] IS NOT NULL
        AND NOT EXISTS (SELECT 1 FROM [PERSON] AS p WHERE p.[ID] = i.[MENTOR_ID]))
  BEGIN
    RAISERROR (N'A row of PERSON refers to no row of PERSON.', 16, 1);
    ROLLBACK TRANSACTION;
    RETURN;
  END;
END;
GO
CREATE TRIGGER [TD_PERSON] ON [PERSON] AFTER DELETE
AS
BEGIN
  SET NOCOUNT ON;
  UPDATE c SET [MENTOR_ID] = NULL
    FROM [PERSON] AS c INNER JOIN deleted AS d ON c.[MENTOR_ID] = d.[ID];
END;
GO
CREATE TRIGGER [TU_PERSON] ON [PERSON] AFTER UPDATE
AS
BEGIN
  SET NOCOUNT ON;
  IF NOT (UPDATE([ID])) RETURN;
  IF (SELECT COUNT(*) FROM inserted) = 1
  BEGIN
    UPDATE c SET [MENTOR_ID] = i.[ID]
      FROM [PERSON] AS c INNER JOIN deleted AS d ON c.[MENTOR_ID] = d.[ID] CROSS JOIN inserted AS i;
  END
  ELSE IF EXISTS (SELECT 1 FROM [PERSON] AS c INNER JOIN deleted AS d ON c.[MENTOR_ID] = d.[ID]
                  WHERE NOT EXISTS (SELECT 1 FROM inserted AS i WHERE i.[ID] = d.[ID]))
  BEGIN
    RAISERROR (N'Changing several keys of PERSON at once cannot be cascaded to PERSON.', 16, 1);
    ROLLBACK TRANSACTION;
    RETURN;
  END;
END;
GO



