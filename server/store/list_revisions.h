#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "store/database.h"

namespace korvant::store {

// The counter of one list in `list_revisions`, moved on by the triggers of
// that list's table with every insert, update and delete.
std::int64_t listRevision(Tx& tx, std::string_view list);

// The rows of `list` logged in `list_changes` after position `since`, and
// the log's position now. `rows` is empty when the log no longer reaches
// back to `since` (it keeps only its latest entries, and a list never built
// asks from -1): the list has to be read whole.
struct ListChanges {
  std::int64_t position = 0;
  std::optional<std::vector<std::int64_t>> rows;
};
ListChanges listChanges(Tx& tx, std::string_view list, std::int64_t since);

// The row of each of `ids` that still exists, in the order of `ids`: `sql`
// selects one row by the id in ?1 and `read` reads it.
template <class Read>
auto rowsByIds(Tx& tx, const std::string& sql, const std::vector<std::int64_t>& ids, Read&& read) {
  std::vector<std::decay_t<std::invoke_result_t<Read&, const Query&>>> rows;
  for (std::int64_t id : ids) {
    Query q = tx.query(sql, id);
    if (q.next()) rows.push_back(read(q));
  }
  return rows;
}

}  // namespace korvant::store
