-- Which rows of the largest lists changed, in order. A list kept in
-- memory is brought up to date by reading only the rows logged since it was
-- built, instead of reading ten thousand orders, fifty thousand history
-- entries or every purchase request again after each change. Only the latest entries are
-- kept; a list older than the oldest entry is read whole.
CREATE TABLE list_changes (
  seq    INTEGER PRIMARY KEY,
  list   TEXT NOT NULL,
  row_id INTEGER NOT NULL
);
CREATE TRIGGER list_changes_trim AFTER INSERT ON list_changes
BEGIN DELETE FROM list_changes WHERE seq <= NEW.seq - 50000; END;

CREATE TRIGGER calculated_orders_logged_ins AFTER INSERT ON calculated_orders
BEGIN INSERT INTO list_changes (list, row_id) VALUES ('calculated_orders', NEW.id); END;
CREATE TRIGGER calculated_orders_logged_upd AFTER UPDATE ON calculated_orders
BEGIN
  INSERT INTO list_changes (list, row_id) VALUES ('calculated_orders', OLD.id);
  INSERT INTO list_changes (list, row_id) SELECT 'calculated_orders', NEW.id WHERE NEW.id <> OLD.id;
END;
CREATE TRIGGER calculated_orders_logged_del AFTER DELETE ON calculated_orders
BEGIN INSERT INTO list_changes (list, row_id) VALUES ('calculated_orders', OLD.id); END;

CREATE TRIGGER stock_history_logged_ins AFTER INSERT ON stock_history
BEGIN INSERT INTO list_changes (list, row_id) VALUES ('stock_history', NEW.id); END;
CREATE TRIGGER stock_history_logged_upd AFTER UPDATE ON stock_history
BEGIN
  INSERT INTO list_changes (list, row_id) VALUES ('stock_history', OLD.id);
  INSERT INTO list_changes (list, row_id) SELECT 'stock_history', NEW.id WHERE NEW.id <> OLD.id;
END;
CREATE TRIGGER stock_history_logged_del AFTER DELETE ON stock_history
BEGIN INSERT INTO list_changes (list, row_id) VALUES ('stock_history', OLD.id); END;

CREATE TRIGGER purchase_requests_logged_ins AFTER INSERT ON purchase_requests
BEGIN INSERT INTO list_changes (list, row_id) VALUES ('purchase_requests', NEW.id); END;
CREATE TRIGGER purchase_requests_logged_upd AFTER UPDATE ON purchase_requests
BEGIN
  INSERT INTO list_changes (list, row_id) VALUES ('purchase_requests', OLD.id);
  INSERT INTO list_changes (list, row_id) SELECT 'purchase_requests', NEW.id WHERE NEW.id <> OLD.id;
END;
CREATE TRIGGER purchase_requests_logged_del AFTER DELETE ON purchase_requests
BEGIN INSERT INTO list_changes (list, row_id) VALUES ('purchase_requests', OLD.id); END;
