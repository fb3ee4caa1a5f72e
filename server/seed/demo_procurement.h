#pragma once

#include "store/database.h"

namespace korvant::seed {

// The purchase requests of the demo, made inside the first start's seeding
// transaction after the orders: besides the waiting order's own requests,
// one request in each status a user or a substitution sets, for lines of
// orders in other statuses, and one for a foil whose stock is below its
// minimum. Wider rolls of the same category stand in stock for each of them,
// and other materials below their minimum are left for the shortage
// analysis to find.
void addProcurementDemo(korvant::store::Tx& tx);

}  // namespace korvant::seed
