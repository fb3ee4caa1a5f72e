#pragma once

#include "store/database.h"

namespace korvant::seed {

// On the first start (no reference record and no supplier stored yet) fills
// the database with a believable plant in one transaction: suppliers,
// materials of every preset category with width variants, anilox rolls, print
// repeats Z 64..144, working dies (some with drawings), calculated dies, one
// press profile, employees of every position, customers with managers, and
// the manager section's drafts, repeat orders and templates (demo_manager.h).
// Answers whether it seeded. The data is the same on every run.
bool seedIfEmpty(korvant::store::Database& db);

}  // namespace korvant::seed
