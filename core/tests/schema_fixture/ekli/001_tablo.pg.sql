-- fixture: the same step's extra for one engine
CREATE INDEX IX_B ON B (X);
