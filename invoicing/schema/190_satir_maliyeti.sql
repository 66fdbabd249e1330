-- The cost price of a sold part line as it was when the line was sold: the
-- invoice saves copy the stock card's cost (STOK.MALIYET_FYT_TL) when a part
-- line is first saved or its part changes, so that a later change of the
-- card's cost does not change the profit of an old invoice. Empty on lines
-- saved before; the reports then read the card's cost.
ALTER TABLE SATISAYR ADD COLUMN MALIYET_FYT_TL DOUBLE PRECISION;
ALTER TABLE SERFATDT ADD COLUMN MALIYET_FYT_TL DOUBLE PRECISION;
