-- Closing links between current-account rows: a row with KCARI_NO > 0 is
-- closed against another one. Nothing in the program writes them; the money
-- documents read them and refuse to change or delete a closed row.
CREATE TABLE CODEKAP (
    CARI_NO DOUBLE PRECISION,
    SIRANO INTEGER,
    REFNO DOUBLE PRECISION,
    CRHRK_TUR VARCHAR(1),
    KCARI_NO DOUBLE PRECISION
);
CREATE INDEX IX_CODEKAP_CARI ON CODEKAP (CARI_NO);
