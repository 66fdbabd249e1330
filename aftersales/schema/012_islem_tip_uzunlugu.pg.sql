-- A damage row's operation type holds the code picked from the operation
-- types, of up to three letters (see the code step of this version for SQLite).
ALTER TABLE CLAIMD ALTER COLUMN CD_ISLEMTIP TYPE VARCHAR(3);
