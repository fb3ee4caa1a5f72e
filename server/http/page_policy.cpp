/*
 * Builds the Content-Security-Policy value for one page by scanning its markup once from left to
 * right. pagePolicy jumps from one '<' to the next, lets readTag split each tag into a name and
 * attributes, and turns inline scripts and event-handler values into hash sources. Both hash lists
 * are then joined into script-src, while the other directives are fixed text. The scan keeps no
 * state between calls.
 */
#include "http/page_policy.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace korvant::http {

namespace {

std::string sourceHash(std::string_view code) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(code.data()), code.size());
  // The macro's length counts the closing NUL, so the array can be read as a C string below.
  char text[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(text, sizeof text, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(text) + "'";
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

struct Tag {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case
  std::size_t end;                                              // just past '>'
};

// Reads the tag that opens at `at` ('<'); its attribute values as written.
Tag readTag(std::string_view html, std::size_t at) {
  Tag tag;
  std::size_t i = at + 1;
  auto nameEnd = [&](char c) { return isSpace(c) || c == '>' || c == '/' || c == '='; };
  while (i < html.size() && !nameEnd(html[i])) tag.name += static_cast<char>(std::tolower(html[i++]));
  while (i < html.size() && html[i] != '>') {
    // A slash only separates here, so "<br/>" yields no attribute. In a closing tag such as "</p>"
    // the name stays empty and "p" becomes an attribute.
    if (isSpace(html[i]) || html[i] == '/') {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < html.size() && !nameEnd(html[i])) ++i;
    std::string name = lower(html.substr(start, i - start));
    if (name.empty()) ++i;  // a stray '=': step over it
    std::string value;
    while (i < html.size() && isSpace(html[i])) ++i;
    // An attribute without '=' is still recorded, with an empty value.
    if (i < html.size() && html[i] == '=') {
      ++i;
      while (i < html.size() && isSpace(html[i])) ++i;
      if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
        char quote = html[i++];
        std::size_t close = std::min(html.find(quote, i), html.size());
        value = html.substr(i, close - i);
        // With no closing quote, close is html.size() and i ends one past it; the loop tests and
        // the clamp on tag.end allow for that.
        i = close + 1;
      } else {
        std::size_t begin = i;
        while (i < html.size() && !isSpace(html[i]) && html[i] != '>') ++i;
        value = html.substr(begin, i - begin);
      }
    }
    if (!name.empty()) tag.attributes.emplace_back(std::move(name), std::move(value));
  }
  tag.end = std::min(i + 1, html.size());
  return tag;
}

}  // namespace

std::string pagePolicy(std::string_view html) {
  std::vector<std::string> inlineScripts, handlers;
  std::size_t at = 0;
  while ((at = html.find('<', at)) != std::string_view::npos) {
    if (html.substr(at, 4) == "<!--") {
      std::size_t close = html.find("-->", at + 4);
      at = close == std::string_view::npos ? html.size() : close + 3;
      continue;
    }
    Tag tag = readTag(html, at);
    at = tag.end;
    bool hasSource = false;
    for (const auto& [name, value] : tag.attributes) {
      if (name.starts_with("on")) handlers.push_back(sourceHash(value));
      hasSource = hasSource || name == "src";
    }
    if (tag.name == "script" || tag.name == "style") {
      // Their text is not markup: skip to the closing tag.
      std::size_t close = lower(html.substr(at)).find("</" + tag.name);
      // lower() keeps the length, so an offset in the lowered copy fits html too. For
      // "<script>go()</script>", at is 8 and close is 4, so end is 12 and exactly "go()" is
      // hashed.
      std::size_t end = close == std::string::npos ? html.size() : at + close;
      if (tag.name == "script" && !hasSource) inlineScripts.push_back(sourceHash(html.substr(at, end - at)));
      at = end;
    }
  }
  std::string scripts = "'self'";
  for (const std::string& hash : inlineScripts) scripts += " " + hash;
  // A hash alone admits only script elements; browsers apply it to handler attributes only when
  // this keyword is present.
  if (!handlers.empty()) {
    scripts += " 'unsafe-hashes'";
    for (const std::string& hash : handlers) scripts += " " + hash;
  }
  return "default-src 'self'; script-src " + scripts +
         "; style-src 'self' 'unsafe-inline' https://fonts.googleapis.com"
         "; font-src 'self' https://fonts.gstatic.com; img-src 'self' data: blob:; connect-src 'self'"
         "; object-src 'self' blob:; frame-src 'self' blob:; base-uri 'self'; form-action 'self'"
         "; frame-ancestors 'none'";
}

}  // namespace korvant::http
