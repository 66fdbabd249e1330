-- KAYIT_SURUM rises with every save of a black-list entry from its window, so
-- that a save over a copy older than the stored entry is refused.
ALTER TABLE KARALISTE ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
