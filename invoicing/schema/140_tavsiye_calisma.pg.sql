-- The order suggestion's rows are rewritten whole by every run and can always
-- be worked out again: they skip the write-ahead log (a server crash empties
-- them) and carry no index, as each reader takes one workstation's rows whole
-- and each run writes them from unique part codes.
ALTER TABLE STKAYTMP SET UNLOGGED;
ALTER TABLE STKAYTMP DROP CONSTRAINT stkaytmp_pkey;
