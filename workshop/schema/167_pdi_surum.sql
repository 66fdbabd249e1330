-- KAYIT_SURUM rises with every save of a PDI record, a pre-sale PDI form or a
-- check-list document from its window, so that a save over a copy older than
-- the stored one is refused.
ALTER TABLE PDIMAST ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE PDIFORMU ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE BELGEFORM ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
