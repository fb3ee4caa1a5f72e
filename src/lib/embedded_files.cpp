/*
 * Looks up compressed files by path and turns them into answers with a media type and unpacked
 * body. A request path is trimmed and decoded, then tried against the table under several
 * candidate keys; the first entry found is unpacked and typed. The type comes from the key's
 * extension, or from the content if the extension is absent or unknown. The table copies neither
 * keys nor data, so the entries it was built from must outlive it.
 */
#include "embedded_files.h"

#include <brotli/decode.h>

#include <array>
#include <utility>

namespace korvant {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only a dot after the last slash counts: "/docs.v1/readme" has no extension, while "/a.min.js"
// gives "js". The case is kept, so "PNG" does not match "png" in the type table.
std::string_view extension(std::string_view key) {
  const size_t slash = key.rfind('/');
  const size_t dot = key.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return key.substr(dot + 1);
}

std::string sniff(std::string_view content) {
  auto starts = [&](std::string_view prefix) { return content.starts_with(prefix); };
  const size_t first = content.find_first_not_of(" \t\r\n");
  const std::string_view text = first == std::string_view::npos ? std::string_view{} : content.substr(first);
  // Only the content's letters are lowered, so the prefix must be given in lower case.
  auto textStartsCi = [&](std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (c != prefix[i]) return false;
    }
    return true;
  };
  if (starts("\x89PNG\r\n\x1a\n")) return "image/png";
  if (starts("\xff\xd8\xff")) return "image/jpeg";
  if (textStartsCi("<!doctype html") || textStartsCi("<html")) return "text/html";
  // An XML declaration alone does not make an image; an "<svg" must also appear somewhere in the
  // content.
  if (textStartsCi("<svg") || (textStartsCi("<?xml") && content.find("<svg") != std::string_view::npos))
    return "image/svg+xml";
  if (text.starts_with('{') || text.starts_with('[')) return "application/json";
  return "application/octet-stream";
}

}  // namespace

EmbeddedFileTable::EmbeddedFileTable(std::span<const EmbeddedEntry> entries) : entries_(entries) {
  // The map's keys view the entries' own strings and its values point into the span. If a key
  // occurs twice, emplace keeps the first entry.
  for (const auto& entry : entries_) by_key_.emplace(entry.key, &entry);
}

const EmbeddedEntry* EmbeddedFileTable::find(std::string_view key) const {
  const auto it = by_key_.find(key);
  return it == by_key_.end() ? nullptr : it->second;
}

Result<FileAnswer> EmbeddedFileTable::answer(std::string_view requestPath) const {
  // Exactly one slash is dropped, and before decoding, so a final %2F survives as a slash. "/"
  // becomes empty and goes straight to the start page.
  if (requestPath.ends_with('/')) requestPath.remove_suffix(1);
  const std::string path = requestPath.empty() ? "/index.html" : percentDecode(requestPath);

  const std::array<std::string, 4> candidates = {path, path + ".html", path + "/index.html", "/index.html"};
  for (const auto& key : candidates) {
    const EmbeddedEntry* entry = find(key);
    if (!entry) continue;
    auto body = unpack(*entry);
    // A damaged entry ends the lookup with an error instead of falling through to the next
    // candidate.
    if (!body) return Error{body.error()};
    // The type follows the entry that answered: a script path that falls back to the start page is
    // served as HTML.
    std::string type = mediaType(entry->key, *body);
    return FileAnswer{entry->key, std::move(type), std::move(*body)};
  }
  return Error{"no built-in file answers the path \"" + std::string(requestPath) + "\""};
}

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: in "/with%2" the escape starts at index 5 of 7
    // characters, so it stays as written. "%61" gives 6 * 16 + 1 = 97, the letter a. Decoded
    // output is not scanned again, so "%2561" ends as "%61".
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string mediaType(std::string_view key, std::string_view content) {
  static const std::pair<std::string_view, std::string_view> kByExtension[] = {
      {"html", "text/html"},
      {"htm", "text/html"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"css", "text/css"},
      {"json", "application/json"},
      {"webmanifest", "application/manifest+json"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"svg", "image/svg+xml"},
      {"woff2", "font/woff2"},
  };
  const std::string_view ext = extension(key);
  for (const auto& [known, type] : kByExtension)
    if (ext == known) return std::string(type);
  return sniff(content);
}

Result<std::string> unpack(const EmbeddedEntry& entry) {
  std::string out(entry.unpackedSize, '\0');
  size_t outSize = out.size();
  const auto result = BrotliDecoderDecompress(entry.size, entry.data, &outSize, reinterpret_cast<uint8_t*>(out.data()));
  // The buffer has exactly the recorded size, so a longer stream cannot succeed; the size
  // comparison catches a shorter one.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || outSize != entry.unpackedSize)
    return Error{std::string("the built-in file ") + entry.key + " is damaged"};
  return out;
}

}  // namespace korvant
