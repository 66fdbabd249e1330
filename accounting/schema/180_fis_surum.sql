-- KAYIT_SURUM rises with every write of a voucher over an existing one, so a
-- voucher changed by hand from a copy that another workstation has saved
-- since it was read is refused instead of overwriting that save.
ALTER TABLE FIS ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
