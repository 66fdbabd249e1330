-- KAYIT_SURUM rises with every save of a warranty claim from its window, so
-- that a save over a copy older than the stored claim is refused.
ALTER TABLE CLAIMM ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
