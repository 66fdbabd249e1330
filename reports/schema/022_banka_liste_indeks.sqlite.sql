-- The bank list reads its first page in date order from here instead of
-- sorting every movement of the range first.
CREATE INDEX IX_BANKHRKA_TARIH_SIRA ON BANKHRKA (TARIH, HRK_NO, SIRANO);
