-- Ledger rows of one day are taken in the order they were written: a row
-- number the server gives, and the order a cost walk reads a part in.
ALTER TABLE DEPOHRK ADD COLUMN HRK_ID BIGSERIAL;
CREATE INDEX IX_DEPOHRK_SIRA ON DEPOHRK (STOK_NO, TARIH, HRK_ID);
