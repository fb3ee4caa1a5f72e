#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/database.h"

namespace korvant::drafts {

// A cold calculation: a calculator form saved without launching it.
struct Draft {
  std::int64_t id = 0;
  std::string creationDate;
  std::string clientName;
  std::string orderName;
  std::string formatName;
  std::int64_t quantity = 0;
  double finalPrice = 0;
  std::string jsonData;
};

}  // namespace korvant::drafts

// SQL of the cold calculations.
namespace korvant::drafts::store {

using korvant::store::Tx;

std::int64_t insert(Tx& tx, const Draft& draft);
// Newest first.
std::vector<Draft> list(Tx& tx);
// False when there is no such draft.
bool remove(Tx& tx, std::int64_t id);
std::int64_t revision(Tx& tx);

}  // namespace korvant::drafts::store
