-- The order history also records the release of an order's reservation.
-- SQLite cannot change a CHECK constraint in place: the table is rebuilt with
-- its rows and ids.
CREATE TABLE order_history_new (
  id           INTEGER PRIMARY KEY AUTOINCREMENT,
  order_id     INTEGER NOT NULL,
  order_number TEXT    NOT NULL,
  action       TEXT    NOT NULL CHECK (action IN ('status', 'approve', 'send-to-production', 'cancel-reserve', 'delete')),
  old_status   TEXT,
  new_status   TEXT,
  detail       TEXT    NOT NULL DEFAULT '',   -- the approval given ('tech', 'fin'), or a note
  username     TEXT    NOT NULL,
  user_role    TEXT    NOT NULL,
  at           TEXT    NOT NULL                -- ISO 8601 UTC
);
INSERT INTO order_history_new (id, order_id, order_number, action, old_status, new_status, detail, username, user_role, at)
  SELECT id, order_id, order_number, action, old_status, new_status, detail, username, user_role, at FROM order_history;
DROP TABLE order_history;
ALTER TABLE order_history_new RENAME TO order_history;
CREATE INDEX order_history_by_order ON order_history(order_id);
