-- The rolls list shows its material's name, unit, width and mass per area.
-- It followed every change of the reference tables, so each stock booking
-- (which moves a material's balance) had the list of every roll rebuilt only
-- to find it unchanged. Its own counter moves when a material comes or goes,
-- or when one of the shown columns is written.
INSERT INTO list_revisions (list, rev) VALUES ('roll_materials', 0);
CREATE TRIGGER roll_materials_ins AFTER INSERT ON materials
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'roll_materials'; END;
CREATE TRIGGER roll_materials_upd AFTER UPDATE OF id, name, unit, width, thickness ON materials
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'roll_materials'; END;
CREATE TRIGGER roll_materials_del AFTER DELETE ON materials
BEGIN UPDATE list_revisions SET rev = rev + 1 WHERE list = 'roll_materials'; END;
