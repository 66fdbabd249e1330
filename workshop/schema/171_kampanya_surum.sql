-- KAYIT_SURUM rises with every save of a campaign or a technical campaign
-- document from its window, so that a save over a copy older than the stored
-- one is refused.
ALTER TABLE KAMPIE ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE KAMPDOC ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
