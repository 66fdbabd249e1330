-- The cost of what the FIFO set of a year issued.
ALTER TABLE STKAYMAL ADD COLUMN SAT_MAL DOUBLE PRECISION;
