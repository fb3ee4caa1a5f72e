#pragma once

#include <cstdint>
#include <string_view>

#include "store/database.h"

namespace korvant::store {

// The counter of one list in `list_revisions`, moved on by the triggers of
// that list's table with every insert, update and delete.
std::int64_t listRevision(Tx& tx, std::string_view list);

}  // namespace korvant::store
