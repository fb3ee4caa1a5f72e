#include "store/list_revisions.h"

#include <algorithm>

namespace korvant::store {

std::int64_t listRevision(Tx& tx, std::string_view list) {
  Query q = tx.query("SELECT rev FROM list_revisions WHERE list = ?1", list);
  return q.next() ? q.int64(0) : 0;
}

ListChanges listChanges(Tx& tx, std::string_view list, std::int64_t since) {
  // Each bound on its own, so each is one look at the end of the key (min
  // and max side by side would scan the whole log).
  Query bounds = tx.query(
      "SELECT coalesce((SELECT min(seq) FROM list_changes), 1), coalesce((SELECT max(seq) FROM list_changes), 0)");
  bounds.next();
  ListChanges changes{bounds.int64(1), std::nullopt};
  // A position past the log's end belongs to another database (one restored
  // in its place): nothing known about it is kept.
  if (since < bounds.int64(0) - 1 || since > changes.position) return changes;
  std::vector<std::int64_t> rows;
  Query q = tx.query("SELECT row_id FROM list_changes WHERE seq > ?1 AND list = ?2", since, list);
  while (q.next()) rows.push_back(q.int64(0));
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  changes.rows = std::move(rows);
  return changes;
}

}  // namespace korvant::store
