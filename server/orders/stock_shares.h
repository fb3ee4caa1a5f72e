#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "orders/orders_store.h"

// How active orders share stock: first-come, by creation time then id. The
// print-plan check, the shortage analysis and the cover from stock all read
// free stock through here, so they agree on who is short.
namespace korvant::orders {

// Stock figures are kept to the gram or the square centimetre; a smaller
// difference is rounding, not a shortage.
inline constexpr double kStockTolerance = 1e-6;

// An order that holds its material lines: active, reservation not cancelled.
struct HoldingOrder {
  store::ReservingOrder order;
  std::map<std::int64_t, double> needs;  // per material, as `needsOf` sums them
};

// The holding orders, first-come.
std::vector<HoldingOrder> holdingOrders(korvant::store::Tx& tx);

// Whether order `a` was created before order `b` (creation time, then id).
bool isAhead(const std::string& aDate, std::int64_t aId, const std::string& bDate, std::int64_t bId);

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

// Whether `free` stock covers `need`, to the tolerance.
inline bool covers(double free, double need) { return need <= free + kStockTolerance; }

}  // namespace korvant::orders
