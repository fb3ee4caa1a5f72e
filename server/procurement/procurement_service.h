#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "http/list_body.h"
#include "http/request_context.h"
#include "http/responses.h"
#include "http/row_texts.h"
#include "orders/workflow_peers.h"
#include "procurement/procurement_store.h"
#include "store/database.h"
#include "store/timestamps.h"

namespace korvant::stock {
class StockService;
}

namespace korvant::procurement {

// The request as the procurement screen reads it (PascalCase).
http::Json toWire(const PurchaseRequest& request);

// A request for what free stock leaves short of an order line's need, in
// the material's unit, with both figures in its notes.
PurchaseRequest shortfallOf(const orders::Shortfall& shortfall);

// Ids of the open requests for a material, oldest first, inside the
// caller's transaction.
std::vector<std::int64_t> openRequestsFor(korvant::store::Tx& tx, std::int64_t materialId);

// Purchase requests and the rules that make and cover them. Free stock of a
// material is its quantity minus what the active orders with standing
// reservations hold, shared first-come (see orders/reservations.h). Every
// call is one transaction.
class ProcurementService : public orders::Purchasing {
 public:
  ProcurementService(korvant::store::Database& db, stock::StockService& stock, korvant::store::Clock now = {});

  // Inside the caller's write transaction: stores the shortfall's request as
  // new ("Нова", now) unless its order already has an open request for its
  // material. Answers whether it stored one.
  bool requestShortfall(korvant::store::Tx& tx, const orders::Shortfall& shortfall) override;

  // Inside the caller's write transaction, before the order is deleted:
  // closes the order's open requests as "Отримано" (the status the screen
  // shows as closed and offers no substitution for) with a note naming the
  // deleted order, since nothing would ever cover them. Answers their ids.
  std::vector<std::int64_t> closeRequestsOfDeletedOrder(korvant::store::Tx& tx, const orders::OrderRef& order) override;

  // Every request, newest first, serialised once per change.
  std::shared_ptr<const http::ListBody> list();

  // Sets one of the statuses a user may set: "Нова", "Замовлено", "В роботі"
  // or "Отримано" (400 for any other, "Виконано (Заміна)" included; 404 for
  // an unknown request). Answers the request.
  http::Json setStatus(std::int64_t id, const std::string& status);

  // Shortage analysis: a request for each active order's line that its
  // first-come share of free stock does not cover (the uncovered quantity),
  // and one for each material whose free stock is below its minimum (up to
  // the minimum), unless an open one for the same order and material (or the
  // same material without an order) stands. {"CreatedRequests": n}.
  http::Json predictiveScan();

  // Cover from stock: each open request whose order line its share of free
  // stock now covers (or, without an order, whose material is back at its
  // minimum) becomes "Отримано" with a note; each order waiting for
  // materials whose lines are all covered goes to the print plan.
  // {"resolvedCount": n}.
  http::Json autoResolve(const http::SignedInUser& user);

  // Materials of the requested one's category, at least as wide, with free
  // stock, to stand in for the request, with lengths in linear metres and
  // costs of the needed length (404 for an unknown request).
  http::Json substitutes(std::int64_t id);

  // Covers a request with lengths of substitutes: {"requestId",
  // "substitutions": [{"materialId", "allocatedMeters"}]}. All or nothing:
  // 409 when a length is more than the donor's free metres now, and for a
  // request covered by a substitution before, whatever its status now. Each
  // donor is written off in its unit, the request is done by substitution,
  // and its order's line for the requested material shrinks by what was
  // covered.
  http::Json substitute(const http::Json& body, const http::SignedInUser& user);

 private:
  korvant::store::Database& db_;
  stock::StockService& stock_;
  korvant::store::Clock now_;
  http::ListCache cache_;
  http::RowTexts<PurchaseRequest> texts_;
};

}  // namespace korvant::procurement
