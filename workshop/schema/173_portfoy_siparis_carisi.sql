-- The vehicle portfolio keeps the account an order was taken for (SIP_CARI);
-- the account-code rename moves it with the other account columns.
ALTER TABLE ARCPRTFY ADD COLUMN SIP_CARI VARCHAR(11);
