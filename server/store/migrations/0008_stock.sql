-- Stock operations: every receipt, write-off and opening balance booked on a
-- material. A material's `quantity` and `average_price` are always what a
-- replay of its entries gives (the opening balance first, then by id); the
-- stock service keeps them so.
CREATE TABLE stock_history (
  id             INTEGER PRIMARY KEY AUTOINCREMENT,
  operation_type TEXT    NOT NULL,                 -- 'IN', 'OUT' or 'OPENING'
  operation_date TEXT    NOT NULL,                 -- when booked, ISO 8601 UTC
  material_id    INTEGER NOT NULL REFERENCES materials(id) ON DELETE CASCADE,
  material_name  TEXT    NOT NULL,                 -- the material's name at booking
  quantity       REAL    NOT NULL,
  unit           TEXT    NOT NULL DEFAULT '',
  price          REAL    NOT NULL DEFAULT 0,
  width          REAL    NOT NULL DEFAULT 0,
  supplier_id    INTEGER REFERENCES suppliers(id) ON DELETE SET NULL,
  supplier_name  TEXT,                             -- the supplier's name at booking
  manager        TEXT    NOT NULL DEFAULT '',
  invoice_number TEXT,
  invoice_date   TEXT,
  comment        TEXT
);
CREATE INDEX stock_history_by_material ON stock_history(material_id, id);

INSERT INTO list_revisions (list, rev) VALUES ('stock_history', 0);
CREATE TRIGGER stock_history_ins AFTER INSERT ON stock_history
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'stock_history'; END;
CREATE TRIGGER stock_history_upd AFTER UPDATE ON stock_history
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'stock_history'; END;
CREATE TRIGGER stock_history_del AFTER DELETE ON stock_history
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'stock_history'; END;
