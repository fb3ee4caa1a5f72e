#pragma once

#include <string>
#include <string_view>

namespace korvant::http {

// The Content-Security-Policy for an HTML page as served: scripts only from
// this origin plus the page's own inline scripts and event-handler
// attributes, admitted by their SHA-256 hashes, so an injected script has no
// way to run; styles may be inline (the page and its components use style
// attributes); the page may not be framed by any other.
std::string pagePolicy(std::string_view html);

}  // namespace korvant::http
