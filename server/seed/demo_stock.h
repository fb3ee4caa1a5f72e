#pragma once

#include "store/database.h"

namespace korvant::seed {

// Half a year of receipts and write-offs for every demo material that holds
// stock, from its supplier and by the storekeeper, ending at the balance the
// material was seeded with; the figures are then set to the replay of that
// history, as every later booking keeps them.
void addStockDemo(korvant::store::Tx& tx);

}  // namespace korvant::seed
