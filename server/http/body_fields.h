#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "http/field_kinds.h"
#include "http/responses.h"

// Reading the members of a JSON request body. Each refuses with 400 and a
// text naming the member when it has the wrong type or value, or a value its
// kind (http/field_kinds.h) does not allow; "absent" also covers null, the
// way forms send an emptied optional value.
namespace korvant::http {

[[noreturn]] void refuseField(std::string_view field, std::string_view problem);

// A text of a text kind as it is kept: within the kind's length and, for a
// name, trimmed, in NFC and free of what text::nameProblem refuses.
std::string checkedText(std::string_view field, std::string_view text, Kind kind);
// A number of a number kind: finite and inside the kind's range.
double checkedNumber(std::string_view field, double value, Kind kind);

// Text that is not empty once blanks are trimmed.
std::string requireFilledText(const Json& object, std::string_view field, Kind kind);
// Text, or `fallback` when absent.
std::string textOr(const Json& object, std::string_view field, std::string_view fallback, Kind kind);
// Text, or none when absent.
std::optional<std::string> optionalText(const Json& object, std::string_view field, Kind kind);
// A whole number from 0 up (5.0 counts as 5): an id where 0 means none.
std::int64_t requireCount(const Json& object, std::string_view field);
// A whole number inside the kind's range.
std::int64_t requireWhole(const Json& object, std::string_view field, Kind kind);
// A number, or `fallback` when absent.
double numberOr(const Json& object, std::string_view field, double fallback, Kind kind);
// A number, or none when absent.
std::optional<double> optionalNumber(const Json& object, std::string_view field, Kind kind);

// A whole amount goes out as 2000 rather than 2000.0, as the client sent it.
Json wireNumber(double value);
// An optional field goes out as its value or as null.
template <class T>
Json orNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace korvant::http
