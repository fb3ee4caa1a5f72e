/*
 * Tops up a database with made-up active orders and purchase requests. Both fill functions count
 * what is already there and insert only the shortfall, inside the caller's transaction. Each value
 * is worked out from the running number `n`, not drawn at random, so a later run carries on the
 * same pattern. Without materials neither inserts anything. Requests link to orders already
 * stored, so orders should be filled first.
 */
#include "bench/procurement_fill.h"

#include <string>
#include <vector>

#include "http/body_fields.h"
#include "orders/orders_service.h"
#include "orders/orders_store.h"
#include "orders/workflow_rules.h"
#include "procurement/procurement_store.h"

namespace korvant::bench {

namespace {

using http::Json;
using korvant::store::Tx;

struct MaterialRow {
  std::int64_t id;
  std::string name;
  std::string unit;
};

// The order by id keeps the picks by index repeatable between runs.
std::vector<MaterialRow> materials(Tx& tx) {
  std::vector<MaterialRow> all;
  auto q = tx.query("SELECT id, name, ifnull(unit, '') FROM materials ORDER BY id");
  while (q.next()) all.push_back({q.int64(0), q.text(1), q.text(2)});
  return all;
}

std::int64_t activeOrders(Tx& tx) {
  std::int64_t active = 0;
  orders::store::walkUncancelledReservations(tx, [&](const orders::store::PlaceInLine& o) {
    active += orders::isActiveStatus(o.orderStatus);
    return true;
  });
  return active;
}

// The length must match `n % 6` in fillActiveOrders: a shorter table would be read past its end,
// and added entries would go unused. The two tables below are tied to `% 5` in the same way.
const std::string_view kActive[] = {
    orders::status::kNew,       orders::status::kApproved, orders::status::kWaitingForMaterials,
    orders::status::kPrintPlan, orders::status::kPrinting, ""};
const std::string_view kRequestStatuses[] = {procurement::kNewRequestStatus, procurement::kOrderedStatus,
                                             procurement::kInProgressStatus, procurement::kReceivedStatus,
                                             procurement::kSubstitutedStatus};
const char* const kCustomers[] = {"ТОВ «Смачна полиця»", "ПП «Медова пасіка»", "ТОВ «Чиста оселя»", "ТОВ «Зелений лан»",
                                  "ТОВ «Пекарня Колосок»"};

}  // namespace

void fillActiveOrders(Tx& tx, int wanted, int lines) {
  std::vector<MaterialRow> all = materials(tx);
  if (all.empty()) return;
  constexpr std::int64_t kStart = 1'772'323'200;  // 2026-03-01T00:00:00Z
  // With 40 active orders and 100 wanted, `n` runs from 40 to 99. The count is not taken again, so
  // every status used here has to count as active.
  for (auto n = activeOrders(tx); n < wanted; ++n) {
    orders::Order o;
    o.orderDate = korvant::store::isoDateTime(kStart + n * 600);
    o.clientName = kCustomers[n % 5];
    o.orderName = "Етикетка під навантаженням " + std::to_string(n);
    o.quantity = 10000;
    o.finalPrice = 5000;
    o.orderStatus = kActive[n % 6];
    Json needs = Json::array();
    for (int j = 0; j < lines; ++j) {
      // A stride prime to any likely material count spreads the lines evenly.
      const MaterialRow& m = all[static_cast<std::size_t>((n * lines + j) * 7919 % std::ssize(all))];
      needs.push_back({{"MaterialId", m.id},
                       {"MaterialName", m.name},
                       {"CalculatedQuantity", 50 + (n * 31 + j * 17) % 300},
                       {"Unit", m.unit}});
    }
    o.materialsJson = needs.dump();
    o.orderNumber = orders::orderNumber(2026, orders::store::nextSequence(tx, 2026));
    orders::store::insert(tx, o);
  }
}

void fillRequests(Tx& tx, int wanted) {
  std::vector<MaterialRow> all = materials(tx);
  std::vector<orders::Order> placed = orders::store::list(tx);
  if (all.empty()) return;
  std::int64_t have = static_cast<std::int64_t>(procurement::store::list(tx).size());
  for (std::int64_t n = have; n < wanted; ++n) {
    const MaterialRow& m = all[static_cast<std::size_t>(n * 31 % std::ssize(all))];
    procurement::PurchaseRequest r;
    r.createdAt = korvant::store::isoDateTime(1'780'000'000 + n * 300);
    // Even numbers get an order. Halving `n` walks the orders one by one (0, 2, 4 give 0, 1, 2);
    // using `n` itself would skip every second order when their count is even.
    if (n % 2 == 0 && !placed.empty()) {
      const orders::Order& o = placed[static_cast<std::size_t>(n / 2 % std::ssize(placed))];
      r.orderId = o.id;
      r.orderNumber = o.orderNumber;
      r.clientName = o.clientName;
      r.orderName = o.orderName;
    }
    r.materialId = m.id;
    r.materialName = m.name;
    r.requiredQuantity = 10 + n % 500;
    r.unit = m.unit;
    // As 5 and 2 share no factor, every ten requests cover each status both with and without an
    // order, once orders exist.
    r.status = kRequestStatuses[n % 5];
    r.notes = n % 3 == 0 ? "Потрібно терміново" : "";
    procurement::store::insert(tx, r);
  }
}

}  // namespace korvant::bench
