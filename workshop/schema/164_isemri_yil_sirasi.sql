-- The work-order list opens on the working year's open work orders in number
-- order. Nearly every work order of a year is closed, so an index on the year
-- and the state alone looks no better to the planner than reading every work
-- order in number order; with the number in the index it reads the open ones
-- already in order.
DROP INDEX IX_ISEMRI_YIL;
CREATE INDEX IX_ISEMRI_YIL ON ISEMRI (FYILI, KAPANDI, IS_EMRI_NO);
