-- KAYIT_SURUM rises with every save of an appointment from its form, so that
-- a save over a copy older than the stored appointment is refused.
ALTER TABLE RANMAST ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
