/*
 * Tests a request header at two stages, without keeping state: a scan of the raw text, which must
 * run before parsing merges folded lines, and a check of the parsed fields that decide where the
 * body ends.
 */
#include "http/framing.h"

#include <boost/beast/core/string.hpp>

namespace korvant::http {

bool hasFoldedLine(std::string_view raw) {
  for (std::size_t at = raw.find("\r\n"); at != std::string_view::npos; at = raw.find("\r\n", at + 2)) {
    // The CRLF that ends the text has nothing after it, so the bound comes before the look at the
    // next byte.
    if (at + 2 < raw.size() && (raw[at + 2] == ' ' || raw[at + 2] == '\t')) return true;
  }
  return false;
}

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Every coding of every Transfer-Encoding field, in order, is exactly one `chunked`.
bool onlyChunked(const beast_http::request_header<>& header) {
  int codings = 0;
  bool chunked = true;
  auto [first, last] = header.equal_range(beast_http::field::transfer_encoding);
  for (auto field = first; field != last; ++field) {
    std::string_view list = field->value();
    while (true) {
      auto comma = list.find(',');
      std::string_view coding = trimmed(list.substr(0, comma));
      // Empty items count too: "chunked," gives two codings and is refused, as is "chunked" sent
      // in two fields.
      ++codings;
      chunked = chunked && boost::beast::iequals(coding, "chunked");
      if (comma == std::string_view::npos) break;
      list.remove_prefix(comma + 1);
    }
  }
  return codings == 1 && chunked;
}

}  // namespace

bool framingIsSound(const beast_http::request_header<>& header) {
  if (header.version() == 11 && header.count(beast_http::field::host) != 1) return false;
  // Content-Length alone, or no body at all, passes here.
  if (header.count(beast_http::field::transfer_encoding) == 0) return true;
  return header.version() == 11 && header.count(beast_http::field::content_length) == 0 && onlyChunked(header);
}

}  // namespace korvant::http
