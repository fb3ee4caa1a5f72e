#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "http/gzip_pieces.h"
#include "http/responses.h"

namespace korvant::http {

// A serialised list as served to every request until the data changes. The
// gzip form is made on the first request that accepts it: a list of
// thousands of materials is over a megabyte of JSON and a tenth of that
// compressed, and browsers always accept gzip. A body of a list that is kept
// and rebuilt shares that list's pieces, so its gzip form compresses only what
// changed since the last one.
class ListBody {
 public:
  explicit ListBody(std::string json, std::shared_ptr<GzipPieces> pieces = std::make_shared<GzipPieces>())
      : json_(std::make_shared<const std::string>(std::move(json))), pieces_(std::move(pieces)) {}

  const std::string& json() const { return *json_; }
  const std::string& gzip() const;
  // The strong validator of the plain form, quoted ("…"): a hash of the JSON
  // text, so an unchanged list keeps its tag across revisions and restarts.
  // The gzip form is other bytes and so carries this tag with "-gz" inside
  // the quotes.
  const std::string& etag() const;

 private:
  std::shared_ptr<const std::string> json_;
  std::shared_ptr<GzipPieces> pieces_;
  mutable std::once_flag compressed_;
  mutable std::string gzip_;
  mutable std::once_flag hashed_;
  mutable std::string etag_;
};

// Whether an Accept-Encoding header value admits gzip (present, not q=0).
bool acceptsGzip(std::string_view acceptEncoding);

// The answer for a list: gzip to clients that accept it, plain JSON otherwise;
// 304 with no body when the request's If-None-Match names the form's tag.
http::Response listResponse(const http::Request& request, const ListBody& body);

// One list's body, kept until the revision counter of its table moves on
// (triggers move it with every change, whichever module or process makes it).
// One request rebuilds it at a time; the others asking for it meanwhile get
// that rebuild.
class ListCache {
 public:
  // `revision` reads the counter; `load` reads the counter and the list's JSON
  // text in one transaction, so older rows are never labelled with a newer
  // revision.
  std::shared_ptr<const ListBody> get(const std::function<std::int64_t()>& revision,
                                      const std::function<std::pair<std::int64_t, std::string>()>& load);

 private:
  std::mutex mutex_;
  std::condition_variable built_;
  bool building_ = false;
  std::int64_t revision_ = -1;
  std::shared_ptr<const ListBody> body_;
  std::shared_ptr<GzipPieces> pieces_ = std::make_shared<GzipPieces>();
};

}  // namespace korvant::http
