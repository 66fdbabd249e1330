-- The bank list reads its first page in date order from here instead of
-- sorting every movement of the range first; the grid orders the columns
-- after the date with their NULLs first, and so does the index.
CREATE INDEX IX_BANKHRKA_TARIH_SIRA ON BANKHRKA (TARIH, HRK_NO NULLS FIRST, SIRANO NULLS FIRST);
