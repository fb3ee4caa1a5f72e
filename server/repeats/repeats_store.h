#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/database.h"
#include "store/form_references.h"

namespace korvant::repeats {

// Repeat orders are finished work orders kept for repeating; templates are
// base calculations for repeated runs. Both are served as RepeatOrder.
enum class Kind { Repeat, Template };

struct RepeatOrder {
  std::int64_t id = 0;
  Kind kind = Kind::Repeat;
  std::string orderNumber;
  std::string creationDate;
  std::string clientName;
  std::string orderName;
  std::string formatName;
  std::int64_t quantity = 0;
  double finalPrice = 0;
  std::string usedMaterials;
  std::string processes;
  std::string manager;
  std::string jsonData;
  std::optional<std::int64_t> sourceOrderId;
};

}  // namespace korvant::repeats

// SQL of the repeat orders and templates.
namespace korvant::repeats::store {

using korvant::store::Tx;

std::int64_t insert(Tx& tx, const RepeatOrder& record);
// Repeat orders newest first; templates by customer, then name, then age.
std::vector<RepeatOrder> list(Tx& tx, Kind kind);
std::int64_t count(Tx& tx, Kind kind);
std::optional<RepeatOrder> findBySourceOrder(Tx& tx, std::int64_t orderId);
// False when there is no such record.
bool remove(Tx& tx, std::int64_t id);
// The list of one kind moves on alone.
std::int64_t revision(Tx& tx, Kind kind);

}  // namespace korvant::repeats::store
