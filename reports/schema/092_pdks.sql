-- The technician who did a vehicle's delivery inspection (credited with
-- its time in the efficiency report), and each technician's blocks per
-- work order (the sold time is counted once per pair).
ALTER TABLE PDIMAST ADD COLUMN PER_KOD VARCHAR(11);
CREATE INDEX IX_PEROKUM_PER ON PEROKUM (PER_KOD, IENO, TARIH);
