-- KAYIT_SURUM rises with every save of a stock slip or a stock card from its
-- window, so that a save over a copy older than the stored record is refused.
ALTER TABLE FISTK ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE STOK ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
