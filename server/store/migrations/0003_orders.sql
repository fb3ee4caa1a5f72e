-- Orders launched from the calculator, with what the workflow, the register
-- and the warehouse keep on them.

-- One counter per served list; each list's triggers move its own, and the
-- server rebuilds a serialised list only when its counter has moved.
CREATE TABLE list_revisions (
  list TEXT PRIMARY KEY,
  rev  INTEGER NOT NULL
) WITHOUT ROWID;

-- The last number given in each year; read and moved inside the launch's
-- write transaction, so two launches never share a number.
CREATE TABLE order_number_sequences (
  year INTEGER PRIMARY KEY,
  last INTEGER NOT NULL
);

CREATE TABLE calculated_orders (
  id                     INTEGER PRIMARY KEY AUTOINCREMENT,
  order_number           TEXT    NOT NULL UNIQUE,   -- "2026-00042"
  order_date             TEXT    NOT NULL,          -- creation time, ISO 8601 UTC
  client_name            TEXT    NOT NULL,
  order_name             TEXT    NOT NULL,
  quantity               INTEGER NOT NULL,
  final_price            REAL    NOT NULL,
  order_status           TEXT    NOT NULL DEFAULT 'Новий',
  order_details_text     TEXT    NOT NULL DEFAULT '',
  manager                TEXT    NOT NULL DEFAULT '',
  desired_ship_date      TEXT,                      -- YYYY-MM-DD
  estimated_print_meters REAL,
  print_machine          TEXT,
  is_prepress_approved   INTEGER NOT NULL DEFAULT 0,
  is_tech_approved       INTEGER NOT NULL DEFAULT 0,
  is_fin_approved        INTEGER NOT NULL DEFAULT 0,
  -- The material lines the order needs, as the warehouse reads them: a JSON
  -- array of {MaterialId, MaterialName, CalculatedQuantity, Unit[, LinearMeters]}.
  materials_json         TEXT    NOT NULL DEFAULT '[]',
  reservation_cancelled  INTEGER NOT NULL DEFAULT 0,
  -- The calculator form at launch (JSON text), so the finished order can be repeated.
  calculator_snapshot    TEXT,
  mockup                 TEXT                       -- the label's mockup as a data URL
);
CREATE INDEX calculated_orders_by_status ON calculated_orders(order_status);

INSERT INTO list_revisions (list, rev) VALUES ('calculated_orders', 0);
CREATE TRIGGER calculated_orders_ins AFTER INSERT ON calculated_orders
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'calculated_orders'; END;
CREATE TRIGGER calculated_orders_upd AFTER UPDATE ON calculated_orders
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'calculated_orders'; END;
CREATE TRIGGER calculated_orders_del AFTER DELETE ON calculated_orders
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'calculated_orders'; END;
