#include "orders/reservations.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "http/responses.h"
#include "orders/orders_store.h"
#include "orders/workflow_rules.h"
#include "store/kept_rows.h"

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

using Needs = std::map<std::int64_t, double>;

Needs parsedNeeds(std::string_view materialsJson) {
  Needs needs;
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
// it; a text's needs never change, so they are kept by the text (looked up
// by a view of it, so the walk of the line copies no text). The few thousand
// texts of a plant's active orders fit; past the bound the memo starts again.
constexpr std::size_t kRememberedTexts = 50'000;

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

std::mutex needsMutex;
std::unordered_map<std::string, std::shared_ptr<const Needs>, TextHash, std::equal_to<>> rememberedNeeds;

std::shared_ptr<const Needs> rememberedNeedsOf(std::string_view materialsJson) {
  {
    std::lock_guard lock(needsMutex);
    auto found = rememberedNeeds.find(materialsJson);
    if (found != rememberedNeeds.end()) return found->second;
  }
  auto needs = std::make_shared<const Needs>(parsedNeeds(materialsJson));
  std::lock_guard lock(needsMutex);
  if (rememberedNeeds.size() >= kRememberedTexts) rememberedNeeds.clear();
  rememberedNeeds.emplace(std::string(materialsJson), needs);
  return needs;
}

}  // namespace

std::map<std::int64_t, double> needsOf(const std::string& materialsJson) { return *rememberedNeedsOf(materialsJson); }

namespace {

// The line of holding orders as the writer keeps it from one write to the
// next. Every send to the print plan, shortage analysis and cover from stock
// walks the line, and reading thousands of orders for each of them was most
// of what the writer did under a plant's load: the line is read whole once,
// then only the orders the change log names are read again.
struct Held : ReservingOrder {
  std::shared_ptr<const Needs> needs;
};
// First-come, as the tables are read: creation time, then id.
using HoldingLine = korvant::store::KeptRows<Held, std::pair<std::string, std::int64_t>>;

std::vector<Held> holding(std::vector<ReservingOrder> orders) {
  std::vector<Held> held;
  for (ReservingOrder& order : orders) {
    if (!isActiveStatus(order.orderStatus)) continue;
    auto needs = rememberedNeedsOf(order.materialsJson);
    held.push_back({std::move(order), std::move(needs)});
  }
  return held;
}

const HoldingLine::Rows& keptLine(Tx& tx, HoldingLine& line) {
  return line.upToDate([&](std::int64_t since) { return store::changes(tx, since); },
                       [&](const auto& ids) { return holding(store::uncancelledReservations(tx, ids)); },
                       [&] { return holding(store::uncancelledReservations(tx)); },
                       [](const Held& o) { return std::pair(o.orderDate, o.id); });
}

}  // namespace

void walkHoldingOrders(Tx& tx, const std::function<bool(const store::PlaceInLine&, const Needs&)>& each) {
  // Only the writer keeps the line: a read's snapshot may be older than it.
  if (HoldingLine* line = tx.writerMemo<HoldingLine>()) {
    for (const auto& [place, o] : keptLine(tx, *line)) {
      if (!each({o.id, o.orderNumber, o.orderName, o.clientName, o.orderStatus, o.orderDate, o.materialsJson},
                *o.needs)) {
        return;
      }
    }
    return;
  }
  store::walkUncancelledReservations(tx, [&](const store::PlaceInLine& order) {
    return !isActiveStatus(order.orderStatus) || each(order, *rememberedNeedsOf(order.materialsJson));
  });
}

std::vector<HoldingOrder> holdingOrders(Tx& tx) {
  std::vector<HoldingOrder> holding;
  walkHoldingOrders(tx, [&](const store::PlaceInLine& o, const Needs& needs) {
    holding.push_back({{o.id, std::string(o.orderNumber), std::string(o.orderName), std::string(o.clientName),
                        std::string(o.orderStatus), std::string(o.orderDate), std::string(o.materialsJson)},
                       needs});
    return true;
  });
  return holding;
}

bool isAhead(std::string_view aDate, std::int64_t aId, std::string_view bDate, std::int64_t bId) {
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
  walkHoldingOrders(tx, [&](const store::PlaceInLine&, const Needs& needs) {
    held.hold(needs);
    return true;
  });
  return held;
}

FirstComeStock heldAheadOf(Tx& tx, std::int64_t id, const std::string& date) {
  FirstComeStock held;
  if (HoldingLine* line = tx.writerMemo<HoldingLine>()) {
    // The kept line is first-come already: the orders ahead stand before this one's place.
    const HoldingLine::Rows& kept = keptLine(tx, *line);
    for (auto at = kept.begin(), place = kept.lower_bound({date, id}); at != place; ++at) held.hold(*at->second.needs);
    return held;
  }
  walkHoldingOrders(tx, [&](const store::PlaceInLine& other, const Needs& needs) {
    if (other.id == id) return true;
    if (!isAhead(other.orderDate, other.id, date, id)) return false;
    held.hold(needs);
    return true;
  });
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
