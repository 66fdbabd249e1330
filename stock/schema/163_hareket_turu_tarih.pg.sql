-- A cost month reads the ledger rows of a few kinds in the month (slips,
-- transfers, the service warehouse's issues); purchases and sales, most of
-- the ledger, come from their documents instead. By kind and date the server
-- reads only those rows, not every row of the month.
CREATE INDEX IX_DEPOHRK_TIP_TARIH ON DEPOHRK (TIP, TARIH);
