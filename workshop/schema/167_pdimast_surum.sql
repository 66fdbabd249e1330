-- KAYIT_SURUM rises with every save of a PDI record from its form, so that a
-- save over a copy older than the stored record is refused.
ALTER TABLE PDIMAST ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
