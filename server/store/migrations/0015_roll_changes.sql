-- The rolls list is kept and brought up to date from the change log like the
-- other large lists. A roll shows its material's name, unit, width and mass
-- per area and its location's name, so a change of those logs every roll
-- that shows it; a removed material or location changes its rolls through
-- their foreign keys, which the rolls' own triggers log.
CREATE TRIGGER rolls_logged_ins AFTER INSERT ON rolls
BEGIN INSERT INTO list_changes (list, row_id) VALUES ('rolls', NEW.id); END;
CREATE TRIGGER rolls_logged_upd AFTER UPDATE ON rolls
BEGIN
  INSERT INTO list_changes (list, row_id) VALUES ('rolls', OLD.id);
  INSERT INTO list_changes (list, row_id) SELECT 'rolls', NEW.id WHERE NEW.id <> OLD.id;
END;
CREATE TRIGGER rolls_logged_del AFTER DELETE ON rolls
BEGIN INSERT INTO list_changes (list, row_id) VALUES ('rolls', OLD.id); END;

CREATE TRIGGER rolls_logged_material AFTER UPDATE OF id, name, unit, width, thickness ON materials
BEGIN
  INSERT INTO list_changes (list, row_id)
  SELECT 'rolls', id FROM rolls WHERE material_id = OLD.id OR material_id = NEW.id;
END;
CREATE TRIGGER rolls_logged_rack AFTER UPDATE OF id, name ON racks
BEGIN
  INSERT INTO list_changes (list, row_id) SELECT 'rolls', id FROM rolls WHERE rack_id = OLD.id OR rack_id = NEW.id;
END;
