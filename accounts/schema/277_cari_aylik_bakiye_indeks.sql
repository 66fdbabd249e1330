-- An account's monthly totals with the amounts its balance sums: the balance
-- (a save's risk and previous-balance checks, the card, the search) is read
-- from this index alone. An account's months lie one by one across the whole
-- table, one page each; in the index they lie together.
CREATE INDEX IX_CARIAYLIK_BAKIYE ON CARIAYLIK (CARI_KOD, BORC, ALACAK, BORC_USD, ALACAK_USD);
