/*
 * Runs the statements that read and write materials, booked operations and suppliers, turning rows
 * into plain structs. Everything runs on the caller's `Tx` and nothing here begins or commits, so
 * several calls stand or fall together. No function here works out a balance or keeps one in step
 * with the history: after an insert, update or removal the caller has to replay `inBookingOrder`
 * and store the result with `setBalance`.
 */
#include "stock/stock_store.h"

#include "store/list_revisions.h"
#include "text/names.h"

namespace korvant::stock::store {

namespace {

using korvant::store::Query;

// `readMaterial` reads these by position, so a column added or moved here must be moved there too.
// The coalesce calls turn NULL figures into 0, so a material without a width reads as width 0.
constexpr const char* kMaterialColumns =
    "id, name, coalesce(unit, ''), coalesce(width, 0), coalesce(quantity, 0), coalesce(average_price, 0)";

constexpr const char* kEntryColumns =
    "id, operation_type, operation_date, material_id, material_name, quantity, unit, price, width, supplier_id, "
    "supplier_name, manager, invoice_number, invoice_date, comment";

StockedMaterial readMaterial(const Query& q) {
  return {q.int64(0), q.text(1), q.text(2), q.real(3), q.real(4), q.real(5)};
}

// The indexes follow `kEntryColumns`. SQLite reads a NULL integer as 0, so the supplier id is
// tested first; otherwise an entry without a supplier would seem to have supplier 0.
HistoryEntry readEntry(const Query& q) {
  HistoryEntry e;
  e.id = q.int64(0);
  e.operationType = q.text(1);
  e.operationDate = q.text(2);
  e.materialId = q.int64(3);
  e.materialName = q.text(4);
  e.quantity = q.real(5);
  e.unit = q.text(6);
  e.price = q.real(7);
  e.width = q.real(8);
  if (!q.isNull(9)) e.supplierId = q.int64(9);
  e.supplierName = q.optionalText(10);
  e.manager = q.text(11);
  e.invoiceNumber = q.optionalText(12);
  e.invoiceDate = q.optionalText(13);
  e.comment = q.optionalText(14);
  return e;
}

}  // namespace

std::optional<StockedMaterial> material(Tx& tx, std::int64_t id) {
  Query q = tx.query(std::string("SELECT ") + kMaterialColumns + " FROM materials WHERE id = ?1", id);
  if (!q.next()) return std::nullopt;
  return readMaterial(q);
}

std::optional<StockedMaterial> materialNamed(Tx& tx, const std::string& name) {
  // SQLite's lower() folds only Latin letters, so Cyrillic names are compared
  // here; variants share the base name's beginning, which narrows the scan.
  std::string wanted = text::comparableName(name);
  // Only stored names with a slash are candidates, such as "Film / 0.330"; a material named plain
  // "Film" is never returned. If several names compare equal, the lowest id wins.
  Query q = tx.query(std::string("SELECT ") + kMaterialColumns + " FROM materials WHERE name LIKE '%/%' ORDER BY id");
  while (q.next()) {
    if (text::comparableName(q.text(1)) == wanted) return readMaterial(q);
  }
  return std::nullopt;
}

// The source must exist: otherwise the SELECT yields no row, nothing is inserted, and the id
// answered is that of an earlier insert on this connection. The copy keeps the source's
// `price_per_unit` until `setLastPrice` changes it.
std::int64_t copyMaterial(Tx& tx, std::int64_t sourceId, const std::string& name, double width) {
  tx.exec(
      "INSERT INTO materials (name, category, sub_category, unit, price_per_unit, min_quantity, thickness, width, "
      "supplier_id, quantity, average_price) "
      "SELECT ?2, category, sub_category, unit, price_per_unit, min_quantity, thickness, ?3, supplier_id, 0, 0 "
      "FROM materials WHERE id = ?1",
      sourceId, name, width);
  return tx.lastInsertId();
}

// Stores absolute figures, not differences, so repeating a call does no harm.
void setBalance(Tx& tx, std::int64_t materialId, double quantity, double averagePrice) {
  tx.exec("UPDATE materials SET quantity = ?2, average_price = ?3 WHERE id = ?1", materialId, quantity, averagePrice);
}

void setLastPrice(Tx& tx, std::int64_t materialId, double price) {
  tx.exec("UPDATE materials SET price_per_unit = ?2 WHERE id = ?1", materialId, price);
}

bool removeMaterial(Tx& tx, std::int64_t id) { return tx.exec("DELETE FROM materials WHERE id = ?1", id) > 0; }

std::int64_t insert(Tx& tx, const HistoryEntry& e) {
  tx.exec(
      "INSERT INTO stock_history (operation_type, operation_date, material_id, material_name, quantity, unit, price, "
      "width, supplier_id, supplier_name, manager, invoice_number, invoice_date, comment) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
      e.operationType, e.operationDate, e.materialId, e.materialName, e.quantity, e.unit, e.price, e.width,
      e.supplierId, e.supplierName, e.manager, e.invoiceNumber, e.invoiceDate, e.comment);
  // Rows that triggers insert don't disturb this id, as SQLite restores the previous value when a
  // trigger ends.
  return tx.lastInsertId();
}

// `e.operationDate` is ignored. As the id stays too, a changed entry keeps its place in the
// replay, which orders by id.
void update(Tx& tx, const HistoryEntry& e) {
  tx.exec(
      "UPDATE stock_history SET operation_type = ?2, material_id = ?3, material_name = ?4, quantity = ?5, unit = ?6, "
      "price = ?7, width = ?8, supplier_id = ?9, supplier_name = ?10, manager = ?11, invoice_number = ?12, "
      "invoice_date = ?13, comment = ?14 WHERE id = ?1",
      e.id, e.operationType, e.materialId, e.materialName, e.quantity, e.unit, e.price, e.width, e.supplierId,
      e.supplierName, e.manager, e.invoiceNumber, e.invoiceDate, e.comment);
}

bool remove(Tx& tx, std::int64_t id) { return tx.exec("DELETE FROM stock_history WHERE id = ?1", id) > 0; }

std::optional<HistoryEntry> find(Tx& tx, std::int64_t id) {
  Query q = tx.query(std::string("SELECT ") + kEntryColumns + " FROM stock_history WHERE id = ?1", id);
  if (!q.next()) return std::nullopt;
  return readEntry(q);
}

bool hasHistory(Tx& tx, std::int64_t materialId) {
  Query q = tx.query("SELECT 1 FROM stock_history WHERE material_id = ?1 LIMIT 1", materialId);
  return q.next();
}

std::vector<std::int64_t> materialsWithHistory(Tx& tx) {
  std::vector<std::int64_t> ids;
  Query q = tx.query("SELECT DISTINCT material_id FROM stock_history ORDER BY material_id");
  while (q.next()) ids.push_back(q.int64(0));
  return ids;
}

// Orders by id alone, unlike `inBookingOrder`: with entries 3, 5 (an opening balance) and 8, this
// gives 8, 5, 3 and the replay order is 5, 3, 8.
std::vector<HistoryEntry> list(Tx& tx, std::optional<std::int64_t> materialId) {
  std::vector<HistoryEntry> entries;
  if (materialId) {
    Query q =
        tx.query(std::string("SELECT ") + kEntryColumns + " FROM stock_history WHERE material_id = ?1 ORDER BY id DESC",
                 *materialId);
    while (q.next()) entries.push_back(readEntry(q));
  } else {
    Query q = tx.query(std::string("SELECT ") + kEntryColumns + " FROM stock_history ORDER BY id DESC");
    while (q.next()) entries.push_back(readEntry(q));
  }
  return entries;
}

std::vector<HistoryEntry> entries(Tx& tx, const std::vector<std::int64_t>& ids) {
  static const std::string sql = std::string("SELECT ") + kEntryColumns + " FROM stock_history WHERE id = ?1";
  return korvant::store::rowsByIds(tx, sql, ids, readEntry);
}

// Must name the same list as `revision`, so that positions from one fit the other.
korvant::store::ListChanges changes(Tx& tx, std::int64_t since) {
  return korvant::store::listChanges(tx, "stock_history", since);
}

// The comparison in ORDER BY yields 1 for an opening balance and 0 otherwise, so DESC puts it
// first and the id orders the rest.
std::vector<HistoryEntry> inBookingOrder(Tx& tx, std::int64_t materialId) {
  std::vector<HistoryEntry> entries;
  // An opening balance comes first even when an older entry was moved onto
  // the material after it was booked.
  Query q = tx.query(std::string("SELECT ") + kEntryColumns +
                         " FROM stock_history WHERE material_id = ?1 ORDER BY operation_type = 'OPENING' DESC, id",
                     materialId);
  while (q.next()) entries.push_back(readEntry(q));
  return entries;
}

std::int64_t revision(Tx& tx) { return korvant::store::listRevision(tx, "stock_history"); }

// An unknown id gives nullopt, while a supplier whose name is NULL gives an empty string.
std::optional<std::string> supplierName(Tx& tx, std::int64_t id) {
  Query q = tx.query("SELECT name FROM suppliers WHERE id = ?1", id);
  if (!q.next()) return std::nullopt;
  return q.text(0);
}

std::vector<Supplier> suppliers(Tx& tx) {
  std::vector<Supplier> all;
  Query q = tx.query("SELECT id, name FROM suppliers ORDER BY id");
  while (q.next()) all.push_back({q.int64(0), q.text(1)});
  return all;
}

}  // namespace korvant::stock::store
