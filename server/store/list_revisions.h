#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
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

}  // namespace korvant::store
