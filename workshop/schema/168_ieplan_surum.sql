-- KAYIT_SURUM rises with every save of a work order's plan from its form, so
-- that a save over a copy older than the stored plan is refused.
ALTER TABLE IEPLAN ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
