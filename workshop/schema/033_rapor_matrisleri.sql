-- Installation tables the service reports read and never write: how a
-- labour category, a parts group and a work-order type are split into the
-- report's columns, and the chassis-number patterns that tell a vehicle's
-- model, type, engine and model year.
CREATE TABLE IF NOT EXISTS ISMTRX (
    TUR VARCHAR(1) NOT NULL PRIMARY KEY,
    KAPORTA DOUBLE PRECISION,
    KAP_SURE DOUBLE PRECISION,
    BOYA DOUBLE PRECISION,
    BOY_SURE DOUBLE PRECISION,
    MEKANIK DOUBLE PRECISION,
    MEK_SURE DOUBLE PRECISION
);
INSERT INTO ISMTRX (TUR, KAPORTA, KAP_SURE, BOYA, BOY_SURE, MEKANIK, MEK_SURE) VALUES
    ('B', 0, 0, 0, 0, 1, 1), ('D', 0, 0, 0, 0, 1, 1), ('H', 0.5, 0.5, 0.5, 0.5, 0, 0),
    ('K', 1, 1, 0, 0, 0, 0), ('M', 0, 0, 0, 0, 1, 1);

CREATE TABLE IF NOT EXISTS PARMTRX (
    TUR VARCHAR(1) NOT NULL PRIMARY KEY,
    YEDEK_PARCA DOUBLE PRECISION,
    YAG DOUBLE PRECISION,
    AKSESUAR DOUBLE PRECISION
);
INSERT INTO PARMTRX (TUR, YEDEK_PARCA, YAG, AKSESUAR) VALUES
    ('P', 1, 0, 0), ('S', 0, 1, 0), ('Y', 0, 1, 0), ('A', 0, 0, 1);

CREATE TABLE IF NOT EXISTS IEMTRX (
    TIP VARCHAR(1) NOT NULL PRIMARY KEY,
    MEK SMALLINT,
    BAK SMALLINT,
    KAP SMALLINT,
    PDI SMALLINT,
    GAR SMALLINT,
    DIGER SMALLINT
);
INSERT INTO IEMTRX (TIP, MEK, BAK, KAP, PDI, GAR, DIGER) VALUES
    ('A', 1, 0, 0, 0, 0, 0), ('B', 0, 1, 0, 0, 0, 0), ('E', 1, 1, 0, 0, 0, 0), ('H', 0, 0, 1, 0, 0, 0),
    ('P', 0, 0, 0, 1, 0, 0), ('G', 0, 0, 0, 0, 1, 0);

-- DESEN is a LIKE pattern of the installations: % and _ as usual, [AB] one
-- of the letters, [^K] any letter but K.
CREATE TABLE IF NOT EXISTS SASE2MOD (
    DESEN VARCHAR(30) NOT NULL PRIMARY KEY,
    MODEL VARCHAR(20),
    TIP VARCHAR(20),
    MOTOR VARCHAR(20),
    ACIKLAMA VARCHAR(50)
);
INSERT INTO SASE2MOD (DESEN, MODEL, TIP, MOTOR, ACIKLAMA) VALUES
    ('VNK1SED%', 'SEDAN', '1.6', 'M16A', 'VARNEK 1.6 SEDAN'),
    ('VNK1HB[CD]%', 'HATCHBACK', '1.4', 'M14B', 'VARNEK 1.4 HATCHBACK'),
    ('KRS4SUV%', 'SUV', '2.0 4X4', 'K20C', 'KORSA 2.0 SUV 4X4');

CREATE TABLE IF NOT EXISTS SASE2YIL (
    DESEN VARCHAR(30) NOT NULL PRIMARY KEY,
    MODYIL SMALLINT,
    DISPSTR VARCHAR(20)
);
INSERT INTO SASE2YIL (DESEN, MODYIL, DISPSTR) VALUES
    ('_______2022%', 2022, '2022'), ('_______2023%', 2023, '2023'), ('_______2024%', 2024, '2024'),
    ('_______2025%', 2025, '2025'), ('_______2026%', 2026, '2026');
