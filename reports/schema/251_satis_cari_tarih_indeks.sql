-- The sales list over a range of days in account order: its first page is
-- read from each document table's account index in that order, the day
-- checked in the index itself, so that a year's page reads about a page of
-- rows instead of sorting the year's every sale.
CREATE INDEX IX_SATIS_CARI_TARIH ON SATIS (CARIKOD, SATIS_NO, FATARIH);
CREATE INDEX IX_SERFAT_CARI_TARIH ON SERFAT (CARI_KOD, SATIS_NO, TARIH);
