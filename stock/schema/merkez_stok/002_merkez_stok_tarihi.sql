-- When the centre last refreshed each part's figure.
ALTER TABLE MRK_STOK ADD COLUMN UPTRH TIMESTAMP;
