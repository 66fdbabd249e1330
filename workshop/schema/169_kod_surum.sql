-- KAYIT_SURUM rises with every save of a PDI error code, a PDI error place
-- or a stall from its window, so that a save over a copy older than the
-- stored one is refused.
ALTER TABLE PDIHATAD ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE PDIHYER ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE STOL ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
