/*
 * Gives one stored order in each of four statuses a purchase request for part of a material it
 * needs, then adds one request tied to no order for a foil below its minimum. It reads the orders
 * back from the store, so they and their materials must already be there.
 */
#include "seed/demo_procurement.h"

#include <cmath>
#include <map>
#include <string>

#include "http/body_fields.h"
#include "orders/orders_store.h"
#include "orders/reservations.h"
#include "orders/workflow_rules.h"
#include "procurement/procurement_store.h"

namespace korvant::seed {

namespace {

using korvant::store::Tx;
namespace status = orders::status;

struct Planned {
  std::string_view orderStatus;
  std::string_view requestStatus;
  double share;  // of the order's first line
  const char* note;
};

}  // namespace

void addProcurementDemo(Tx& tx) {
  const Planned planned[] = {
      {status::kNew, procurement::kOrderedStatus, 0.4, "Рахунок постачальника очікується"},
      {status::kApproved, procurement::kInProgressStatus, 0.5, "Постачальник підтвердив відвантаження"},
      {status::kPrintPlan, procurement::kReceivedStatus, 0.3, "Покрито зі складу"},
      {status::kPrinting, procurement::kSubstitutedStatus, 0.25, "Замінено ширшим рулоном того ж матеріалу"},
  };
  // Holds the statuses still waiting for an order. The pointers lead into planned, which outlives
  // the map.
  std::map<std::string_view, const Planned*> byStatus;
  for (const Planned& p : planned) byStatus.emplace(p.orderStatus, &p);

  for (const orders::Order& order : orders::store::list(tx)) {
    auto found = byStatus.find(order.orderStatus);
    if (found == byStatus.end()) continue;
    const Planned& p = *found->second;
    // Each status is used once, so when two orders are new only the first one listed gets a
    // request. The entry goes before the checks below; an order that fails them is not replaced by
    // a later one. p stays valid because it refers to planned, not to the map.
    byStatus.erase(found);
    auto needs = orders::needsOf(order.materialsJson);
    if (needs.empty()) continue;
    auto [materialId, need] = *needs.begin();
    auto stock = orders::store::materialStock(tx, materialId);
    if (!stock) continue;
    procurement::PurchaseRequest request;
    request.createdAt = order.orderDate;
    request.orderId = order.id;
    request.orderNumber = order.orderNumber;
    request.clientName = order.clientName;
    request.orderName = order.orderName;
    request.materialId = materialId;
    request.materialName = stock->name;
    // Whole units: a need of 880 at a share of 0.25 gives 220. A need below 2 at that share would
    // round to 0, so the material has to be one used in larger amounts.
    request.requiredQuantity = std::round(need * p.share);
    request.unit = stock->unit;
    request.status = p.requestStatus;
    request.notes = p.note;
    procurement::store::insert(tx, request);
  }

  // A foil never received, below its minimum: a request without an order.
  auto q = tx.query(
      "SELECT id, name, ifnull(unit, ''), min_quantity - ifnull(quantity, 0) FROM materials "
      "WHERE category = 'Фольга для тиснення' AND ifnull(quantity, 0) < min_quantity ORDER BY id LIMIT 1");
  // A quantity that is null counts as 0, so a foil never received with a minimum of 100 asks for
  // 100. A null minimum fails the comparison and is passed over. With no match, no request is
  // made.
  if (q.next()) {
    procurement::PurchaseRequest request;
    request.createdAt = "2026-12-12T10:00:00Z";
    request.materialId = q.int64(0);
    request.materialName = q.text(1);
    request.unit = q.text(2);
    request.requiredQuantity = q.real(3);
    request.notes = "Залишок нижче мінімуму";
    procurement::store::insert(tx, request);
  }
}

}  // namespace korvant::seed
