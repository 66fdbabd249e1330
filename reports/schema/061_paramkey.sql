-- Keyed numbers of the installation, read by the reports: the labour unit
-- cost of a month is the row ('ISCILIK_MLYT', year, month) with the local
-- cost in NUM1 and the currency cost in NUM2.
CREATE TABLE PARAMKEY (
    KEY1 VARCHAR(20) NOT NULL,
    KEY2 INTEGER NOT NULL,
    KEY3 INTEGER NOT NULL,
    NUM1 DOUBLE PRECISION,
    NUM2 DOUBLE PRECISION,
    PRIMARY KEY (KEY1, KEY2, KEY3)
);
