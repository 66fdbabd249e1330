-- fixture: a second step that reused the number of the first
CREATE INDEX IX_A ON A (X);
