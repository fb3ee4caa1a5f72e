#pragma once

#include <mutex>
#include <string>

namespace korvant::reference {

// A serialised list as served to every request until the data changes. The
// gzip form is made on the first request that accepts it: a list of
// thousands of materials is over a megabyte of JSON and a tenth of that
// compressed, and browsers always accept gzip.
class ListBody {
 public:
  explicit ListBody(std::string json) : json_(std::move(json)) {}

  const std::string& json() const { return json_; }
  const std::string& gzip() const;

 private:
  std::string json_;
  mutable std::once_flag compressed_;
  mutable std::string gzip_;
};

// Whether an Accept-Encoding header value admits gzip (present, not q=0).
bool acceptsGzip(std::string_view acceptEncoding);

}  // namespace korvant::reference
