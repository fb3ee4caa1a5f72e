#include "orders/reservations.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "http/responses.h"
#include "orders/orders_store.h"
#include "orders/workflow_rules.h"

namespace korvant::orders {

namespace {

using http::Json;
using korvant::store::Tx;

void addHistory(Tx& tx, const OrderChange& change, std::optional<std::string> newStatus) {
  store::addHistory(tx, {.orderId = change.orderId,
                         .orderNumber = change.orderNumber,
                         .action = change.action,
                         .oldStatus = change.status.empty() ? std::nullopt : std::optional(change.status),
                         .newStatus = std::move(newStatus),
                         .detail = change.detail,
                         .username = change.username,
                         .userRole = change.userRole,
                         .at = change.at});
}

}  // namespace

namespace {

std::map<std::int64_t, double> parsedNeeds(const std::string& materialsJson) {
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

// Every send to the print plan, shortage analysis and cover from stock reads
// the lines of every active order, and parsing them was the larger part of
// it; a text's needs never change, so they are kept by the text. The few
// thousand texts of a plant's active orders fit; past the bound the memo
// starts again.
constexpr std::size_t kRememberedTexts = 50'000;
std::mutex needsMutex;
std::unordered_map<std::string, std::map<std::int64_t, double>> rememberedNeeds;

}  // namespace

std::map<std::int64_t, double> needsOf(const std::string& materialsJson) {
  {
    std::lock_guard lock(needsMutex);
    auto found = rememberedNeeds.find(materialsJson);
    if (found != rememberedNeeds.end()) return found->second;
  }
  std::map<std::int64_t, double> needs = parsedNeeds(materialsJson);
  std::lock_guard lock(needsMutex);
  if (rememberedNeeds.size() >= kRememberedTexts) rememberedNeeds.clear();
  rememberedNeeds.emplace(materialsJson, needs);
  return needs;
}

std::vector<HoldingOrder> holdingOrders(Tx& tx) {
  std::vector<HoldingOrder> holding;
  for (ReservingOrder& order : store::uncancelledReservations(tx)) {
    if (!isActiveStatus(order.orderStatus)) continue;
    std::map<std::int64_t, double> needs = needsOf(order.materialsJson);
    holding.push_back({std::move(order), std::move(needs)});
  }
  return holding;
}

bool isAhead(const std::string& aDate, std::int64_t aId, const std::string& bDate, std::int64_t bId) {
  return aDate < bDate || (aDate == bDate && aId < bId);
}

void FirstComeStock::hold(const std::map<std::int64_t, double>& needs) {
  for (const auto& [materialId, quantity] : needs) held_[materialId] += quantity;
}

double FirstComeStock::held(std::int64_t materialId) const {
  auto found = held_.find(materialId);
  return found == held_.end() ? 0 : found->second;
}

double FirstComeStock::freeFor(std::int64_t materialId, double stock) const {
  return std::max(0.0, stock - held(materialId));
}

FirstComeStock heldByAll(Tx& tx) {
  FirstComeStock held;
  for (const HoldingOrder& h : holdingOrders(tx)) held.hold(h.needs);
  return held;
}

FirstComeStock heldAheadOf(Tx& tx, std::int64_t id, const std::string& date) {
  FirstComeStock held;
  for (const HoldingOrder& other : holdingOrders(tx)) {
    if (other.order.id == id) continue;
    if (!isAhead(other.order.orderDate, other.order.id, date, id)) break;
    held.hold(other.needs);
  }
  return held;
}

std::vector<std::string> activeOrdersNeeding(Tx& tx, std::int64_t materialId) {
  std::vector<std::string> numbers;
  for (const store::OrderMention& o : store::mentions(tx)) {
    if (isActiveStatus(o.orderStatus) && needsOf(o.materialsJson).contains(materialId)) {
      numbers.push_back(o.orderNumber);
    }
  }
  return numbers;
}

void changeMaterialLines(Tx& tx, std::int64_t id, const std::function<std::string(const std::string&)>& change) {
  if (auto order = store::find(tx, id)) store::setMaterialsJson(tx, id, change(order->materialsJson));
}

OrderChange changeOf(std::int64_t orderId, std::string orderNumber, std::string status, std::string action,
                     std::string detail, const http::SignedInUser& user, std::string at) {
  return {.orderId = orderId,
          .orderNumber = std::move(orderNumber),
          .status = std::move(status),
          .action = std::move(action),
          .detail = std::move(detail),
          .username = user.username,
          .userRole = user.role,
          .at = std::move(at)};
}

void recordChange(Tx& tx, const OrderChange& change) { addHistory(tx, change, std::nullopt); }

void changeStatus(Tx& tx, const OrderChange& change, std::string_view to) {
  addHistory(tx, change, std::string(to));
  store::updateStatus(tx, change.orderId, to);
}

}  // namespace korvant::orders
