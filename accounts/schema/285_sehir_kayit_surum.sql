-- A province is saved from its card and from its list's grid: KAYIT_SURUM
-- rises with every save, so that a save over an older copy is refused.
ALTER TABLE SEHIR ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
