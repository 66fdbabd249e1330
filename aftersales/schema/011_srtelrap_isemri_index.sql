-- A work order may have one follow-up report per telephone call of its call
-- list (e.g. after 3 and after 30 days), so the work-order index no longer
-- forbids a second one; a report chosen by its work order on the card stays
-- one per work order, which the save checks.
DROP INDEX UX_SRTELRAP_ISEMRI;
CREATE INDEX IX_SRTELRAP_ISEMRI ON SRTELRAP (ISEMRI_NO);
