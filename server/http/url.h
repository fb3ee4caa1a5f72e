#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvant::http {

// Decodes %XX escapes; nullopt on a broken escape or a decoded NUL byte.
// '+' stays '+' (paths, not form data).
std::optional<std::string> percentDecode(std::string_view text);

// Splits a request target into its path and its query (without the '?').
struct Target {
  std::string_view path;
  std::string_view query;
};
Target splitTarget(std::string_view target);

// The decoded value of `name` in a query string, if present.
std::optional<std::string> queryValue(std::string_view query, std::string_view name);

}  // namespace korvant::http
