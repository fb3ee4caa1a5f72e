#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "http/request_context.h"
#include "orders/order_records.h"
#include "orders/orders_store.h"
#include "store/database.h"

// What an order holds and how its status moves, for every module that asks:
// an order's material needs, how the active orders share stock (first-come,
// by creation time then id), and the one way a status changes, which always
// keeps its line in the order history. The print-plan check, the shortage
// analysis, cover from stock, substitution and the removals of materials all
// read and write orders through here, so they agree on who is short.
namespace korvant::orders {

// Stock figures are kept to the gram or the square centimetre; a smaller
// difference is rounding, not a shortage.
inline constexpr double kStockTolerance = 1e-6;

// The quantity of each material an order's lines need, summed per material;
// lines without a material (id 0) and text that is not a list of lines add
// nothing.
std::map<std::int64_t, double> needsOf(const std::string& materialsJson);

// An order that holds its material lines: active, reservation not cancelled.
struct HoldingOrder {
  ReservingOrder order;
  std::map<std::int64_t, double> needs;  // per material, as `needsOf` sums them
};

// The holding orders, first-come.
std::vector<HoldingOrder> holdingOrders(korvant::store::Tx& tx);

// The same orders without copies: each as views that hold for the call only,
// with its needs. `each` returns false to stop the walk.
void walkHoldingOrders(
    korvant::store::Tx& tx,
    const std::function<bool(const store::PlaceInLine&, const std::map<std::int64_t, double>&)>& each);

// Whether order `a` was created before order `b` (creation time, then id).
bool isAhead(std::string_view aDate, std::int64_t aId, std::string_view bDate, std::int64_t bId);

// Walks the line of orders: what the orders already passed hold of each
// material, and so what is left for the next one.
class FirstComeStock {
 public:
  // The next order in line takes its needs.
  void hold(const std::map<std::int64_t, double>& needs);
  // What the orders passed hold of a material.
  double held(std::int64_t materialId) const;
  // The free stock the next order may take: `stock` minus what is held, never below 0.
  double freeFor(std::int64_t materialId, double stock) const;

 private:
  std::unordered_map<std::int64_t, double> held_;
};

// What every holding order holds.
FirstComeStock heldByAll(korvant::store::Tx& tx);

// What the holding orders ahead of order `id` (created at `date`) hold.
FirstComeStock heldAheadOf(korvant::store::Tx& tx, std::int64_t id, const std::string& date);

// Whether `free` stock covers `need`, to the tolerance.
inline bool covers(double free, double need) { return need <= free + kStockTolerance; }

// Numbers of the active orders with a line on the material, whether their
// reservation stands or was released.
std::vector<std::string> activeOrdersNeeding(korvant::store::Tx& tx, std::int64_t materialId);

// Rewrites the material lines of order `id` with `change` (the stored lines
// in, the new lines out); an unknown order is left alone.
void changeMaterialLines(korvant::store::Tx& tx, std::int64_t id,
                         const std::function<std::string(const std::string&)>& change);

// A line of an order's history: what was done to the order, by whom and when.
struct OrderChange {
  std::int64_t orderId = 0;
  std::string orderNumber;
  std::string status;  // the order's status before the change, as stored
  std::string action;  // "status", "approve", "send-to-production", "cancel-reserve", "delete"
  std::string detail;
  std::string username;
  std::string userRole;
  std::string at;
};

// The change `action` of `user` at `at` to an order now in `status`.
OrderChange changeOf(std::int64_t orderId, std::string orderNumber, std::string status, std::string action,
                     std::string detail, const http::SignedInUser& user, std::string at);

// Keeps the line of a change that leaves the status as it is.
void recordChange(korvant::store::Tx& tx, const OrderChange& change);

// The one way an order's status changes: keeps the change's line with `to`
// as the new status and stores it, in the caller's transaction. Keeping an
// order that becomes "Виконаний" as a repeat order is OrderWorkflow's.
void changeStatus(korvant::store::Tx& tx, const OrderChange& change, std::string_view to);

}  // namespace korvant::orders
