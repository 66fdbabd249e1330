-- The service's own name, shown over the service charts; the company's
-- name stands in until it is given.
ALTER TABLE FIRKIM ADD COLUMN SER_ADI VARCHAR(60);
