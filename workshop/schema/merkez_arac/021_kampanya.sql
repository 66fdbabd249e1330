-- Technical-campaign work the dealers report to the distributor: one row
-- per dealer, campaign document and chassis.
CREATE TABLE KAMPYAPILAN (
    BAYI_KOD VARCHAR(11) NOT NULL,
    DOC_NO INTEGER NOT NULL,
    KAMPKOD VARCHAR(30),
    SASE_NO VARCHAR(30) NOT NULL,
    ISEMRI_NO VARCHAR(11),
    TARIH TIMESTAMP,
    PRIMARY KEY (BAYI_KOD, DOC_NO, SASE_NO)
);
