#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "http/list_body.h"
#include "http/request_context.h"
#include "http/responses.h"
#include "orders/orders_store.h"
#include "orders/reservations.h"
#include "orders/workflow_peers.h"
#include "orders/workflow_rules.h"
#include "store/database.h"
#include "store/timestamps.h"

namespace korvant::orders {

// The approval named `tech` or `fin`, as the approve request names it; 400
// for another name.
Approval requireApproval(const std::string& name);

// Moves orders through production: status changes, approvals, the print plan
// with its stock check, deletion, and what the warehouse reads of them. Every
// change is one transaction and leaves a line in the order history with the
// user and the time.
class OrderWorkflow {
 public:
  OrderWorkflow(korvant::store::Database& db, FinishedOrders& finished, Purchasing& purchasing,
                korvant::store::Clock now = {});

  // Sets any known status (400 otherwise; 404 for an unknown order). An order
  // that becomes "Виконаний" is kept as a repeat order in the same
  // transaction. Answers the order as listed.
  http::Json setStatus(std::int64_t id, const std::string& status, const http::SignedInUser& user);

  // Gives the approval named `tech` or `fin` (400 for another name). Who may
  // give it is the permissions table's business, checked before this runs.
  http::Json approve(std::int64_t id, const std::string& approval, const http::SignedInUser& user);

  // Sends the order to the print plan when free stock covers every material
  // line, otherwise makes it wait for materials and asks for a purchase of
  // each shortfall (once per order and material while a request is open).
  //
  // Free stock of a material, for this order = its stock quantity minus what
  // the active orders ahead of it reserve. Orders are served first-come:
  // "ahead" means created earlier (by creation time, then id), whatever the
  // order in which they are sent. An order that is printing or closed is
  // refused with 409, and so is one whose reservation was released: in the
  // print plan it would hold no stock.
  http::Json sendToProduction(std::int64_t id, const http::SignedInUser& user);

  // Releases what the order holds: it leaves the reserved list and no longer
  // counts against free stock; its status stays. Releasing a released order
  // again changes nothing. Answers the order as listed; 404 for an unknown
  // order.
  http::Json cancelReservation(std::int64_t id, const http::SignedInUser& user);

  // Deletes the order and closes its open purchase requests in the same
  // transaction (Purchasing::closeRequestsOfDeletedOrder); the
  // history's "delete" line names the requests closed. 404 for an unknown
  // order.
  void remove(std::int64_t id, const http::SignedInUser& user);

  // {"mockupBase64": data URL}; 404 when the order has none or only one that
  // is not a servable picture.
  http::Json mockup(std::int64_t id);

  // Active orders with reservations not cancelled and at least one line on a
  // material, first-come, as the warehouse reads them (PascalCase);
  // serialised once per change.
  std::shared_ptr<const http::ListBody> reservedMaterials();

 private:
  Order existing(korvant::store::Tx& tx, std::int64_t id);
  OrderChange changeOf(const Order& order, std::string action, std::string detail, const http::SignedInUser& user);
  void changeStatus(korvant::store::Tx& tx, Order& order, std::string_view status, std::string action,
                    std::string detail, const http::SignedInUser& user);

  korvant::store::Database& db_;
  FinishedOrders& finished_;
  Purchasing& purchasing_;
  korvant::store::Clock now_;
  http::ListCache reserved_;
};

}  // namespace korvant::orders
