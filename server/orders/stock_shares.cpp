/*
 * Lists the active orders that still hold material, first-come, and adds up what they take. A
 * caller walking that list asks freeFor for an order before passing its needs to hold, or the
 * order would compete with itself.
 */
#include "orders/stock_shares.h"

#include <algorithm>

#include "orders/order_workflow.h"
#include "orders/workflow_rules.h"

namespace korvant::orders {

std::vector<HoldingOrder> holdingOrders(korvant::store::Tx& tx) {
  std::vector<HoldingOrder> holding;
  for (store::ReservingOrder& order : store::uncancelledReservations(tx)) {
    if (!isActiveStatus(order.orderStatus)) continue;
    // Read before the order is moved into the list, which would empty its text.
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

// With 12 held of a stock of 10 this answers 0, not -2.
double FirstComeStock::freeFor(std::int64_t materialId, double stock) const {
  return std::max(0.0, stock - held(materialId));
}

}  // namespace korvant::orders
