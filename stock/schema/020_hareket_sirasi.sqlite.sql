-- The order a cost walk reads a part in; the row id follows the date in the index.
CREATE INDEX IX_DEPOHRK_SIRA ON DEPOHRK (STOK_NO, TARIH);
