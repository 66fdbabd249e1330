-- User-defined reports: the explorer's folders, the saved reports (their
-- template holds the statement and the layout) and the data dictionary.
CREATE TABLE rb_folder (
    folder_id INTEGER NOT NULL PRIMARY KEY,
    folder_name VARCHAR(60) NOT NULL,
    parent_id INTEGER
);

CREATE TABLE rb_item (
    item_id INTEGER NOT NULL PRIMARY KEY,
    folder_id INTEGER NOT NULL,
    item_name VARCHAR(60) NOT NULL,
    item_size INTEGER,
    item_type INTEGER,
    template {{BLOB}},
    modified TIMESTAMP,
    deleted TIMESTAMP
);
CREATE INDEX rb_item_folder ON rb_item (folder_id, item_name);

CREATE TABLE rb_table (
    table_name VARCHAR(60) NOT NULL PRIMARY KEY,
    table_alias VARCHAR(60)
);

CREATE TABLE rb_field (
    table_name VARCHAR(60) NOT NULL,
    field_name VARCHAR(60) NOT NULL,
    field_alias VARCHAR(60),
    selectable VARCHAR(1),
    searchable VARCHAR(1),
    sortable VARCHAR(1),
    PRIMARY KEY (table_name, field_name)
);

INSERT INTO rb_folder (folder_id, folder_name, parent_id) VALUES (1, 'Raporlar', NULL);
