-- Its own step: databases that applied the stock slips before these
-- indexes existed get them too (IF NOT EXISTS for those that had both).
-- "Contains" searches in the part names read trigram indexes of the folded
-- names instead of every card; the folding stays TR_UPPER's, the index only
-- narrows the cards the search looks at.
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX IF NOT EXISTS IX_STOK_ADI_TRGM ON STOK USING gin (TR_UPPER(STOK_ADI_TR) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS IX_STOK_ADI_ING_TRGM ON STOK USING gin (TR_UPPER(STOK_ADI_ING) gin_trgm_ops);
