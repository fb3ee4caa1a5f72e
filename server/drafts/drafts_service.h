#pragma once

#include <cstdint>
#include <memory>

#include "drafts/drafts_store.h"
#include "http/list_body.h"
#include "http/responses.h"
#include "store/database.h"
#include "store/timestamps.h"

namespace korvant::drafts {

http::Json toWire(const Draft& draft);

// Reads a save body into a draft (without id and date), refusing with 400
// and a text naming the first bad member.
Draft readDraft(const http::Json& body);

// The rules of cold calculations: a draft is created and deleted, never changed.
class DraftsService {
 public:
  explicit DraftsService(korvant::store::Database& db, korvant::store::Clock now = {});

  // Stores the draft with the current time; answers it as listed.
  http::Json create(const http::Json& body);
  // Every draft, newest first, serialised once per change.
  std::shared_ptr<const http::ListBody> list();
  // 404 when unknown.
  void remove(std::int64_t id);

 private:
  korvant::store::Database& db_;
  korvant::store::Clock now_;
  http::ListCache cache_;
};

}  // namespace korvant::drafts
