#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "http/list_body.h"
#include "reference/resources.h"
#include "store/database.h"

namespace korvant::reference {

// The rules of the reference resources: validation, ids from the back-end
// only, drawings, managers, and the serialised lists.
class ReferenceService {
 public:
  explicit ReferenceService(korvant::store::Database& db) : db_(db) {}

  // The whole list as JSON text. Built once per change of the reference
  // data and shared by every request until the next change, so a list of
  // thousands of materials costs one counter read per request.
  std::shared_ptr<const http::ListBody> list(const Resource& resource);
  // One record with its whole drawing; 404 when unknown.
  Json get(const Resource& resource, std::int64_t id);
  // Answers the stored record with its new id.
  Json create(const Resource& resource, const Json& body);
  // Answers the record as stored after the update; 404 when unknown.
  Json update(const Resource& resource, std::int64_t id, const Json& body);
  // 404 when unknown; 409 while the books still need it (see
  // removal_guards.h). Fields of other records that referred to it (a
  // customer's manager) are cleared.
  void remove(const Resource& resource, std::int64_t id);

 private:
  struct CachedList {
    std::int64_t revision = -1;
    std::shared_ptr<const http::ListBody> body;
    std::shared_ptr<http::GzipPieces> pieces = std::make_shared<http::GzipPieces>();
  };

  korvant::store::Database& db_;
  std::mutex cacheMutex_;
  std::map<const Resource*, CachedList> cache_;
};

}  // namespace korvant::reference
