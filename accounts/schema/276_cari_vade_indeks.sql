-- An account's rows by due date with the amounts the due-date figures sum:
-- the movement window reads the figures from this index alone, one group per
-- due date, without visiting the account's rows.
CREATE INDEX IX_CARIHRK_VADE ON CARIHRK (CARI_KOD, VADE_TRH, BORC, ALACAK, KAPANANB, KAPANANA);
