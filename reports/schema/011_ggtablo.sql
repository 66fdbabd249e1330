-- The monthly income and expense table: one amount per year, month and type.
CREATE TABLE GGTABLO (
    YIL INTEGER NOT NULL,
    AY INTEGER NOT NULL,
    GGKOD VARCHAR(11) NOT NULL,
    TUTAR DOUBLE PRECISION,
    ACIKLAMA VARCHAR(50),
    PRIMARY KEY (YIL, AY, GGKOD)
);
