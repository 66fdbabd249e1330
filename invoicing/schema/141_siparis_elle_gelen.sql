-- The received quantity a clerk types on a placed-order line, kept as the
-- difference to what purchases received, so that a later purchase's
-- recomputation of GELEN_MIK adds to it instead of wiping it out.
ALTER TABLE VERSIPDE ADD COLUMN ELLE_GELEN DOUBLE PRECISION NOT NULL DEFAULT 0;
