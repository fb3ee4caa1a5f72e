#include "http/list_body.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace korvant::http {

namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// "q=0", "q=0.0", "q=0.000" refuse a coding; any other weight admits it.
bool refusedWeight(std::string_view params) {
  auto q = params.find("q=");
  if (q == std::string_view::npos) return false;
  std::string_view weight = trim(params.substr(q + 2));
  return !weight.empty() && weight.find_first_not_of("0.") == std::string_view::npos;
}

std::string gzipTag(const std::string& plainTag) { return plainTag.substr(0, plainTag.size() - 1) + "-gz\""; }

// Whether an If-None-Match value names `etag` (or is "*"). Tags are compared
// weakly, as that header asks: a W/ prefix does not matter.
bool noneMatchNames(std::string_view header, std::string_view etag) {
  if (trim(header) == "*") return true;
  while (!header.empty()) {
    auto comma = header.find(',');
    std::string_view tag = trim(header.substr(0, comma));
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    if (tag.starts_with("W/")) tag.remove_prefix(2);
    if (tag == etag) return true;
  }
  return false;
}

}  // namespace

const std::string& ListBody::gzip() const {
  std::call_once(compressed_, [this] { gzip_ = pieces_->gzip(json_); });
  return gzip_;
}

const std::string& ListBody::etag() const {
  std::call_once(hashed_, [this] {
    // CRC-32 and Adler-32 of the text side by side: 64 bits. A tag only has
    // to tell this list's successive texts apart, and the pieces kept for
    // the gzip form hold both sums of every part the last text shared.
    GzipPieces::Checksums sums = pieces_->checksums(json_);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%08x%08x", static_cast<unsigned>(sums.crc), static_cast<unsigned>(sums.adler));
    etag_ = std::string("\"") + hex + "\"";
  });
  return etag_;
}

bool acceptsGzip(std::string_view header) {
  while (!header.empty()) {
    auto comma = header.find(',');
    std::string_view item = header.substr(0, comma);
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    auto semicolon = item.find(';');
    std::string_view coding = trim(item.substr(0, semicolon));
    std::string_view params = semicolon == std::string_view::npos ? std::string_view() : item.substr(semicolon + 1);
    if (equalsIgnoringCase(coding, "gzip")) return !refusedWeight(params);
  }
  return false;
}

http::Response listResponse(const http::Request& request, const ListBody& body) {
  bool gzip = acceptsGzip(request[http::beast_http::field::accept_encoding]);
  std::string etag = gzip ? gzipTag(body.etag()) : body.etag();
  bool unchanged = false;
  auto [first, last] = request.equal_range(http::beast_http::field::if_none_match);
  for (auto field = first; field != last; ++field) unchanged = unchanged || noneMatchNames(field->value(), etag);
  http::Response res{unchanged ? http::Status::not_modified : http::Status::ok, 11};
  res.set(http::beast_http::field::vary, "Accept-Encoding");
  res.set(http::beast_http::field::etag, etag);
  if (!unchanged) {
    res.set(http::beast_http::field::content_type, "application/json; charset=utf-8");
    if (gzip) res.set(http::beast_http::field::content_encoding, "gzip");
    res.body() = gzip ? body.gzip() : body.json();
  }
  res.prepare_payload();
  return res;
}

std::shared_ptr<const ListBody> ListCache::get(const std::function<std::int64_t()>& revision,
                                               const std::function<std::pair<std::int64_t, std::string>()>& load) {
  std::int64_t current = revision();
  std::unique_lock lock(mutex_);
  // Requests for a list that is being rebuilt wait for that rebuild rather
  // than each building the same body again; requests for other lists never
  // wait here.
  while (!(body_ && revision_ >= current) && building_) built_.wait(lock);
  if (body_ && revision_ >= current) return body_;
  building_ = true;
  lock.unlock();
  std::shared_ptr<const ListBody> body;
  std::int64_t loadedRevision = 0;
  try {
    auto [loaded, json] = load();
    loadedRevision = loaded;
    body = std::make_shared<const ListBody>(std::move(json), pieces_);
  } catch (...) {
    lock.lock();
    building_ = false;
    built_.notify_all();
    throw;
  }
  lock.lock();
  building_ = false;
  if (loadedRevision >= revision_) {
    revision_ = loadedRevision;
    body_ = body;
  }
  built_.notify_all();
  return body;
}

}  // namespace korvant::http
