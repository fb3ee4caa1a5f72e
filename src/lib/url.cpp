/*
 * Splits a URL into scheme, host and optional port, and refuses spellings that parsers may read
 * differently. parseUrl works from left to right on views of the text, cutting off the scheme, the
 * authority, the user information and then the port. The path, query and fragment are not kept.
 */
#include "url.h"

#include <algorithm>
#include <cctype>

namespace korvant {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool schemeChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; }

// Letters, digits, '-', '.', '_' only: percent-escapes, backslashes and the
// like are spelled differently by different parsers, so we refuse them.
bool plainHost(std::string_view host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
  });
}

// Checks the brackets and the characters between them, not the structure of the address.
bool ipv6Literal(std::string_view host) {
  return host.size() > 2 && host.front() == '[' && host.back() == ']' &&
         std::all_of(host.begin() + 1, host.end() - 1,
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; });
}

}  // namespace

// An explicit port wins over the scheme's default; 0 means that neither is known.
uint16_t Url::effectivePort() const {
  if (port) return *port;
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return 0;
}

std::optional<Url> parseUrl(std::string_view text) {
  // Without the cast, bytes from 0x80 up could be negative and count as control characters.
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
    return std::nullopt;

  const size_t colon = text.find(':');
  // The order matters: empty text has no colon, so text[0] is not reached.
  if (colon == 0 || colon == std::string_view::npos || !std::isalpha(static_cast<unsigned char>(text[0])) ||
      !std::all_of(text.begin(), text.begin() + colon, schemeChar))
    return std::nullopt;

  Url url;
  url.scheme = lower(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return url;

  url.hasAuthority = true;
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Must come before the user information is cut off, or a backslash in front of the '@' would go
  // unnoticed. Some parsers treat it as '/', which would end the host earlier.
  if (authority.find('\\') != std::string_view::npos) return std::nullopt;
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);  // user information does not change the origin

  std::string_view host = authority;
  std::string_view port;
  // An IPv6 address contains colons itself, so the port is sought after the bracket: "[::1]:8080"
  // gives "[::1]" and "8080".
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(0, close + 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return std::nullopt;
    if (!after.empty()) port = after.substr(1);
  } else if (const size_t c = authority.find(':'); c != std::string_view::npos) {
    host = authority.substr(0, c);
    // Splitting at the first colon turns "a:1:2" into port "1:2", which the digit check refuses.
    port = authority.substr(c + 1);
  }

  if (!plainHost(host) && !ipv6Literal(host)) return std::nullopt;
  url.host = lower(host);

  // A colon with nothing after it is accepted and leaves the port unset.
  if (!port.empty()) {
    // Five digits at most keep stoul from overflowing; 99999 passes here and fails the range
    // check.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    const unsigned long value = std::stoul(std::string(port));
    if (value > 65535) return std::nullopt;
    url.port = static_cast<uint16_t>(value);
  }
  return url;
}

}  // namespace korvant
