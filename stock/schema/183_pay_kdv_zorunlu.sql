-- Every card holds a main group and a VAT rate: an empty main group is a
-- spare part, a missing rate 0 %. The columns are then required (see the
-- dialect files and the code step of this version).
UPDATE STOK SET PAY = 'P' WHERE PAY IS NULL OR PAY = '';
UPDATE STOK SET KDV = 0 WHERE KDV IS NULL;
