#pragma once

#include <filesystem>
#include <string_view>

#include "http/responses.h"

namespace korvant::http {

// The client's published files: the folder given with --client, served under
// /korvant-web/, plus its bg.jpg at the origin's root.
class StaticFiles {
 public:
  explicit StaticFiles(const std::filesystem::path& root);

  // Answers a GET or HEAD for `path` (raw, without the query); other paths
  // answer 404 and other methods 405.
  Response serve(const Request& request, std::string_view path) const;

 private:
  Response file(const Request& request, std::string_view relative) const;

  std::filesystem::path root_;
};

// The media type for a file name, by its extension.
std::string_view mediaType(std::string_view fileName);

}  // namespace korvant::http
