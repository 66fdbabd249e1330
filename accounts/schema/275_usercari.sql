-- The account groups each user may see. A user with rows here sees only the
-- accounts of these groups (and those without a group) in the report lists;
-- a user without rows sees every group.
CREATE TABLE USERCARI (
    USER_KOD VARCHAR(40) NOT NULL,
    CARI_GRP_KOD VARCHAR(1) NOT NULL,
    PRIMARY KEY (USER_KOD, CARI_GRP_KOD)
);
