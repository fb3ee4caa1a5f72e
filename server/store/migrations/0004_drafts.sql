-- Cold calculations: calculator forms saved as drafts, never updated.
CREATE TABLE cold_calculations (
  id            INTEGER PRIMARY KEY AUTOINCREMENT,
  creation_date TEXT    NOT NULL,   -- ISO 8601 UTC
  client_name   TEXT    NOT NULL,
  order_name    TEXT    NOT NULL,
  format_name   TEXT    NOT NULL,
  quantity      INTEGER NOT NULL,
  final_price   REAL    NOT NULL,
  json_data     TEXT    NOT NULL    -- the calculator snapshot as JSON text
);

INSERT INTO list_revisions (list, rev) VALUES ('cold_calculations', 0);
CREATE TRIGGER cold_calculations_ins AFTER INSERT ON cold_calculations
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'cold_calculations'; END;
CREATE TRIGGER cold_calculations_upd AFTER UPDATE ON cold_calculations
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'cold_calculations'; END;
CREATE TRIGGER cold_calculations_del AFTER DELETE ON cold_calculations
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'cold_calculations'; END;
