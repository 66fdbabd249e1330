-- The distributor's part catalogue as its server knows it (the centre's own
-- cards, with the quantity it holds).
CREATE TABLE MRK_STOK (
    STOK_KOD_NO VARCHAR(25) NOT NULL PRIMARY KEY,
    STOK_ADI_TR VARCHAR(45),
    SAT_FYT_TL DOUBLE PRECISION,
    MIKTAR DOUBLE PRECISION
);
CREATE INDEX IX_MRK_STOK_ADI ON MRK_STOK (STOK_ADI_TR);

-- Each dealer's stock as reported to the centre; ATIL = 'E' marks idle
-- stock that the dealer offers to the others at ATILSTK_ISK percent off.
CREATE TABLE SERSTK (
    SER_KOD VARCHAR(11) NOT NULL,
    STOK_KOD VARCHAR(25) NOT NULL,
    MIKTAR DOUBLE PRECISION,
    ATIL VARCHAR(1),
    ATILSTK_ISK DOUBLE PRECISION,
    UPTRH TIMESTAMP,
    PRIMARY KEY (SER_KOD, STOK_KOD)
);
CREATE INDEX IX_SERSTK_STOK ON SERSTK (STOK_KOD, SER_KOD);

-- The dealers' parts orders at the centre with what was shipped so far (the
-- back-order procedure lists the lines that still have a remainder).
CREATE TABLE MRK_YPBO (
    BAYI_KOD VARCHAR(11) NOT NULL,
    MSIP_NO INTEGER NOT NULL,
    MSIRA_NO INTEGER NOT NULL,
    SIP_TARIH TIMESTAMP,
    SIP_SEKLI VARCHAR(3),
    STOK_KOD VARCHAR(25),
    STOK_ADI VARCHAR(45),
    SIP_MIK DOUBLE PRECISION,
    SIP_FIYAT DOUBLE PRECISION,
    SEV_MIK DOUBLE PRECISION,
    SEV_EDILECEK DOUBLE PRECISION,
    TERMIN_TRH TIMESTAMP,
    ACIKLAMA VARCHAR(50),
    GUNCELLEME TIMESTAMP,
    PRIMARY KEY (BAYI_KOD, MSIP_NO, MSIRA_NO)
);
