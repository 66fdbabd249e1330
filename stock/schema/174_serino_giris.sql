-- Batch and serial movements with their kind and date, so that the batch
-- picker shows when a batch came in.
DROP VIEW V_SERINO_HRK;
CREATE VIEW V_SERINO_HRK AS
SELECT SERINO, STOK_NO, TIP AS REF_TIP, TARIH, GIRMIK, CIKMIK FROM DEPOHRK WHERE SERINO IS NOT NULL;
