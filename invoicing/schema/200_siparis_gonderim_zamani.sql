-- When a workstation claimed an order for the central send (TED_AKTAR 2):
-- a claim older than the send can take is left by an attempt cut short,
-- and another workstation may take it over.
ALTER TABLE VERSIPMA ADD COLUMN TED_AKZAMAN TIMESTAMP;
