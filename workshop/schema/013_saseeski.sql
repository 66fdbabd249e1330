-- Each chassis-number change: the old and the new number.
CREATE TABLE SASEESKI (
    E_SASE VARCHAR(30) NOT NULL,
    Y_SASE VARCHAR(30) NOT NULL
);
CREATE INDEX IX_SASEESKI_Y ON SASEESKI (Y_SASE);
