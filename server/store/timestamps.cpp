/*
 * Reads the system clock in whole seconds and turns such seconds into UTC text or a local year,
 * using the C library's reentrant conversions.
 */
#include "store/timestamps.h"

#include <chrono>
#include <ctime>

namespace korvant::store {

std::int64_t systemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string isoDateTime(std::int64_t seconds) {
  std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

int localYear(std::int64_t seconds) {
  std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  localtime_r(&time, &parts);
  // tm_year counts from 1900, so 126 means 2026.
  return parts.tm_year + 1900;
}

}  // namespace korvant::store
