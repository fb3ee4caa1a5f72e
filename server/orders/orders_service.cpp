/*
 * Creates orders from launch bodies and serves the register of them. A launch is read and checked
 * first, then numbered, stored and answered inside one write transaction. The same wire form is
 * used for that answer and for the rows of the list, so a client sees a new order just as it will
 * later be listed. The list is cached twice over: as a whole body by revision, and row by row as
 * texts reused for unchanged orders.
 */
#include "orders/orders_service.h"

#include <cstdio>

#include "http/body_fields.h"
#include "orders/launch_body.h"
#include "orders/orders_store.h"
#include "orders/workflow_rules.h"
#include "text/names.h"

namespace korvant::orders {

namespace {

using http::Json;
using korvant::store::Tx;

// Builds the text kept in the order's materialsJson. The unit is looked up when the order is
// launched and stored with the line, so it doesn't follow later edits of the material.
// LinearMeters is left out, not set to null, when the launch gave none.
std::string materialLines(Tx& tx, const std::vector<MaterialNeed>& needs) {
  Json lines = Json::array();
  for (const MaterialNeed& need : needs) {
    Json line = {{"MaterialId", need.materialId},
                 {"MaterialName", need.materialName},
                 {"CalculatedQuantity", http::wireNumber(need.calculatedQuantity)},
                 {"Unit", store::materialUnit(tx, need.materialId).value_or("")}};
    if (need.linearMeters) line["LinearMeters"] = http::wireNumber(*need.linearMeters);
    lines.push_back(std::move(line));
  }
  return lines.dump();
}

}  // namespace

std::string orderNumber(int year, std::int64_t sequence) {
  // The five digits are a minimum: 42 in 2026 gives "2026-00042", 123456 gives "2026-123456". The
  // buffer holds the widest int and long long with the dash and the terminator.
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%05lld", year, static_cast<long long>(sequence));
  return text;
}

// The answer of the workflow operations as well as the list row. It leaves out
// reservationCancelled along with the calculator form, so a client can't tell a released order
// from this object.
Json toWire(const Order& o) {
  return {
      {"id", o.id},
      {"orderNumber", o.orderNumber},
      {"orderDate", o.orderDate},
      {"clientName", o.clientName},
      {"orderName", o.orderName},
      {"quantity", o.quantity},
      {"estimatedPrintMeters", o.estimatedPrintMeters ? http::wireNumber(*o.estimatedPrintMeters) : Json(nullptr)},
      {"finalPrice", http::wireNumber(o.finalPrice)},
      // An order that came without a status keeps an empty one and is served without.
      {"orderStatus", o.orderStatus.empty() ? Json(nullptr) : Json(o.orderStatus)},
      {"isPrepressApproved", o.isPrepressApproved},
      {"isTechApproved", o.isTechApproved},
      {"isFinApproved", o.isFinApproved},
      {"orderDetailsText", o.orderDetailsText},
      {"desiredShipDate", http::orNull(o.desiredShipDate)},
      {"manager", o.manager},
      {"printMachine", http::orNull(o.printMachine)},
      {"materialsJson", o.materialsJson},
  };
}

std::optional<Order> findOrder(Tx& tx, std::int64_t id) { return store::find(tx, id); }

std::vector<std::string> ordersOfClient(Tx& tx, std::string_view name) {
  // The wanted name is normalised once, then compared with each order's name normalised the same
  // way; the search walks all mentions.
  std::string client = text::comparableName(name);
  std::vector<std::string> numbers;
  for (const store::OrderMention& o : store::mentions(tx)) {
    if (text::comparableName(o.clientName) == client) numbers.push_back(o.orderNumber);
  }
  return numbers;
}

OrdersService::OrdersService(korvant::store::Database& db, korvant::store::Clock now)
    : db_(db), now_(now ? std::move(now) : korvant::store::Clock(korvant::store::systemNow)) {}

Json OrdersService::launch(const Json& body) {
  // Reading comes before the transaction, so a refused body uses up no number.
  Launch launch = readLaunch(body);
  Order order;
  order.clientName = std::move(launch.clientName);
  order.orderName = std::move(launch.orderName);
  order.quantity = launch.quantity;
  order.finalPrice = launch.finalPrice;
  order.orderStatus = status::kNew;
  order.orderDetailsText = std::move(launch.orderDetailsText);
  order.manager = std::move(launch.manager);
  order.desiredShipDate = std::move(launch.desiredShipDate);
  order.estimatedPrintMeters = launch.estimatedPrintMeters;
  order.calculatorSnapshot = std::move(launch.calculatorSnapshot);
  return db_.write([&](Tx& tx) {
    // Time and number are taken under the write lock, so numbers follow the
    // order in which launches commit.
    std::int64_t now = now_();
    order.orderDate = korvant::store::isoDateTime(now);
    // Date and year come from one clock reading; two readings around New Year could give an order
    // a number from a different year than its date.
    int year = korvant::store::localYear(now);
    order.orderNumber = orderNumber(year, store::nextSequence(tx, year));
    order.materialsJson = materialLines(tx, launch.materialRequirements);
    // The id exists only after the insert, and the answer needs it, so toWire must come last.
    order.id = store::insert(tx, order);
    return toWire(order);
  });
}

std::shared_ptr<const http::ListBody> OrdersService::list() {
  return cache_.get([this] { return db_.read([](Tx& tx) { return store::revision(tx); }); },
                    [this] {
                      return db_.read([this](Tx& tx) {
                        std::string json =
                            texts_.upToDate([&](std::int64_t since) { return store::changes(tx, since); },
                                            [&](const auto& ids) { return store::listed(tx, ids); },
                                            [&] { return store::list(tx); }, toWire);
                        return std::make_pair(store::revision(tx), std::move(json));
                      });
                    });
}

}  // namespace korvant::orders
