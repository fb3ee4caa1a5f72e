/*
 * Runs the SQL for calculated orders, their history, the yearly number counter and two material
 * lookups, in the transaction the caller passes in. Full order rows are read through one column
 * list and one row reader, which agree by position only. The list reads put NULL in place of the
 * snapshot, so the same reader serves them too. The reservation reads select fewer columns and
 * leave it to the caller to judge by status which orders still count.
 */
#include "orders/orders_store.h"

#include "store/list_revisions.h"

namespace korvant::orders::store {

namespace {

using korvant::store::Query;

// readRow reads these by position, from id at 0 to calculator_snapshot at 18, so a column added in
// the middle shifts each index after it. The snapshot has to stay last, because listColumns()
// replaces everything from its name to the end of the text.
constexpr const char* kColumns =
    "id, order_number, order_date, client_name, order_name, quantity, final_price, order_status, "
    "order_details_text, manager, desired_ship_date, estimated_print_meters, print_machine, is_prepress_approved, "
    "is_tech_approved, is_fin_approved, materials_json, reservation_cancelled, calculator_snapshot";

Order readRow(const Query& q) {
  Order o;
  o.id = q.int64(0);
  o.orderNumber = q.text(1);
  o.orderDate = q.text(2);
  o.clientName = q.text(3);
  o.orderName = q.text(4);
  o.quantity = q.int64(5);
  o.finalPrice = q.real(6);
  o.orderStatus = q.text(7);
  o.orderDetailsText = q.text(8);
  o.manager = q.text(9);
  o.desiredShipDate = q.optionalText(10);
  // On NULL the field keeps the value a fresh Order has, so a missing estimate is not read as a
  // number.
  if (!q.isNull(11)) o.estimatedPrintMeters = q.real(11);
  o.printMachine = q.optionalText(12);
  o.isPrepressApproved = q.int64(13) != 0;
  o.isTechApproved = q.int64(14) != 0;
  o.isFinApproved = q.int64(15) != 0;
  o.materialsJson = q.text(16);
  o.reservationCancelled = q.int64(17) != 0;
  o.calculatorSnapshot = q.optionalText(18);
  return o;
}

}  // namespace

// Inserting and counting on are one statement, so no separate read of the counter is needed. The
// first call for a year inserts 1; the second conflicts on the year and answers 2. RETURNING gives
// a row in both cases.
std::int64_t nextSequence(Tx& tx, int year) {
  Query q = tx.query(
      "INSERT INTO order_number_sequences (year, last) VALUES (?1, 1) "
      "ON CONFLICT (year) DO UPDATE SET last = last + 1 RETURNING last",
      year);
  q.next();
  return q.int64(0);
}

// The placeholders follow the order of the column list, so a new column needs its name, its number
// and its argument in the same place. The mockup is not written here; setMockup stores it.
std::int64_t insert(Tx& tx, const Order& o) {
  tx.exec(
      "INSERT INTO calculated_orders (order_number, order_date, client_name, order_name, quantity, final_price, "
      "order_status, order_details_text, manager, desired_ship_date, estimated_print_meters, print_machine, "
      "is_prepress_approved, is_tech_approved, is_fin_approved, materials_json, reservation_cancelled, "
      "calculator_snapshot) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18)",
      o.orderNumber, o.orderDate, o.clientName, o.orderName, o.quantity, o.finalPrice, o.orderStatus,
      o.orderDetailsText, o.manager, o.desiredShipDate, o.estimatedPrintMeters, o.printMachine,
      int{o.isPrepressApproved}, int{o.isTechApproved}, int{o.isFinApproved}, o.materialsJson,
      int{o.reservationCancelled}, o.calculatorSnapshot);
  // Has to follow the insert directly, since another insert in between would change the answer.
  return tx.lastInsertId();
}

std::optional<Order> find(Tx& tx, std::int64_t id) {
  Query q = tx.query(std::string("SELECT ") + kColumns + " FROM calculated_orders WHERE id = ?1", id);
  if (!q.next()) return std::nullopt;
  return readRow(q);
}

// The list serves no calculator snapshot (the one order read by id does),
// and a snapshot is often larger than the rest of its row.
const std::string& listColumns() {
  static const std::string columns = [] {
    std::string all = kColumns;
    // Putting NULL there, rather than dropping the column, keeps 19 columns, so index 18 in
    // readRow still exists and reads as no snapshot.
    return all.replace(all.rfind("calculator_snapshot"), std::string::npos, "NULL");
  }();
  return columns;
}

std::vector<Order> list(Tx& tx) {
  std::vector<Order> orders;
  Query q = tx.query("SELECT " + listColumns() + " FROM calculated_orders ORDER BY id DESC");
  while (q.next()) orders.push_back(readRow(q));
  return orders;
}

// Uses the columns and reader of list(), so an order read again by id has the same shape as in the
// full list.
std::vector<Order> listed(Tx& tx, const std::vector<std::int64_t>& ids) {
  static const std::string sql = "SELECT " + listColumns() + " FROM calculated_orders WHERE id = ?1";
  return korvant::store::rowsByIds(tx, sql, ids, readRow);
}

korvant::store::ListChanges changes(Tx& tx, std::int64_t since) {
  return korvant::store::listChanges(tx, "calculated_orders", since);
}

std::int64_t count(Tx& tx) {
  Query q = tx.query("SELECT count(*) FROM calculated_orders");
  // An aggregate without GROUP BY gives exactly one row, 0 for an empty table, so the result needs
  // no check.
  q.next();
  return q.int64(0);
}

std::optional<std::string> materialUnit(Tx& tx, std::int64_t materialId) {
  Query q = tx.query("SELECT unit FROM materials WHERE id = ?1", materialId);
  if (!q.next()) return std::nullopt;
  return q.text(0);
}

std::int64_t revision(Tx& tx) { return korvant::store::listRevision(tx, "calculated_orders"); }

// Writes the status alone. changeStatus adds the history line before calling this, so a direct
// call would leave the change out of the history.
bool updateStatus(Tx& tx, std::int64_t id, std::string_view status) {
  return tx.exec("UPDATE calculated_orders SET order_status = ?2 WHERE id = ?1", id, status) > 0;
}

bool setTechApproved(Tx& tx, std::int64_t id) {
  return tx.exec("UPDATE calculated_orders SET is_tech_approved = 1 WHERE id = ?1", id) > 0;
}

bool setFinApproved(Tx& tx, std::int64_t id) {
  return tx.exec("UPDATE calculated_orders SET is_fin_approved = 1 WHERE id = ?1", id) > 0;
}

// Replaces the whole text; changeMaterialLines reads the old lines and writes the new ones in one
// transaction.
bool setMaterialsJson(Tx& tx, std::int64_t id, std::string_view materialsJson) {
  return tx.exec("UPDATE calculated_orders SET materials_json = ?2 WHERE id = ?1", id, materialsJson) > 0;
}

// The material lines stay in the row; the flag alone takes the order out of the reservation reads
// below.
bool cancelReservation(Tx& tx, std::int64_t id) {
  return tx.exec("UPDATE calculated_orders SET reservation_cancelled = 1 WHERE id = ?1", id) > 0;
}

bool remove(Tx& tx, std::int64_t id) { return tx.exec("DELETE FROM calculated_orders WHERE id = ?1", id) > 0; }

// An unknown order and an order without a mockup both answer nullopt.
std::optional<std::string> mockup(Tx& tx, std::int64_t id) {
  Query q = tx.query("SELECT mockup FROM calculated_orders WHERE id = ?1", id);
  if (!q.next()) return std::nullopt;
  return q.optionalText(0);
}

void setMockup(Tx& tx, std::int64_t id, std::string_view dataUrl) {
  tx.exec("UPDATE calculated_orders SET mockup = ?2 WHERE id = ?1", id, dataUrl);
}

void walkUncancelledReservations(Tx& tx, const std::function<bool(const PlaceInLine&)>& each) {
  // The sort is part of the contract: heldAheadOf stops at the first order that is not ahead, so
  // another order here would make it miss holdings.
  Query q = tx.query(
      "SELECT id, order_number, order_name, client_name, order_status, order_date, materials_json "
      "FROM calculated_orders WHERE reservation_cancelled = 0 ORDER BY order_date, id");
  while (q.next()) {
    // The views point into the query's current row, so `each` must copy whatever it keeps before
    // the next step.
    PlaceInLine order{q.int64(0),    q.textView(1), q.textView(2), q.textView(3),
                      q.textView(4), q.textView(5), q.textView(6)};
    if (!each(order)) return;
  }
}

std::vector<ReservingOrder> uncancelledReservations(Tx& tx) {
  std::vector<ReservingOrder> orders;
  walkUncancelledReservations(tx, [&](const PlaceInLine& o) {
    orders.push_back({o.id, std::string(o.orderNumber), std::string(o.orderName), std::string(o.clientName),
                      std::string(o.orderStatus), std::string(o.orderDate), std::string(o.materialsJson)});
    return true;
  });
  return orders;
}

// An id whose reservation was cancelled gives no row, so a caller refreshing by id can tell that
// the order no longer holds anything.
std::vector<ReservingOrder> uncancelledReservations(Tx& tx, const std::vector<std::int64_t>& ids) {
  static const std::string sql =
      "SELECT id, order_number, order_name, client_name, order_status, order_date, materials_json "
      "FROM calculated_orders WHERE id = ?1 AND reservation_cancelled = 0";
  return korvant::store::rowsByIds(tx, sql, ids, [](const Query& q) {
    return ReservingOrder{q.int64(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), q.text(6)};
  });
}

// Applies no filter; activeOrdersNeeding picks the active orders itself and also counts those with
// a released reservation.
std::vector<OrderMention> mentions(Tx& tx) {
  std::vector<OrderMention> all;
  Query q =
      tx.query("SELECT order_number, order_status, client_name, materials_json FROM calculated_orders ORDER BY id");
  while (q.next()) all.push_back({q.text(0), q.text(1), q.text(2), q.text(3)});
  return all;
}

std::optional<MaterialStock> materialStock(Tx& tx, std::int64_t materialId) {
  Query q = tx.query("SELECT name, unit, quantity FROM materials WHERE id = ?1", materialId);
  if (!q.next()) return std::nullopt;
  return MaterialStock{q.text(0), q.text(1), q.isNull(2) ? 0 : q.real(2)};
}

// The order number, user name and role are copied into the row, so history() needs no join.
void addHistory(Tx& tx, const HistoryEntry& e) {
  tx.exec(
      "INSERT INTO order_history (order_id, order_number, action, old_status, new_status, detail, username, "
      "user_role, at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
      e.orderId, e.orderNumber, e.action, e.oldStatus, e.newStatus, e.detail, e.username, e.userRole, e.at);
}

std::vector<HistoryEntry> history(Tx& tx, std::int64_t orderId) {
  std::vector<HistoryEntry> entries;
  Query q = tx.query(
      "SELECT order_id, order_number, action, old_status, new_status, detail, username, user_role, at "
      "FROM order_history WHERE order_id = ?1 ORDER BY id",
      orderId);
  while (q.next()) {
    // Both statuses may be absent: recordChange stores no new status, and an empty old one is
    // stored as none.
    entries.push_back({q.int64(0), q.text(1), q.text(2), q.optionalText(3), q.optionalText(4), q.text(5), q.text(6),
                       q.text(7), q.text(8)});
  }
  return entries;
}

}  // namespace korvant::orders::store
