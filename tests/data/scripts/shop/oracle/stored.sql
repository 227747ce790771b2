-- Oracle script of the model Order processing (project Shop, version 1.0)
-- Run it with SQL*Plus: statements end with a semicolon, PL/SQL blocks with a line holding a slash.

