#pragma once

#include <cstddef>
#include <string_view>

#include "http/responses.h"

namespace korvant::http {

// What one chunk-size line costs beyond its extensions (size digits and CRLFs),
// counted so that a stream of empty-extension chunks is bounded too.
inline constexpr std::size_t kChunkLineCost = 8;

// Whether a raw request header (request line to the blank line) continues a
// field on a line that starts with a blank: the obsolete folding that
// parsers disagree on, so it is refused rather than merged.
bool hasFoldedLine(std::string_view rawHeader);

// Whether a parsed request header frames its body in the one way every
// parser reads alike: Transfer-Encoding only as exactly `chunked` on
// HTTP/1.1, never together with Content-Length, and one Host on HTTP/1.1.
// Anything else could let a body be read as the next request.
bool framingIsSound(const beast_http::request_header<>& header);

}  // namespace korvant::http
