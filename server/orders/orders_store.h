#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orders/order_records.h"
#include "store/database.h"
#include "store/form_references.h"
#include "store/list_revisions.h"

// SQL of the calculated orders.
namespace korvant::orders::store {

using korvant::store::Tx;

// Moves the year's counter on and answers the new value (1 for a new year).
std::int64_t nextSequence(Tx& tx, int year);
// Stores every field but `id`; answers the new id.
std::int64_t insert(Tx& tx, const Order& order);
std::optional<Order> find(Tx& tx, std::int64_t id);
// Newest first, without their calculator snapshots.
std::vector<Order> list(Tx& tx);
// The orders of `ids` that exist, as list() reads them.
std::vector<Order> listed(Tx& tx, const std::vector<std::int64_t>& ids);
// The orders changed after change log position `since` (see listChanges).
korvant::store::ListChanges changes(Tx& tx, std::int64_t since);
std::int64_t count(Tx& tx);
// The unit of a material: nullopt when there is no such material, an empty
// text when it has none.
std::optional<std::string> materialUnit(Tx& tx, std::int64_t materialId);
std::int64_t revision(Tx& tx);

// False when there is no such order.
bool updateStatus(Tx& tx, std::int64_t id, std::string_view status);
bool setTechApproved(Tx& tx, std::int64_t id);
bool setFinApproved(Tx& tx, std::int64_t id);
bool setMaterialsJson(Tx& tx, std::int64_t id, std::string_view materialsJson);
bool remove(Tx& tx, std::int64_t id);
bool cancelReservation(Tx& tx, std::int64_t id);

// The stored mockup (a data URL), or none.
std::optional<std::string> mockup(Tx& tx, std::int64_t id);
void setMockup(Tx& tx, std::int64_t id, std::string_view dataUrl);

// Orders whose reservation has not been cancelled, first-come: by creation
// time, then by id, as views that hold for the call only (the line is walked
// by every send to the print plan, shortage analysis and cover from stock,
// and copying thousands of orders was most of their time). Whether each is
// still active is the caller's rule. `each` returns false to stop the walk.
struct PlaceInLine {
  std::int64_t id = 0;
  std::string_view orderNumber;
  std::string_view orderName;
  std::string_view clientName;
  std::string_view orderStatus;
  std::string_view orderDate;
  std::string_view materialsJson;
};
void walkUncancelledReservations(Tx& tx, const std::function<bool(const PlaceInLine&)>& each);
// The same orders as copies, first-come.
std::vector<ReservingOrder> uncancelledReservations(Tx& tx);
// Those among `ids`, in the order of `ids`.
std::vector<ReservingOrder> uncancelledReservations(Tx& tx, const std::vector<std::int64_t>& ids);

// What other records' removal checks read of every order: its number,
// status, customer and material lines, by id.
struct OrderMention {
  std::string orderNumber;
  std::string orderStatus;
  std::string clientName;
  std::string materialsJson;
};
std::vector<OrderMention> mentions(Tx& tx);

struct MaterialStock {
  std::string name;
  std::string unit;
  double quantity = 0;  // never received counts as 0
};
std::optional<MaterialStock> materialStock(Tx& tx, std::int64_t materialId);

// One line of the order history.
struct HistoryEntry {
  std::int64_t orderId = 0;
  std::string orderNumber;
  std::string action;  // "status", "approve", "send-to-production", "cancel-reserve", "delete"
  std::optional<std::string> oldStatus;
  std::optional<std::string> newStatus;
  std::string detail;
  std::string username;
  std::string userRole;
  std::string at;
};
void addHistory(Tx& tx, const HistoryEntry& entry);
// Oldest first.
std::vector<HistoryEntry> history(Tx& tx, std::int64_t orderId);

}  // namespace korvant::orders::store
