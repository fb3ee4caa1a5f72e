#include "orders/order_workflow.h"

#include "http/body_fields.h"
#include "orders/orders_service.h"
#include "orders/stock_shares.h"
#include "orders/workflow_rules.h"
#include "procurement/procurement_service.h"
#include "repeats/repeats_service.h"

namespace korvant::orders {

namespace {

using http::HttpError;
using http::Json;
using http::Status;
using korvant::store::Tx;

}  // namespace

std::map<std::int64_t, double> needsOf(const std::string& materialsJson) {
  std::map<std::int64_t, double> needs;
  Json lines = Json::parse(materialsJson, nullptr, /*allow_exceptions=*/false);
  if (!lines.is_array()) return needs;
  for (const Json& line : lines) {
    if (!line.is_object()) continue;
    auto id = line.find("MaterialId");
    auto quantity = line.find("CalculatedQuantity");
    if (id == line.end() || !id->is_number_integer() || quantity == line.end() || !quantity->is_number()) continue;
    if (id->get<std::int64_t>() <= 0) continue;
    needs[id->get<std::int64_t>()] += quantity->get<double>();
  }
  return needs;
}

OrderWorkflow::OrderWorkflow(korvant::store::Database& db, repeats::RepeatsService& repeats,
                             procurement::ProcurementService& procurement, korvant::store::Clock now)
    : db_(db),
      repeats_(repeats),
      procurement_(procurement),
      now_(now ? std::move(now) : korvant::store::Clock(korvant::store::systemNow)) {}

Order OrderWorkflow::existing(Tx& tx, std::int64_t id) {
  auto order = store::find(tx, id);
  if (!order) throw HttpError(Status::not_found, "Замовлення з id " + std::to_string(id) + " не знайдено");
  return std::move(*order);
}

void OrderWorkflow::record(Tx& tx, const Order& order, std::string action, std::optional<std::string> newStatus,
                           std::string detail, const http::SignedInUser& user) {
  store::addHistory(tx, {.orderId = order.id,
                         .orderNumber = order.orderNumber,
                         .action = std::move(action),
                         .oldStatus = order.orderStatus.empty() ? std::nullopt : std::optional(order.orderStatus),
                         .newStatus = std::move(newStatus),
                         .detail = std::move(detail),
                         .username = user.username,
                         .userRole = user.role,
                         .at = korvant::store::isoDateTime(now_())});
}

void OrderWorkflow::changeStatus(Tx& tx, Order& order, std::string_view status, std::string action, std::string detail,
                                 const http::SignedInUser& user) {
  record(tx, order, std::move(action), std::string(status), std::move(detail), user);
  store::updateStatus(tx, order.id, status);
  order.orderStatus = status;
  if (status == status::kDone) repeats_.recordFinishedOrder(tx, order);
}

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
    record(tx, order, "approve", std::nullopt, std::string(nameOf(approval)), user);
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
    std::map<std::int64_t, double> needs = needsOf(order.materialsJson);
    FirstComeStock line;
    for (const HoldingOrder& other : holdingOrders(tx)) {
      if (other.order.id == order.id) continue;
      if (!isAhead(other.order.orderDate, other.order.id, order.orderDate, order.id)) break;
      line.hold(other.needs);
    }
    std::vector<procurement::PurchaseRequest> shortfalls;
    for (const auto& [materialId, need] : needs) {
      auto stock = store::materialStock(tx, materialId);
      if (!stock) continue;  // a material since deleted: nothing to check against
      double free = line.freeFor(materialId, stock->quantity);
      if (covers(free, need)) continue;
      shortfalls.push_back(procurement::shortfallOf({order.id, order.orderNumber, order.clientName, order.orderName},
                                                    {materialId, stock->name, stock->unit}, need, free));
    }
    std::string_view next = shortfalls.empty() ? status::kPrintPlan : status::kWaitingForMaterials;
    changeStatus(tx, order, next, "send-to-production", "", user);
    for (procurement::PurchaseRequest& request : shortfalls) procurement_.requestShortfall(tx, std::move(request));
    return toWire(order);
  });
}

Json OrderWorkflow::cancelReservation(std::int64_t id, const http::SignedInUser& user) {
  return db_.write([&](Tx& tx) {
    Order order = existing(tx, id);
    if (!order.reservationCancelled) {
      record(tx, order, "cancel-reserve", std::nullopt, "", user);
      store::cancelReservation(tx, id);
      order.reservationCancelled = true;
    }
    return toWire(order);
  });
}

void OrderWorkflow::remove(std::int64_t id, const http::SignedInUser& user) {
  db_.write([&](Tx& tx) {
    Order order = existing(tx, id);
    std::vector<std::int64_t> closed =
        procurement_.closeRequestsOfDeletedOrder(tx, {order.id, order.orderNumber, order.clientName, order.orderName});
    std::string detail;
    for (std::int64_t requestId : closed) {
      detail += (detail.empty() ? "Закрито заявки: #" : ", #") + std::to_string(requestId);
    }
    record(tx, order, "delete", std::nullopt, detail, user);
    store::remove(tx, id);
  });
}

Json OrderWorkflow::mockup(std::int64_t id) {
  return db_.read([&](Tx& tx) {
    Order order = existing(tx, id);
    auto dataUrl = store::mockup(tx, order.id);
    if (!dataUrl || !isServableMockup(*dataUrl)) {
      throw HttpError(Status::not_found, "Макет замовлення " + order.orderNumber + " не завантажено");
    }
    return Json{{"mockupBase64", *dataUrl}};
  });
}

std::shared_ptr<const reference::ListBody> OrderWorkflow::reservedMaterials() {
  return reserved_.get(
      [this] { return db_.read([](Tx& tx) { return store::revision(tx); }); },
      [this] {
        return db_.read([](Tx& tx) {
          Json records = Json::array();
          for (const store::ReservingOrder& o : store::uncancelledReservations(tx)) {
            if (!isActiveStatus(o.orderStatus) || needsOf(o.materialsJson).empty()) continue;
            records.push_back({{"Id", o.id},
                               {"OrderNumber", o.orderNumber},
                               {"OrderName", o.orderName},
                               {"ClientName", o.clientName},
                               {"OrderStatus", o.orderStatus.empty() ? Json(nullptr) : Json(o.orderStatus)},
                               {"OrderDate", o.orderDate},
                               {"MaterialsJson", o.materialsJson}});
          }
          return std::make_pair(store::revision(tx), records.dump(-1, ' ', false, Json::error_handler_t::replace));
        });
      });
}

}  // namespace korvant::orders
