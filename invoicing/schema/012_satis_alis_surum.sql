-- KAYIT_SURUM rises with every save of a sale or a purchase from its form, so
-- that a save over a copy read before another workstation's save is refused
-- instead of overwriting it.
ALTER TABLE SATIS ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE ALIS ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
