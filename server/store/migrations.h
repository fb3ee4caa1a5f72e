#pragma once

#include <string>
#include <vector>

namespace korvant::store {

// One schema step. `number` is the value PRAGMA user_version takes once the
// step is applied; steps run in ascending order, each in its own transaction.
struct Migration {
  int number;
  std::string name;
  std::string sql;
};

// All steps found in store/migrations/NNNN_name.sql, in order.
const std::vector<Migration>& migrations();

}  // namespace korvant::store
