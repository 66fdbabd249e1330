-- Each account code's sums over its voucher lines, kept by triggers on
-- FISAYR in the transaction of every write, so that an account's balance
-- reads its codes' totals instead of every line under them (the chart
-- picker reads it on every row move). Filled once from the lines already
-- posted.
CREATE TABLE HSPBAKIYE (
    HSPKODU VARCHAR(30) NOT NULL PRIMARY KEY,
    BORC DOUBLE PRECISION NOT NULL DEFAULT 0,
    ALACAK DOUBLE PRECISION NOT NULL DEFAULT 0,
    ADET INTEGER NOT NULL DEFAULT 0
);

INSERT INTO HSPBAKIYE (HSPKODU, BORC, ALACAK, ADET)
SELECT HSPKODU, COALESCE(SUM(BORC), 0), COALESCE(SUM(ALACAK), 0), COUNT(*)
FROM FISAYR WHERE HSPKODU IS NOT NULL GROUP BY HSPKODU;
