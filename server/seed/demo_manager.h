#pragma once

#include "store/database.h"

namespace korvant::seed {

// The manager section's demo records, made inside the first start's seeding
// transaction after the reference records they name: cold calculations,
// repeat orders and label templates for several customers and product groups.
// Their forms refer to the seeded materials, repeats, anilox rolls and dies
// and cost without refusal. One template per customer group of drinks and
// snacks carries work-order parameters (names and texts instead of ids).
void addManagerDemo(korvant::store::Tx& tx);

}  // namespace korvant::seed
