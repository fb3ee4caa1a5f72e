/*
 * Passes both counts on to the warehouse store, within the caller's transaction and with no rules
 * added.
 */
#include "wms/roll_counts.h"

#include "wms/wms_store.h"

namespace korvant::wms {

std::int64_t rollsInStockOf(korvant::store::Tx& tx, std::int64_t materialId) {
  return store::rollsInStockOf(tx, materialId);
}

std::int64_t rollsOf(korvant::store::Tx& tx, std::int64_t materialId) { return store::rollsOf(tx, materialId); }

}  // namespace korvant::wms
