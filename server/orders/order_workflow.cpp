/*
 * Carries orders through their life after launch, each operation loading the order inside one
 * transaction, applying its rules and answering from the updated copy in memory. Status moves
 * share a single helper, which keeps the history line, the stored status and the finished-order
 * record together. Because the answer comes from that copy and not from a second read, each store
 * write here is paired with the same change to the Order. The reserved list is the exception: it
 * is served from a cache checked against the store's revision.
 */
#include "orders/order_workflow.h"

#include "http/body_fields.h"
#include "orders/orders_service.h"

namespace korvant::orders {

namespace {

using http::HttpError;
using http::Json;
using http::Status;
using korvant::store::Tx;

}  // namespace

// Without a clock from the caller, the system clock is used; a given clock sets the times written
// to the history.
OrderWorkflow::OrderWorkflow(korvant::store::Database& db, FinishedOrders& finished, Purchasing& purchasing,
                             korvant::store::Clock now)
    : db_(db),
      finished_(finished),
      purchasing_(purchasing),
      now_(now ? std::move(now) : korvant::store::Clock(korvant::store::systemNow)) {}

// The shared entry check: a missing order ends the operation with 404 before anything is written
// for it.
Order OrderWorkflow::existing(Tx& tx, std::int64_t id) {
  auto order = store::find(tx, id);
  if (!order) throw HttpError(Status::not_found, "Замовлення з id " + std::to_string(id) + " не знайдено");
  return std::move(*order);
}

// Takes number and status from the order as it stands now, so call it before altering the order:
// the history entry is built with the status the order had until then.
OrderChange OrderWorkflow::changeOf(const Order& order, std::string action, std::string detail,
                                    const http::SignedInUser& user) {
  return orders::changeOf(order.id, order.orderNumber, order.orderStatus, std::move(action), std::move(detail), user,
                          korvant::store::isoDateTime(now_()));
}

void OrderWorkflow::changeStatus(Tx& tx, Order& order, std::string_view status, std::string action, std::string detail,
                                 const http::SignedInUser& user) {
  // The change is built while the order still carries its old status; assigning the new one first
  // would lose it. The finished-order step comes last, so it receives an order already marked as
  // done.
  orders::changeStatus(tx, changeOf(order, std::move(action), std::move(detail), user), status);
  order.orderStatus = status;
  if (status == status::kDone) finished_.recordFinishedOrder(tx, order);
}

// This is the manual route: it checks only that the status is known, and applies neither the stock
// check nor the print plan conditions of sendToProduction. The name is checked before the write
// transaction opens.
Json OrderWorkflow::setStatus(std::int64_t id, const std::string& status, const http::SignedInUser& user) {
  if (status.empty()) throw HttpError(Status::bad_request, "Не вказано статус замовлення");
  if (!isKnownStatus(status)) throw HttpError(Status::bad_request, "Невідомий статус замовлення: «" + status + "»");
  return db_.write([&](Tx& tx) {
    Order order = existing(tx, id);
    changeStatus(tx, order, status, "status", "", user);
    return toWire(order);
  });
}

Approval requireApproval(const std::string& name) {
  auto approval = approvalNamed(name);
  if (!approval) {
    throw HttpError(Status::bad_request, "Невідоме затвердження «" + name + "»: очікується tech або fin");
  }
  return *approval;
}

Json OrderWorkflow::approve(std::int64_t id, const std::string& name, const http::SignedInUser& user) {
  Approval approval = requireApproval(name);
  return db_.write([&](Tx& tx) {
    Order order = existing(tx, id);
    // The history line is written on each call, so approving twice leaves two lines while the flag
    // simply stays set.
    recordChange(tx, changeOf(order, "approve", std::string(nameOf(approval)), user));
    if (approval == Approval::Tech) {
      store::setTechApproved(tx, id);
      order.isTechApproved = true;
    } else {
      store::setFinApproved(tx, id);
      order.isFinApproved = true;
    }
    return toWire(order);
  });
}

Json OrderWorkflow::sendToProduction(std::int64_t id, const http::SignedInUser& user) {
  return db_.write([&](Tx& tx) {
    Order order = existing(tx, id);
    if (!maySendToPrintPlan(order.orderStatus)) {
      throw HttpError(Status::conflict,
                      "Замовлення зі статусом «" + order.orderStatus + "» не можна відправити у план друку");
    }
    if (order.reservationCancelled) {
      throw HttpError(Status::conflict, "Резерв матеріалів замовлення " + order.orderNumber +
                                            " скасовано: у плані друку воно не тримало б матеріалів на складі");
    }
    // Both the queue ahead and the stock are read in the write transaction that also changes the
    // status, so the decision and its result belong to one state of the data.
    FirstComeStock ahead = heldAheadOf(tx, order.id, order.orderDate);
    std::vector<Shortfall> shortfalls;
    for (const auto& [materialId, need] : needsOf(order.materialsJson)) {
      auto stock = store::materialStock(tx, materialId);
      if (!stock) continue;  // a material since deleted: nothing to check against
      // With 100 in stock and 70 reserved by earlier orders, 30 is free: a need of 30 is covered,
      // a need of 50 becomes a shortfall carrying both figures.
      double free = ahead.freeFor(materialId, stock->quantity);
      if (covers(free, need)) continue;
      shortfalls.push_back({.order = {order.id, order.orderNumber, order.clientName, order.orderName},
                            .materialId = materialId,
                            .materialName = stock->name,
                            .unit = stock->unit,
                            .need = need,
                            .free = free});
    }
    // One uncovered material is enough to make the whole order wait, yet the loop above runs to
    // the end so that purchasing hears of each shortfall.
    std::string_view next = shortfalls.empty() ? status::kPrintPlan : status::kWaitingForMaterials;
    changeStatus(tx, order, next, "send-to-production", "", user);
    for (const Shortfall& shortfall : shortfalls) purchasing_.requestShortfall(tx, shortfall);
    return toWire(order);
  });
}

Json OrderWorkflow::cancelReservation(std::int64_t id, const http::SignedInUser& user) {
  return db_.write([&](Tx& tx) {
    Order order = existing(tx, id);
    // The flag guards the history as well as the store: a repeated release writes nothing and
    // still answers with the order.
    if (!order.reservationCancelled) {
      recordChange(tx, changeOf(order, "cancel-reserve", "", user));
      store::cancelReservation(tx, id);
      order.reservationCancelled = true;
    }
    return toWire(order);
  });
}

void OrderWorkflow::remove(std::int64_t id, const http::SignedInUser& user) {
  db_.write([&](Tx& tx) {
    Order order = existing(tx, id);
    // Requests are closed first because their ids go into the history line, for example "Закрито
    // заявки: #4, #9". That line is recorded while the order's row still exists; with no requests
    // closed the detail stays empty.
    std::vector<std::int64_t> closed =
        purchasing_.closeRequestsOfDeletedOrder(tx, {order.id, order.orderNumber, order.clientName, order.orderName});
    std::string detail;
    for (std::int64_t requestId : closed) {
      detail += (detail.empty() ? "Закрито заявки: #" : ", #") + std::to_string(requestId);
    }
    recordChange(tx, changeOf(order, "delete", detail, user));
    store::remove(tx, id);
  });
}

Json OrderWorkflow::mockup(std::int64_t id) {
  return db_.read([&](Tx& tx) {
    Order order = existing(tx, id);
    auto dataUrl = store::mockup(tx, order.id);
    // A stored picture that fails the servable check gets the same 404 as an absent one.
    if (!dataUrl || !isServableMockup(*dataUrl)) {
      throw HttpError(Status::not_found, "Макет замовлення " + order.orderNumber + " не завантажено");
    }
    return Json{{"mockupBase64", *dataUrl}};
  });
}

std::shared_ptr<const http::ListBody> OrderWorkflow::reservedMaterials() {
  // The first callback only reads the current revision; the second builds the body. The builder
  // reads the revision in the same transaction as the records, so a body is never labelled with a
  // revision from another moment.
  return reserved_.get(
      [this] { return db_.read([](Tx& tx) { return store::revision(tx); }); },
      [this] {
        return db_.read([](Tx& tx) {
          Json records = Json::array();
          for (const HoldingOrder& h : holdingOrders(tx)) {
            if (h.needs.empty()) continue;
            const ReservingOrder& o = h.order;
            records.push_back({{"Id", o.id},
                               {"OrderNumber", o.orderNumber},
                               {"OrderName", o.orderName},
                               {"ClientName", o.clientName},
                               {"OrderStatus", o.orderStatus.empty() ? Json(nullptr) : Json(o.orderStatus)},
                               {"OrderDate", o.orderDate},
                               {"MaterialsJson", o.materialsJson}});
          }
          // Invalid UTF-8 in a stored text is replaced on output; the default handler would throw
          // and one bad row would take down the whole list.
          return std::make_pair(store::revision(tx), records.dump(-1, ' ', false, Json::error_handler_t::replace));
        });
      });
}

}  // namespace korvant::orders
