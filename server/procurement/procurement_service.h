#pragma once

#include <memory>

#include "http/responses.h"
#include "procurement/procurement_store.h"
#include "reference/list_body.h"
#include "store/database.h"
#include "store/timestamps.h"

namespace korvant::procurement {

// The request as the procurement screen reads it (PascalCase).
http::Json toWire(const PurchaseRequest& request);

// Purchase requests: made where an order's material is short; listed.
class ProcurementService {
 public:
  explicit ProcurementService(korvant::store::Database& db, korvant::store::Clock now = {});

  // Inside the caller's write transaction: stores `request` as new ("Нова",
  // now) unless its order already has an open request for its material.
  // Answers whether it stored one.
  bool requestShortfall(korvant::store::Tx& tx, PurchaseRequest request);

  // Every request, newest first, serialised once per change.
  std::shared_ptr<const reference::ListBody> list();

 private:
  korvant::store::Database& db_;
  korvant::store::Clock now_;
  reference::ListCache cache_;
};

}  // namespace korvant::procurement
