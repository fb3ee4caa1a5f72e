/*
 * Writes the barcode of a roll and checks the form of a rack's.
 */
#include "wms/codes.h"

#include <cstdio>

namespace korvant::wms {

std::string rollBarcode(std::int64_t id) {
  char text[32];
  std::snprintf(text, sizeof text, "R-%06lld", static_cast<long long>(id));
  return text;
}

bool isRackBarcode(std::string_view code) {
  constexpr std::string_view kPrefix = "RACK-";
  // Thirteen characters in all, so the loop below sees exactly the eight after the prefix.
  if (code.size() != kPrefix.size() + 8 || !code.starts_with(kPrefix)) return false;
  for (char c : code.substr(kPrefix.size())) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

}  // namespace korvant::wms
