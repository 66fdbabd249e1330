-- Every save of a layout row or a stored report template counts up SURUM, so
-- that a save made on a copy another workstation has changed since it was
-- read is refused instead of overwriting it unseen.
ALTER TABLE KOORFAT ADD SURUM INTEGER;
ALTER TABLE KOORIE ADD SURUM INTEGER;
ALTER TABLE KOORIEKAPA ADD SURUM INTEGER;
ALTER TABLE KOORBYN2 ADD SURUM INTEGER;
ALTER TABLE RESIMLER ADD SURUM INTEGER;

-- Report templates by page name ("IE Açılış Tasarım", "IE Kapanış Tasarım").
-- The page name is the key, so a row is created once however many
-- workstations open the designer at the same time.
CREATE TABLE RBSAYFA (
    PASADI VARCHAR(21) NOT NULL PRIMARY KEY,
    RBUILD_ADI VARCHAR(65),
    TEMPLATE {{BLOB}},
    SURUM INTEGER
);

-- The fixed note the A4 work-order form prints.
ALTER TABLE PARAMET ADD ISMR_ACIKLAMA VARCHAR(4000);
