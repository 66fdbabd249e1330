-- KAYIT_SURUM rises with every save of a work order or a vehicle card from
-- its window, so that a save over a copy older than the stored record is
-- refused.
ALTER TABLE ISEMRI ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE ARAC ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
