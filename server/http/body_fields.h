#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "http/responses.h"

// Reading the members of a JSON request body. Each refuses with 400 and a
// text naming the member when it has the wrong type or value; "absent" also
// covers null, the way forms send an emptied optional value.
namespace korvant::http {

[[noreturn]] void refuseField(std::string_view field, std::string_view problem);

// Text that is not empty once blanks are trimmed; answered as sent.
std::string requireFilledText(const Json& object, std::string_view field);
// Text, or `fallback` when absent.
std::string textOr(const Json& object, std::string_view field, std::string_view fallback);
// A whole number from 0 up (5.0 counts as 5).
std::int64_t requireCount(const Json& object, std::string_view field);
// A number, or `fallback` when absent.
double numberOr(const Json& object, std::string_view field, double fallback);
// A number, or none when absent.
std::optional<double> optionalNumber(const Json& object, std::string_view field);

// A whole amount goes out as 2000 rather than 2000.0, as the client sent it.
Json wireNumber(double value);

}  // namespace korvant::http
