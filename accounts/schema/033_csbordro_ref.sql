-- The invoice lists sum what was paid on the invoices of a page by their
-- number; the cheque slips are found by it without reading every slip.
CREATE INDEX IX_CSBORDRO_REF ON CSBORDRO (REF_NO, REF_TIP);
