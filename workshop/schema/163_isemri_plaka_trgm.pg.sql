-- The work-order list's plate filter finds a plate that holds the typed text,
-- case ignored ("contains", over every year): served by a trigram index on
-- the same expression, or each search reads every work order.
CREATE INDEX IX_ISEMRI_PLAKA_TRGM ON ISEMRI USING gin ((TR_UPPER(PLAKA_NO)) gin_trgm_ops) WITH (fastupdate = off);
