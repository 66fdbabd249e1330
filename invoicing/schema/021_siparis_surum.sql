-- KAYIT_SURUM rises with every save of an order, so that a save over a copy
-- read before another workstation's save is refused instead of overwriting it.
ALTER TABLE VERSIPMA ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE ALSIPMAS ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
