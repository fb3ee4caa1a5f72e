-- What happened to each order and who did it: status changes, approvals,
-- sending to the print plan and deletion. Kept for audit; rows stay when the
-- order itself is deleted, so there is no foreign key.
CREATE TABLE order_history (
  id           INTEGER PRIMARY KEY AUTOINCREMENT,
  order_id     INTEGER NOT NULL,
  order_number TEXT    NOT NULL,
  action       TEXT    NOT NULL CHECK (action IN ('status', 'approve', 'send-to-production', 'delete')),
  old_status   TEXT,
  new_status   TEXT,
  detail       TEXT    NOT NULL DEFAULT '',   -- the approval given ('tech', 'fin'), or a note
  username     TEXT    NOT NULL,
  user_role    TEXT    NOT NULL,
  at           TEXT    NOT NULL                -- ISO 8601 UTC
);
CREATE INDEX order_history_by_order ON order_history(order_id);

-- Orders are served first-come: the reservation check walks them by creation time.
CREATE INDEX calculated_orders_by_date ON calculated_orders(order_date, id);
