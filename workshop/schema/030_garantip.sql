-- Warranty line kinds: who pays a work-order line. Installation data; the
-- misspelt number column is the name the installations use.
CREATE TABLE IF NOT EXISTS GARANTIP (
    GARANTI_TIP VARCHAR(1) NOT NULL PRIMARY KEY,
    GARANTI_ADI VARCHAR(30),
    GARNATI_TIP_NO SMALLINT
);
INSERT INTO GARANTIP (GARANTI_TIP, GARANTI_ADI, GARNATI_TIP_NO) VALUES
    ('G', 'Garanti', 1), ('S', 'Servis', 2), ('M', 'Müşteri', 3), ('K', 'Kampanya', 4),
    ('I', 'İyi Niyet Grn', 5), ('D', 'Diğer', 6);
