-- The workshop's stalls (lifts, bays).
CREATE TABLE STOL (
    STOLKOD VARCHAR(4) NOT NULL PRIMARY KEY,
    BOLUMU VARCHAR(1),
    LIFTVARMI VARCHAR(1) DEFAULT 'E' NOT NULL
);

-- The plan of a work order and its jobs on stalls and people.
CREATE TABLE IEPLAN (
    ISEMRINO VARCHAR(10) NOT NULL PRIMARY KEY,
    IEBASTRH TIMESTAMP,
    TOPSURE INTEGER,
    ACIKLAMA VARCHAR(100)
);

-- TAHBIT is the end a job occupies its stall and person until, by the
-- whole-hour rule (BASTRH plus the whole hours of TAHSURE). The plan save
-- writes it with every line, so that the clash check, the pickers and the
-- charts compare stored times and never repeat the date arithmetic.
CREATE TABLE IEPMEK (
    ISEMRINO VARCHAR(10) NOT NULL,
    SIRANO INTEGER NOT NULL,
    ATOLYE VARCHAR(1) DEFAULT 'M' NOT NULL,
    YAPILACAKIS VARCHAR(100),
    STOLKOD VARCHAR(4) NOT NULL,
    PERSON_KOD VARCHAR(11),
    TAHSURE DOUBLE PRECISION NOT NULL,
    BASTRH TIMESTAMP NOT NULL,
    BITRH TIMESTAMP,
    TAHBIT TIMESTAMP NOT NULL,
    PRIMARY KEY (ISEMRINO, SIRANO)
);
-- The clash check and the free-from times look for the jobs of a stall (a
-- person) that end after a moment; the day charts for the jobs starting on a day.
CREATE INDEX IX_IEPMEK_STOL ON IEPMEK (STOLKOD, TAHBIT, BASTRH);
CREATE INDEX IX_IEPMEK_PERSON ON IEPMEK (PERSON_KOD, TAHBIT, BASTRH);
CREATE INDEX IX_IEPMEK_BASTRH ON IEPMEK (BASTRH, STOLKOD);
