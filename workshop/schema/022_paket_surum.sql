-- A package's version: every save raises it, so a save over a copy that
-- another workstation changed meanwhile is refused.
ALTER TABLE IPAKET ADD COLUMN SURUM INTEGER DEFAULT 0;
