-- The invoice lists read newest first within an account (the account search)
-- and within a clerk (a user who sees only his own invoices): each of these
-- indexes hands a page over in order without sorting the account's or the
-- clerk's invoices. The account one takes the place of the plain code index.
DROP INDEX IX_SERFAT_CARI;
CREATE INDEX IX_SERFAT_CARI ON SERFAT (CARI_KOD, SATIS_NO);
CREATE INDEX IX_SERFAT_PERKOD ON SERFAT (PER_KOD, SATIS_NO);
