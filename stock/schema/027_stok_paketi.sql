-- Part sets: a main part and the parts (with their counts) that go with it
-- when it is ordered by a brand dealer.
CREATE TABLE STOKPKT (
    ANA_STOK VARCHAR(25) NOT NULL,
    ALT_STOK VARCHAR(25) NOT NULL,
    ALT_ADET DOUBLE PRECISION,
    PRIMARY KEY (ANA_STOK, ALT_STOK)
);
