-- KAYIT_SURUM rises with every save of a bank or a bank account from the
-- bank list's grids, so that a save over a copy another workstation has
-- changed since it was read is refused.
ALTER TABLE BANKA ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE BANKAYR ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
