-- KAYIT_SURUM rises with every save of an account card or a cost-centre card
-- from its window, so that a save over a copy another workstation has
-- changed since it was opened is refused.
ALTER TABLE HSPLAN ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE MASRAFMR ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
