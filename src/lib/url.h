#pragma once
// Just enough URL parsing to tell a page's origin. Anything unusual fails to
// parse, which the access rule treats as "not admitted".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvant {

struct Url {
  std::string scheme;            // lower case
  bool hasAuthority = false;     // "scheme://..."
  std::string host;              // lower case; IPv6 literals keep their brackets
  std::optional<uint16_t> port;  // as written; nullopt when absent or empty

  // The written port, or the scheme's default one (0 when the scheme has none).
  uint16_t effectivePort() const;
};

std::optional<Url> parseUrl(std::string_view text);

}  // namespace korvant
