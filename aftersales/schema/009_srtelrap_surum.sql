-- KAYIT_SURUM rises with every save of a service follow-up report from its
-- card, so that a save over a copy older than the stored report is refused.
ALTER TABLE SRTELRAP ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
