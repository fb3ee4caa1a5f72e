/*
 * Works backwards from the stock each seeded material already holds to a history that could have
 * led to it. Operations for all materials are planned in memory with sizes as shares of the
 * balance, sorted by date and inserted. Only then is each material's history read back, replayed
 * and written over its seeded balance and average price, so the inserts must be complete before
 * the second loop runs.
 */
#include "seed/demo_stock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "stock/booking.h"
#include "stock/stock_store.h"
#include "text/numbers.h"

namespace korvant::seed {

namespace {

using korvant::store::Tx;
using stock::HistoryEntry;

constexpr const char* kStorekeeper = "Павлюк Галина Іванівна";

struct Held {
  std::int64_t id;
  double quantity;
  double averagePrice;
  double lastPrice;
  std::optional<std::int64_t> supplierId;
};

std::vector<Held> stockedMaterials(Tx& tx) {
  std::vector<Held> all;
  auto q = tx.query(
      "SELECT id, quantity, coalesce(average_price, price_per_unit), price_per_unit, supplier_id FROM materials "
      "WHERE quantity > 0 ORDER BY id");
  while (q.next()) {
    all.push_back(
        {q.int64(0), q.real(1), q.real(2), q.real(3), q.isNull(4) ? std::nullopt : std::optional(q.int64(4))});
  }
  return all;
}

// "2026-01-12T09:30:00Z": a working morning `day` days into the year.
std::string dayOfYear(int day, int minute) {
  // A 365-day calendar with no stop after December, so `day` must be 1 to 365. With day 40 and
  // minute 90, January takes 31 and leaves 9: 2026-02-09T09:30:00Z.
  static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (day > kMonthDays[month]) day -= kMonthDays[month++];
  char text[32];
  std::snprintf(text, sizeof text, "2026-%02d-%02dT%02d:%02d:00Z", month + 1, day, 8 + minute / 60, minute % 60);
  return text;
}

}  // namespace

void addStockDemo(Tx& tx) {
  struct Dated {
    int day;
    HistoryEntry entry;
  };
  std::vector<Dated> planned;
  std::vector<Held> materials = stockedMaterials(tx);
  for (std::size_t i = 0; i < materials.size(); ++i) {
    const Held& m = materials[i];
    auto material = stock::store::material(tx, m.id);
    // Shifts a material's whole history by 0 to 8 days, so that neighbouring materials are not
    // booked on the same dates.
    int offset = static_cast<int>(i % 9);
    // Two receipts a little under the average price, two write-offs for
    // orders, and the last receipt at today's price making up the balance.
    const struct {
      int day;
      const char* type;
      double share;
      double price;
    } steps[] = {{12, "IN", 0.8, m.averagePrice * 0.98},
                 {40, "OUT", 0.5, 0},
                 {75, "IN", 0.9, m.averagePrice * 1.01},
                 {110, "OUT", 0.4, 0},
                 {150, "IN", 0, m.lastPrice}};
    // For 100 units the balance runs 80, 30, 120, 80, and the last receipt brings the remaining
    // 20. It has to stay above zero throughout, or the replay below would give no balance.
    double balance = 0;
    int invoice = 0;
    for (const auto& step : steps) {
      bool receipt = std::string_view(step.type) == stock::operation::kReceipt;
      // A share of 0 marks the closing receipt, which takes the difference to the seeded quantity
      // and so absorbs the rounding of the earlier steps.
      double quantity = step.share > 0 ? text::rounded(m.quantity * step.share) : text::rounded(m.quantity - balance);
      if (quantity <= 0) continue;
      balance += receipt ? quantity : -quantity;
      HistoryEntry e;
      e.operationType = step.type;
      e.materialId = m.id;
      e.materialName = material->name;
      e.quantity = quantity;
      e.unit = material->unit;
      e.price = receipt ? text::rounded(step.price, 2) : 0;
      e.width = receipt ? material->width : 0;
      e.manager = kStorekeeper;
      if (receipt) {
        e.supplierId = m.supplierId;
        if (m.supplierId) e.supplierName = stock::store::supplierName(tx, *m.supplierId);
        e.invoiceNumber = "ПН-" + std::to_string(100 + m.id * 10 + ++invoice);
        e.invoiceDate = dayOfYear(step.day + offset, 0).substr(0, 10) + "T00:00:00.000Z";
        e.comment = "";
      } else {
        e.invoiceDate = dayOfYear(step.day + offset, 0).substr(0, 10) + "T00:00:00.000Z";
        e.comment = "Списано у виробництво";
      }
      e.operationDate = dayOfYear(step.day + offset, static_cast<int>(m.id % 240));
      planned.push_back({step.day + offset, std::move(e)});
    }
  }
  // Booked in the order they happened, so the journal reads newest first.
  std::stable_sort(planned.begin(), planned.end(),
                   [](const Dated& a, const Dated& b) { return a.entry.operationDate < b.entry.operationDate; });
  for (const Dated& d : planned) stock::store::insert(tx, d.entry);
  // Receipts are priced around the old average, so the replayed one can differ: 100 units at 10
  // with a last price of 11 come out at 10.22.
  for (const Held& m : materials) {
    std::vector<stock::Movement> movements;
    std::vector<HistoryEntry> entries = stock::store::inBookingOrder(tx, m.id);
    for (const HistoryEntry& e : entries) movements.push_back({e.operationType, e.quantity, e.price});
    auto balance = stock::replay(movements);
    if (balance) stock::store::setBalance(tx, m.id, balance->quantity, balance->averagePrice);
  }
}

}  // namespace korvant::seed
