#pragma once

#include <string>
#include <string_view>

// SQL over calculator forms kept as JSON text (an order's form, a template's
// form or work-order parameters): which working die and which anilox rolls a
// form names. Each answers an expression over `column` for a WHERE or SELECT
// clause; a text that is not JSON names nothing.
namespace korvant::store {

// True when the form uses an existing die: its new-die flag (`chkNewDie`,
// or `NewDieChecked` in work-order parameters) is false. Absent, the flag
// counts as on, as the calculator loads it.
std::string formUsesExistingDie(std::string_view column);
// The die's name in such a form (`selectedExistingDieName` or `DieName`).
std::string formDieName(std::string_view column);
// True when the form names the anilox whose id is bound as text to ?1: in
// an ink row (`inkRows[].aniloxId`), or as the mesh of screen printing that
// is on (`orthotecScreenMeshId`). Work-order parameters describe aniloxes
// by text that the calculator matches loosely; they name none here.
std::string formNamesAnilox(std::string_view column);

}  // namespace korvant::store
