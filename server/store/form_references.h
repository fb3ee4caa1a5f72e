#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/database.h"

// Which working die and which anilox rolls the calculator forms kept as JSON
// text name (an order's form, a template's form or work-order parameters).
// A text that is not JSON names nothing.
namespace korvant::store {

// Where a module keeps forms: its table, the column of the form, a column
// that tells a reader which row it is, and which rows count.
struct FormColumn {
  std::string_view table;
  std::string_view form;
  std::string_view label;
  std::string_view rows;  // an SQL condition
};

// (label, die name) of each form that uses an existing die: its new-die flag
// (`chkNewDie`, or `NewDieChecked` in work-order parameters) is false and
// the die is named in `selectedExistingDieName` or `DieName`. Absent, the
// flag counts as on, as the calculator loads it.
std::vector<std::pair<std::string, std::string>> existingDieNames(Tx& tx, const FormColumn& forms);

// Labels of the forms that name the anilox: in an ink row
// (`inkRows[].aniloxId`), or as the mesh of screen printing that is on
// (`orthotecScreenMeshId`). Work-order parameters describe aniloxes by a
// text that the calculator matches loosely; they name none here.
std::vector<std::string> namingAnilox(Tx& tx, const FormColumn& forms, std::int64_t aniloxId);

}  // namespace korvant::store
