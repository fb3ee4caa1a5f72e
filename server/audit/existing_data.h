#pragma once

#include <string>
#include <vector>

#include "store/database.h"

// Records kept by earlier builds that break the rules writes follow today.
// They are reported, never changed: which figure is right is for the plant
// to decide, and the records stay readable as they are.
namespace korvant::audit {

// One line per record that breaks a rule, in English for the log: a number
// outside its kind's range (a negative opening balance or order line, an
// infinite quantity, a roll width in millimetres) or a name that a new
// record could not have. At most a few lines per rule, then a count of the
// rest.
std::vector<std::string> ruleBreaches(korvant::store::Tx& tx);

}  // namespace korvant::audit
