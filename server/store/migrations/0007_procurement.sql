-- Purchase requests: a material an order needs that free stock does not
-- cover. The order's number, customer and job are copied, so a request
-- still reads right after its order is deleted.
CREATE TABLE purchase_requests (
  id                INTEGER PRIMARY KEY AUTOINCREMENT,
  created_at        TEXT    NOT NULL,            -- ISO 8601 UTC
  order_id          INTEGER REFERENCES calculated_orders(id) ON DELETE SET NULL,
  order_number      TEXT    NOT NULL DEFAULT '',
  client_name       TEXT    NOT NULL DEFAULT '',
  order_name        TEXT    NOT NULL DEFAULT '',
  material_id       INTEGER REFERENCES materials(id) ON DELETE SET NULL,
  material_name     TEXT    NOT NULL,
  required_quantity REAL    NOT NULL,
  unit              TEXT    NOT NULL DEFAULT '',
  status            TEXT    NOT NULL DEFAULT 'Нова',
  notes             TEXT    NOT NULL DEFAULT ''
);
CREATE INDEX purchase_requests_by_order ON purchase_requests(order_id, material_id);

INSERT INTO list_revisions (list, rev) VALUES ('purchase_requests', 0);
CREATE TRIGGER purchase_requests_ins AFTER INSERT ON purchase_requests
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'purchase_requests'; END;
CREATE TRIGGER purchase_requests_upd AFTER UPDATE ON purchase_requests
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'purchase_requests'; END;
CREATE TRIGGER purchase_requests_del AFTER DELETE ON purchase_requests
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'purchase_requests'; END;
