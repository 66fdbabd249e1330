-- A day's current-account, cash and cheque documents by their date, in key
-- order: the bulk posting reads one day of them without going through the
-- whole table.
CREATE INDEX IX_CARIHRKM_TARIH ON CARIHRKM (TARIH, CARI_NO);
CREATE INDEX IX_KASAHRKT_TARIH ON KASAHRKT (TARIH, HRKNO);
CREATE INDEX IX_CSBORDRO_TARIH ON CSBORDRO (BORDROTRH, BORDRONO);
