-- The labour category of each labour code: the highest KBMY over the models
-- the code is defined for. A view, so that it never goes stale and two
-- workstations never rebuild it under each other.
DROP VIEW IF EXISTS FRT1;
CREATE VIEW FRT1 AS SELECT FRT_KODU, MAX(KBMY) AS KBMY FROM FRT GROUP BY FRT_KODU;
