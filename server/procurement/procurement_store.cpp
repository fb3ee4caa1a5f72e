/*
 * Holds the SQL for purchase requests and the material figures the rules read. Each function works
 * in the transaction it is given and opens none itself. Full rows go through kColumns and
 * readRequest, the slimmer open rows through kOpenColumns and readOpenRequest, and each pair must
 * stay in step. The revision and the changes since one let callers refresh kept rows instead of
 * loading the table again.
 */
#include "procurement/procurement_store.h"

#include "store/list_revisions.h"

namespace korvant::procurement::store {

namespace {

using korvant::store::Query;

// Keeps a null id apart from 0, which a plain integer read would not show.
std::optional<std::int64_t> optionalId(const Query& q, int column) {
  return q.isNull(column) ? std::nullopt : std::optional<std::int64_t>(q.int64(column));
}

// readRequest() reads by position, so a column added or moved here must be moved there too. The
// trailing space lets a WHERE or ORDER BY follow directly.
constexpr const char* kColumns =
    "SELECT id, created_at, order_id, order_number, client_name, order_name, material_id, material_name, "
    "required_quantity, unit, status, notes, substituted FROM purchase_requests ";

// Must name the same closed statuses as isOpen() in the service.
constexpr const char* kOpen = "status NOT IN ('Отримано', 'Виконано (Заміна)')";

// The request at `q`'s row, selected with kColumns.
PurchaseRequest readRequest(const Query& q) {
  PurchaseRequest r;
  r.id = q.int64(0);
  r.createdAt = q.text(1);
  r.orderId = optionalId(q, 2);
  r.orderNumber = q.text(3);
  r.clientName = q.text(4);
  r.orderName = q.text(5);
  r.materialId = optionalId(q, 6);
  r.materialName = q.text(7);
  r.requiredQuantity = q.real(8);
  r.unit = q.text(9);
  r.status = q.text(10);
  r.notes = q.text(11);
  r.substituted = q.int64(12) != 0;
  return r;
}

// The fourth column tells whether the request came from an order: the order number still shows it
// when the order id is null.
constexpr const char* kOpenColumns =
    "SELECT id, order_id, material_id, order_id IS NOT NULL OR order_number <> '', status FROM purchase_requests ";

OpenRequest readOpenRequest(const Query& q) {
  return {q.int64(0), optionalId(q, 1), optionalId(q, 2), q.int64(3) != 0, q.text(4)};
}

// The requests `q` selects with kColumns.
std::vector<PurchaseRequest> read(Query& q) {
  std::vector<PurchaseRequest> requests;
  while (q.next()) requests.push_back(readRequest(q));
  return requests;
}

}  // namespace

// `id` and `substituted` of the given request are not written; the id the database assigned is
// returned.
std::int64_t insert(Tx& tx, const PurchaseRequest& r) {
  tx.exec(
      "INSERT INTO purchase_requests (created_at, order_id, order_number, client_name, order_name, material_id, "
      "material_name, required_quantity, unit, status, notes) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
      r.createdAt, r.orderId, r.orderNumber, r.clientName, r.orderName, r.materialId, r.materialName,
      r.requiredQuantity, r.unit, r.status, r.notes);
  return tx.lastInsertId();
}

std::vector<PurchaseRequest> list(Tx& tx) {
  Query q = tx.query(std::string(kColumns) + "ORDER BY id DESC");
  return read(q);
}

// Gives the same columns as list(), so refreshed rows and fully loaded ones serialise alike.
std::vector<PurchaseRequest> listed(Tx& tx, const std::vector<std::int64_t>& ids) {
  static const std::string sql = std::string(kColumns) + "WHERE id = ?1";
  return korvant::store::rowsByIds(tx, sql, ids, readRequest);
}

korvant::store::ListChanges changes(Tx& tx, std::int64_t since) {
  return korvant::store::listChanges(tx, "purchase_requests", since);
}

std::vector<OpenRequest> openRequests(Tx& tx) {
  std::vector<OpenRequest> open;
  Query q = tx.query(std::string(kOpenColumns) + "WHERE " + kOpen + " ORDER BY id");
  while (q.next()) open.push_back(readOpenRequest(q));
  return open;
}

// The open condition stays in the query, so a request that has closed since yields no row.
std::vector<OpenRequest> openRequests(Tx& tx, const std::vector<std::int64_t>& ids) {
  static const std::string sql = std::string(kOpenColumns) + "WHERE id = ?1 AND " + kOpen;
  return korvant::store::rowsByIds(tx, sql, ids, readOpenRequest);
}

std::vector<PurchaseRequest> openRequestsOf(Tx& tx, std::int64_t orderId) {
  Query q = tx.query(std::string(kColumns) + "WHERE order_id = ?1 AND " + kOpen + " ORDER BY id", orderId);
  return read(q);
}

std::vector<std::int64_t> openRequestsFor(Tx& tx, std::int64_t materialId) {
  std::vector<std::int64_t> ids;
  Query q = tx.query(
      std::string("SELECT id FROM purchase_requests WHERE material_id = ?1 AND ") + kOpen + " ORDER BY id", materialId);
  while (q.next()) ids.push_back(q.int64(0));
  return ids;
}

std::optional<PurchaseRequest> find(Tx& tx, std::int64_t id) {
  Query q = tx.query(std::string(kColumns) + "WHERE id = ?1", id);
  std::vector<PurchaseRequest> found = read(q);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

// Replaces the notes entirely, so callers pass the old text along. False means no request has this
// id.
bool setStatus(Tx& tx, std::int64_t id, std::string_view status, std::string_view notes) {
  return tx.exec("UPDATE purchase_requests SET status = ?2, notes = ?3 WHERE id = ?1", id, status, notes) > 0;
}

// Kept apart from the status, which a user can change; no function here clears it.
void markSubstituted(Tx& tx, std::int64_t id) {
  tx.exec("UPDATE purchase_requests SET substituted = 1 WHERE id = ?1", id);
}

// Missing figures read as 0 and a missing unit as empty, so a material without an average price
// falls back to its purchase price. The substitutes' order among equal widths relies on the
// sorting by id.
std::vector<MaterialFigures> materials(Tx& tx) {
  std::vector<MaterialFigures> all;
  Query q = tx.query(
      "SELECT id, name, category, ifnull(unit, ''), ifnull(width, 0), ifnull(thickness, 0), ifnull(quantity, 0), "
      "min_quantity, price_per_unit, ifnull(average_price, 0) FROM materials ORDER BY id");
  while (q.next()) {
    // Filled by position, so the column order above must match the fields of MaterialFigures.
    all.push_back({q.int64(0), q.text(1), q.text(2), q.text(3), q.real(4), q.real(5), q.real(6), q.real(7), q.real(8),
                   q.real(9)});
  }
  return all;
}

// Asks the table directly for a single pair, so unlike the kept open requests it needs no writer
// memo.
bool hasOpenRequest(Tx& tx, std::int64_t orderId, std::int64_t materialId) {
  Query q = tx.query(
      std::string("SELECT 1 FROM purchase_requests WHERE order_id = ?1 AND material_id = ?2 AND ") + kOpen + " LIMIT 1",
      orderId, materialId);
  return q.next();
}

std::int64_t revision(Tx& tx) { return korvant::store::listRevision(tx, "purchase_requests"); }

}  // namespace korvant::procurement::store
