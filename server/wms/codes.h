#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The codes printed as QR symbols on the warehouse's labels.
namespace korvant::wms {

// "R-000123": "R-" and the roll's id, zero-padded to at least six digits.
// Only A-Z, 0-9 and "-", so a QR symbol holds it in alphanumeric mode. The
// longest is that of the largest id, "R-9223372036854775807" (21 characters).
std::string rollBarcode(std::int64_t id);
inline constexpr std::size_t kLongestRollBarcode = 21;

// "RACK-" followed by exactly eight upper-case hexadecimal digits.
bool isRackBarcode(std::string_view code);

}  // namespace korvant::wms
