-- Where rolls were put: one row per placement, move or removal from a shelf.
-- The names of both locations are kept as they were at the time, so the
-- history still reads after a location is renamed or removed. A roll's moves
-- go with the roll.
CREATE TABLE roll_moves (
  id             INTEGER PRIMARY KEY AUTOINCREMENT,
  roll_id        INTEGER NOT NULL REFERENCES rolls(id) ON DELETE CASCADE,
  from_rack_id   INTEGER REFERENCES racks(id) ON DELETE SET NULL,
  from_rack_name TEXT,                          -- null: the roll lay on no shelf
  to_rack_id     INTEGER REFERENCES racks(id) ON DELETE SET NULL,
  to_rack_name   TEXT,                          -- null: taken off its shelf
  username       TEXT    NOT NULL,
  moved_at       TEXT    NOT NULL               -- ISO 8601 UTC
);
CREATE INDEX roll_moves_by_roll ON roll_moves(roll_id, id);
CREATE INDEX roll_moves_by_from ON roll_moves(from_rack_id);
CREATE INDEX roll_moves_by_to ON roll_moves(to_rack_id);
