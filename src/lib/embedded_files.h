#pragma once
// The client's files carried inside the program, Brotli-compressed, and the
// rules by which the private scheme answers from them.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "result.h"

namespace korvant {

struct EmbeddedEntry {
  const char* key;            // absolute path, e.g. "/assets/index-abc.js"
  const unsigned char* data;  // Brotli stream; equal files share one stream
  size_t size;
  size_t unpackedSize;
};

struct FileAnswer {
  std::string key;  // the entry that answered
  std::string mediaType;
  std::string body;  // unpacked content
};

class EmbeddedFileTable {
 public:
  explicit EmbeddedFileTable(std::span<const EmbeddedEntry> entries);

  const EmbeddedEntry* find(std::string_view key) const;
  std::span<const EmbeddedEntry> entries() const { return entries_; }

  // Answers a request path: trailing '/' dropped, percent-escapes decoded,
  // then the path, path + ".html", path + "/index.html" and "/index.html"
  // are tried in turn. Fails, naming the path, only without "/index.html".
  Result<FileAnswer> answer(std::string_view requestPath) const;

 private:
  std::span<const EmbeddedEntry> entries_;
  std::unordered_map<std::string_view, const EmbeddedEntry*> by_key_;
};

// Invalid escapes stay as written, as browsers leave them.
std::string percentDecode(std::string_view text);

// From the extension, and from the first bytes when the extension says nothing.
std::string mediaType(std::string_view key, std::string_view content);

Result<std::string> unpack(const EmbeddedEntry& entry);

// Generated at build time from the client's build folder.
std::span<const EmbeddedEntry> embeddedEntries();

}  // namespace korvant
