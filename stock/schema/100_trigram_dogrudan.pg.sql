-- The trigram indexes take new names at once instead of into a pending list:
-- a search planned while the list is long reads the whole table, and a
-- kept statement may keep that plan. New cards are few; searches are many.
ALTER INDEX IX_STOK_ADI_TRGM SET (fastupdate = off);
SELECT gin_clean_pending_list('ix_stok_adi_trgm'::regclass);
ALTER INDEX IX_STOK_ADI_ING_TRGM SET (fastupdate = off);
SELECT gin_clean_pending_list('ix_stok_adi_ing_trgm'::regclass);
