#include "text/numbers.h"

#include <charconv>
#include <cmath>

namespace korvant::text {

double rounded(double value, int decimals) {
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return std::round(value * scale) / scale;
}

std::string plainNumber(double value, std::optional<int> decimals) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  if (decimals) value = rounded(value, *decimals);
  if (value == 0) return "0";
  double size = std::fabs(value);
  auto form = size >= 1e-4 && size < 1e15 ? std::chars_format::fixed : std::chars_format::scientific;
  // The shortest digits that read back as the same double: 64 characters
  // hold 17 digits, a sign, a point and the zeros down to 10^-4.
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, value, form);
  return std::string(text, written.ptr);
}

}  // namespace korvant::text
