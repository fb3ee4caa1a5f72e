-- Reference records: the plant's master data, kept in proper columns so that
-- orders, stock and procurement can join them. AUTOINCREMENT keeps ids from
-- ever being reused: orders and stock history refer to these records by id,
-- and a deleted material's id must not start pointing at a new one.

-- A material's usual supplier; the warehouse lists and books receipts with them.
CREATE TABLE suppliers (
  id   INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL
);

CREATE TABLE materials (
  id             INTEGER PRIMARY KEY AUTOINCREMENT,
  name           TEXT    NOT NULL,
  category       TEXT    NOT NULL,
  sub_category   TEXT,
  unit           TEXT,
  price_per_unit REAL    NOT NULL,
  min_quantity   REAL    NOT NULL,
  thickness      REAL,             -- kilograms per m² (the weight factor of films)
  width          REAL,             -- roll width in metres
  supplier_id    INTEGER REFERENCES suppliers(id) ON DELETE SET NULL,
  quantity       REAL,             -- stock balance in `unit`, kept by stock operations
  average_price  REAL              -- average purchase price per `unit`
);

CREATE TABLE aniloxes (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  lineature  INTEGER NOT NULL,
  volume     REAL    NOT NULL,
  quantity   INTEGER NOT NULL,
  comment    TEXT
);

CREATE TABLE working_dies (
  id             INTEGER PRIMARY KEY AUTOINCREMENT,
  name           TEXT    NOT NULL,
  z              INTEGER NOT NULL,
  length_repeat  REAL    NOT NULL,
  height_format  REAL    NOT NULL,
  labels_around  INTEGER,
  labels_across  INTEGER,
  gap_repeat     REAL,
  gap_format     REAL,
  web_width      REAL    NOT NULL,
  order_name     TEXT
);

-- Drawings live apart from the dies so that listing two thousand dies never
-- reads megabytes of base64 it is not going to send.
CREATE TABLE working_die_drawings (
  die_id INTEGER PRIMARY KEY REFERENCES working_dies(id) ON DELETE CASCADE,
  data   TEXT NOT NULL
);

CREATE TABLE calculated_dies (
  id             INTEGER PRIMARY KEY AUTOINCREMENT,
  name           TEXT    NOT NULL,
  z              INTEGER NOT NULL,
  length_repeat  REAL    NOT NULL,
  height_format  REAL    NOT NULL,
  labels_around  INTEGER,
  labels_across  INTEGER,
  gap_repeat     REAL,
  gap_format     REAL,
  web_width      REAL    NOT NULL,
  order_name     TEXT
);

CREATE TABLE machine_profiles (
  id                       INTEGER PRIMARY KEY AUTOINCREMENT,
  machine_name             TEXT    NOT NULL,
  max_colors               INTEGER NOT NULL,
  print_speed_m_min        INTEGER NOT NULL,
  base_setup_time_min      INTEGER NOT NULL,
  setup_time_per_color_min INTEGER NOT NULL,
  setup_meters_per_color   INTEGER NOT NULL,
  roll_change_meters       REAL,
  cliche_price_cm2         REAL    NOT NULL,
  electricity_price_kwh    REAL    NOT NULL,
  euro_rate                REAL    NOT NULL,
  idle_power_kw            REAL,
  lamp_power_kw            REAL,
  slitter_power_kw         REAL,
  orthotec_power_kw        REAL
);

CREATE TABLE employees (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  name        TEXT NOT NULL,
  position    TEXT,
  phone       TEXT,
  email       TEXT,
  hourly_rate REAL NOT NULL
);

CREATE TABLE clients (
  id             INTEGER PRIMARY KEY AUTOINCREMENT,
  name           TEXT    NOT NULL,
  client_code    INTEGER NOT NULL,
  contact_person TEXT,
  phone          TEXT,
  email          TEXT,
  address        TEXT,
  manager_id     INTEGER REFERENCES employees(id) ON DELETE SET NULL
);
CREATE INDEX clients_by_manager ON clients(manager_id);

CREATE TABLE raports (
  id            INTEGER PRIMARY KEY AUTOINCREMENT,
  z             INTEGER NOT NULL UNIQUE,
  repeat_length REAL    NOT NULL
);

-- One counter that every change to a reference table moves on. The server
-- keeps each list serialised and rebuilds it only when the counter has moved,
-- whichever module (or process) made the change.
CREATE TABLE reference_revision (
  id  INTEGER PRIMARY KEY CHECK (id = 1),
  rev INTEGER NOT NULL
);
INSERT INTO reference_revision (id, rev) VALUES (1, 0);

CREATE TRIGGER suppliers_ins AFTER INSERT ON suppliers BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER suppliers_upd AFTER UPDATE ON suppliers BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER suppliers_del AFTER DELETE ON suppliers BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER materials_ins AFTER INSERT ON materials BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER materials_upd AFTER UPDATE ON materials BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER materials_del AFTER DELETE ON materials BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER aniloxes_ins AFTER INSERT ON aniloxes BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER aniloxes_upd AFTER UPDATE ON aniloxes BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER aniloxes_del AFTER DELETE ON aniloxes BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER working_dies_ins AFTER INSERT ON working_dies BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER working_dies_upd AFTER UPDATE ON working_dies BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER working_dies_del AFTER DELETE ON working_dies BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER working_die_drawings_ins AFTER INSERT ON working_die_drawings BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER working_die_drawings_upd AFTER UPDATE ON working_die_drawings BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER working_die_drawings_del AFTER DELETE ON working_die_drawings BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER calculated_dies_ins AFTER INSERT ON calculated_dies BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER calculated_dies_upd AFTER UPDATE ON calculated_dies BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER calculated_dies_del AFTER DELETE ON calculated_dies BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER machine_profiles_ins AFTER INSERT ON machine_profiles BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER machine_profiles_upd AFTER UPDATE ON machine_profiles BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER machine_profiles_del AFTER DELETE ON machine_profiles BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER employees_ins AFTER INSERT ON employees BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER employees_upd AFTER UPDATE ON employees BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER employees_del AFTER DELETE ON employees BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER clients_ins AFTER INSERT ON clients BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER clients_upd AFTER UPDATE ON clients BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER clients_del AFTER DELETE ON clients BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER raports_ins AFTER INSERT ON raports BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER raports_upd AFTER UPDATE ON raports BEGIN UPDATE reference_revision SET rev = rev + 1; END;
CREATE TRIGGER raports_del AFTER DELETE ON raports BEGIN UPDATE reference_revision SET rev = rev + 1; END;
