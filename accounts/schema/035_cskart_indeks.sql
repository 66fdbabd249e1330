-- The register filters by status and by due date, each read in portfolio order.
CREATE INDEX IX_CSKART_DURUM_NO ON CSKART (SON_DURUMU, PORTFOYNO);
CREATE INDEX IX_CSKART_VADE ON CSKART (VADETARIH, PORTFOYNO);
