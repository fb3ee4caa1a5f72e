#include "orders/orders_store.h"

#include "store/list_revisions.h"

namespace korvant::orders::store {

namespace {

using korvant::store::Query;

constexpr const char* kColumns =
    "id, order_number, order_date, client_name, order_name, quantity, final_price, order_status, "
    "order_details_text, manager, desired_ship_date, estimated_print_meters, print_machine, is_prepress_approved, "
    "is_tech_approved, is_fin_approved, materials_json, reservation_cancelled, calculator_snapshot";

std::optional<std::string> optionalText(const Query& q, int column) {
  return q.isNull(column) ? std::nullopt : std::optional<std::string>(q.text(column));
}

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
  o.desiredShipDate = optionalText(q, 10);
  if (!q.isNull(11)) o.estimatedPrintMeters = q.real(11);
  o.printMachine = optionalText(q, 12);
  o.isPrepressApproved = q.int64(13) != 0;
  o.isTechApproved = q.int64(14) != 0;
  o.isFinApproved = q.int64(15) != 0;
  o.materialsJson = q.text(16);
  o.reservationCancelled = q.int64(17) != 0;
  o.calculatorSnapshot = optionalText(q, 18);
  return o;
}

}  // namespace

std::int64_t nextSequence(Tx& tx, int year) {
  Query q = tx.query(
      "INSERT INTO order_number_sequences (year, last) VALUES (?1, 1) "
      "ON CONFLICT (year) DO UPDATE SET last = last + 1 RETURNING last",
      year);
  q.next();
  return q.int64(0);
}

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
  return tx.lastInsertId();
}

std::optional<Order> find(Tx& tx, std::int64_t id) {
  Query q = tx.query(std::string("SELECT ") + kColumns + " FROM calculated_orders WHERE id = ?1", id);
  if (!q.next()) return std::nullopt;
  return readRow(q);
}

std::vector<Order> list(Tx& tx) {
  std::vector<Order> orders;
  Query q = tx.query(std::string("SELECT ") + kColumns + " FROM calculated_orders ORDER BY id DESC");
  while (q.next()) orders.push_back(readRow(q));
  return orders;
}

std::optional<std::string> materialUnit(Tx& tx, std::int64_t materialId) {
  Query q = tx.query("SELECT unit FROM materials WHERE id = ?1", materialId);
  if (!q.next()) return std::nullopt;
  return q.text(0);
}

std::int64_t revision(Tx& tx) { return korvant::store::listRevision(tx, "calculated_orders"); }

}  // namespace korvant::orders::store
