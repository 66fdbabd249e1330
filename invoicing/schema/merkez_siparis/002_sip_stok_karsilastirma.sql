-- The parts of an order a workstation compares with the centre's stock. Each
-- workstation keeps its own set (OTURUM) and empties it before the next
-- comparison, so two workstations never see each other's parts.
CREATE TABLE TMPSIPSTK (
    OTURUM VARCHAR(30) NOT NULL,
    SIRA INTEGER NOT NULL,
    KOD VARCHAR(25) NOT NULL,
    SIP DOUBLE PRECISION,
    ADI VARCHAR(50),
    ORG_TIP VARCHAR(2),
    PRIMARY KEY (OTURUM, SIRA)
);
CREATE INDEX IX_TMPSIPSTK_KOD ON TMPSIPSTK (OTURUM, KOD);
