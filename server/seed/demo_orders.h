#pragma once

#include "store/database.h"

namespace korvant::seed {

// The orders register's demo records, made inside the first start's seeding
// transaction after the reference records they name: launched orders of
// several managers in every workflow status (and one without a status), some
// with drawn mockups, some without estimated metres, with material lines on
// the seeded materials so that reservations exist; the order waiting for
// materials has its purchase requests. (The repeat orders of the demo are the
// manager section's, whose forms load into the calculator.)
void addOrdersDemo(korvant::store::Tx& tx);

}  // namespace korvant::seed
