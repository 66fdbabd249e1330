-- KAYIT_SURUM rises with every save of a work-order invoice from its form
-- and with every change of its e-invoice state, so that a save over a copy
-- older than the stored invoice is refused.
ALTER TABLE SERFAT ADD COLUMN KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL;
