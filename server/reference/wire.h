#pragma once

#include <cstdint>
#include <vector>

#include "reference/resources.h"

namespace korvant::reference {

// A record's field values in the resource's field order: JSON scalars, null
// for no value. This is what the store writes into the columns.
using Values = std::vector<Json>;

// Reads a create (`stored` null) or update body into values, refusing with a
// 400 that names the first bad field. On an update, a field the body leaves
// out keeps its stored value, and so does every KeptOnUpdate field; on a
// create an absent optional field takes its fallback. Unknown members
// (such as `managerName` sent back with a customer) are ignored.
Values readRecord(const Resource& resource, const Json& body, const Json* stored);

// What an update or create body says about a working die's drawing.
struct DrawingChange {
  enum Kind { Keep, Remove, Replace } kind;
  std::string data;  // for Replace
};
DrawingChange readDrawing(const Json& body, bool creating);

// Refuses an update whose body names another record than its path.
void checkBodyId(const Json& body, std::int64_t pathId);

// What lists carry instead of a stored drawing.
inline constexpr std::string_view kHasImage = "HAS_IMAGE";

}  // namespace korvant::reference
