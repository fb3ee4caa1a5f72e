-- Warehouse locations and the rolls stored on them. A location is one place
-- on a shelf of a rack ("D-2-1"); its barcode is what its QR label carries.
CREATE TABLE racks (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  name        TEXT    NOT NULL,
  barcode     TEXT    NOT NULL UNIQUE,          -- "RACK-" and 8 upper-case hex digits
  description TEXT    NOT NULL DEFAULT ''
);

-- A roll's barcode is made from its id once the row exists ("R-000123"), so
-- it is set right after the insert; AUTOINCREMENT never hands an id, and so
-- a barcode, out twice.
CREATE TABLE rolls (
  id               INTEGER PRIMARY KEY AUTOINCREMENT,
  barcode          TEXT    UNIQUE,
  material_id      INTEGER NOT NULL REFERENCES materials(id) ON DELETE CASCADE,
  initial_quantity REAL    NOT NULL,               -- in the material's unit
  current_quantity REAL    NOT NULL,
  status           TEXT    NOT NULL,               -- 'На складі', 'У виробництві', 'Списано' or another
  rack_id          INTEGER REFERENCES racks(id) ON DELETE SET NULL,
  -- The receipt that brought the roll; kept when the receipt is changed.
  invoice_id       INTEGER REFERENCES stock_history(id) ON DELETE SET NULL,
  date_added       TEXT    NOT NULL                -- ISO 8601 UTC
);
CREATE INDEX rolls_by_material ON rolls(material_id, status);
CREATE INDEX rolls_by_rack ON rolls(rack_id, status);
CREATE INDEX rolls_by_invoice ON rolls(invoice_id);

INSERT INTO list_revisions (list, rev) VALUES ('racks', 0), ('rolls', 0);
CREATE TRIGGER racks_ins AFTER INSERT ON racks BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'racks'; END;
CREATE TRIGGER racks_upd AFTER UPDATE ON racks BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'racks'; END;
CREATE TRIGGER racks_del AFTER DELETE ON racks BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'racks'; END;
CREATE TRIGGER rolls_ins AFTER INSERT ON rolls BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'rolls'; END;
CREATE TRIGGER rolls_upd AFTER UPDATE ON rolls BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'rolls'; END;
CREATE TRIGGER rolls_del AFTER DELETE ON rolls BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'rolls'; END;
