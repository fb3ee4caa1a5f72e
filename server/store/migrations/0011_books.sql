-- A purchase request covered by a substitution keeps a mark of it whatever
-- status it is given later, so that it is never substituted (and its donors
-- written off) a second time. Requests substituted before the mark existed
-- are known by their status or by the note every substitution adds.
ALTER TABLE purchase_requests ADD COLUMN substituted INTEGER NOT NULL DEFAULT 0;
UPDATE purchase_requests SET substituted = 1
 WHERE status = 'Виконано (Заміна)' OR notes LIKE 'Замінено: %' OR notes LIKE '%' || char(10) || 'Замінено: %';
