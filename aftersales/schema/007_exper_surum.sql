-- KAYIT_SURUM rises with every save of a damage file, so a save over a copy
-- that another workstation has saved since it was read is refused instead
-- of overwriting that save.
ALTER TABLE EXPER ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
