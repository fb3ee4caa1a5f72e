#pragma once

#include <cstdint>

#include "store/database.h"

// How many rolls of a material the warehouse holds, for the checks of other
// modules inside their transaction. A unit apart from the warehouse's
// service, which reads the stock, so that the stock can ask it too.
namespace korvant::wms {

// Rolls with status "На складі".
std::int64_t rollsInStockOf(korvant::store::Tx& tx, std::int64_t materialId);
// Rolls in any status.
std::int64_t rollsOf(korvant::store::Tx& tx, std::int64_t materialId);

}  // namespace korvant::wms
