-- Repeat orders (finished work orders kept for repeating) and label
-- templates share one table; `kind` tells them apart.
CREATE TABLE repeat_orders (
  id              INTEGER PRIMARY KEY AUTOINCREMENT,
  kind            TEXT    NOT NULL CHECK (kind IN ('repeat', 'template')),
  order_number    TEXT    NOT NULL,
  creation_date   TEXT    NOT NULL,   -- ISO 8601 UTC
  client_name     TEXT    NOT NULL,
  order_name      TEXT    NOT NULL,
  format_name     TEXT    NOT NULL,
  quantity        INTEGER NOT NULL,
  final_price     REAL    NOT NULL,
  used_materials  TEXT    NOT NULL,   -- one material a line
  processes       TEXT    NOT NULL,
  manager         TEXT    NOT NULL,
  json_data       TEXT    NOT NULL,   -- work-order parameters or a calculator snapshot
  -- The finished order it was made from: one repeat order per order, and the
  -- history stays when the order itself is deleted.
  source_order_id INTEGER UNIQUE REFERENCES calculated_orders(id) ON DELETE SET NULL
);
CREATE INDEX repeat_orders_by_kind ON repeat_orders(kind);

-- Each kind is its own list: deleting a template leaves the serialised list
-- of thousands of repeat orders as it is.
INSERT INTO list_revisions (list, rev) VALUES ('repeat_orders.repeat', 0), ('repeat_orders.template', 0);
CREATE TRIGGER repeat_orders_ins AFTER INSERT ON repeat_orders
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'repeat_orders.' || NEW.kind; END;
CREATE TRIGGER repeat_orders_upd AFTER UPDATE ON repeat_orders
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list IN ('repeat_orders.' || OLD.kind, 'repeat_orders.' || NEW.kind); END;
CREATE TRIGGER repeat_orders_del AFTER DELETE ON repeat_orders
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'repeat_orders.' || OLD.kind; END;
