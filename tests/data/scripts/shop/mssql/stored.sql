-- MS SQL Server script of the model Order processing (project Shop, version 1.0)
-- Run it with sqlcmd: every batch ends with a line holding GO.

