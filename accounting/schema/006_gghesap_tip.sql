-- The print letter of an income or expense type ("M" keeps a line off the income table).
ALTER TABLE GGHESAP ADD COLUMN GGTIP VARCHAR(1);
