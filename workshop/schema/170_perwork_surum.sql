-- KAYIT_SURUM rises with every save of a daily work control card from its
-- window, so that a save over a copy older than the stored card is refused.
ALTER TABLE PERWORKM ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
