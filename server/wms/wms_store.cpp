/*
 * Runs the SQL for locations, rolls and roll moves inside a transaction the caller passes in, so
 * several calls can succeed or fail as one change. Roll reads share one SELECT text, to which each
 * function appends its own filter or order, and one reader that takes the columns by position. A
 * row that is not found comes back as an empty optional or false, and the caller decides what that
 * means. Placing a roll takes two separate calls, setRollRack and insertMove, and neither one
 * triggers the other.
 */
#include "wms/wms_store.h"

#include "store/list_revisions.h"
#include "wms/codes.h"

namespace korvant::wms::store {

namespace {

using korvant::store::Query;

// The column order is a contract with readRoll, which reads by index, so change both together. The
// left join keeps rolls that lie on no location, while the plain join drops a roll whose material
// row is absent. The trailing space lets a clause be appended directly.
constexpr const char* kRollSelect =
    "SELECT r.id, r.barcode, r.material_id, m.name, coalesce(m.unit, ''), coalesce(m.width, 0), "
    "coalesce(m.thickness, 0), r.initial_quantity, r.current_quantity, r.status, r.rack_id, k.name, r.date_added "
    "FROM rolls r JOIN materials m ON m.id = r.material_id LEFT JOIN racks k ON k.id = r.rack_id ";

Rack readRack(const Query& q) { return {q.int64(0), q.text(1), q.text(2), q.text(3)}; }

Roll readRoll(const Query& q) {
  Roll r;
  r.id = q.int64(0);
  r.barcode = q.text(1);
  r.materialId = q.int64(2);
  r.materialName = q.text(3);
  r.materialUnit = q.text(4);
  r.materialWidth = q.real(5);
  r.materialThickness = q.real(6);
  r.initialQuantity = q.real(7);
  r.currentQuantity = q.real(8);
  r.status = q.text(9);
  // A roll on no location has null in both joined columns; leaving the optionals empty keeps that
  // apart from an id of 0 or an empty name.
  if (!q.isNull(10)) r.rackId = q.int64(10);
  if (!q.isNull(11)) r.rackName = q.text(11);
  r.dateAdded = q.text(12);
  return r;
}

std::int64_t count(Query q) { return q.next() ? q.int64(0) : 0; }

}  // namespace

std::vector<Rack> racks(Tx& tx) {
  std::vector<Rack> all;
  Query q = tx.query("SELECT id, name, barcode, description FROM racks ORDER BY id");
  while (q.next()) all.push_back(readRack(q));
  return all;
}

bool rackExists(Tx& tx, std::int64_t id) { return tx.query("SELECT 1 FROM racks WHERE id = ?1", id).next(); }

std::optional<Rack> rack(Tx& tx, std::int64_t id) {
  Query q = tx.query("SELECT id, name, barcode, description FROM racks WHERE id = ?1", id);
  if (!q.next()) return std::nullopt;
  return readRack(q);
}

bool barcodeTaken(Tx& tx, std::string_view barcode) {
  return tx.query("SELECT 1 FROM racks WHERE barcode = ?1", barcode).next();
}

std::int64_t insertRack(Tx& tx, const Rack& rack) {
  tx.exec("INSERT INTO racks (name, barcode, description) VALUES (?1, ?2, ?3)", rack.name, rack.barcode,
          rack.description);
  return tx.lastInsertId();
}

bool removeRack(Tx& tx, std::int64_t id) { return tx.exec("DELETE FROM racks WHERE id = ?1", id) > 0; }

std::int64_t insertRoll(Tx& tx, const NewRoll& roll) {
  tx.exec(
      "INSERT INTO rolls (material_id, initial_quantity, current_quantity, status, rack_id, invoice_id, date_added) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
      roll.materialId, roll.initialQuantity, roll.currentQuantity, roll.status, roll.rackId, roll.invoiceId,
      roll.dateAdded);
  // The barcode is derived from the id, which exists only once the row is inserted, so the roll is
  // stored without one first and completed by the update. Read the id before any other insert on
  // this connection, and keep both statements in one transaction.
  std::int64_t id = tx.lastInsertId();
  tx.exec("UPDATE rolls SET barcode = ?2 WHERE id = ?1", id, rollBarcode(id));
  return id;
}

bool removeRoll(Tx& tx, std::string_view barcode) {
  return tx.exec("DELETE FROM rolls WHERE barcode = ?1", barcode) > 0;
}

std::vector<Roll> rolls(Tx& tx) {
  std::vector<Roll> all;
  Query q = tx.query(std::string(kRollSelect) + "ORDER BY r.id");
  while (q.next()) all.push_back(readRoll(q));
  return all;
}

std::vector<Roll> rolls(Tx& tx, std::int64_t first, std::int64_t last) {
  std::vector<Roll> some;
  // Both ends are included: first 5 and last 7 give rolls 5, 6 and 7, as far as they exist. A
  // first above last gives an empty list.
  Query q = tx.query(std::string(kRollSelect) + "WHERE r.id BETWEEN ?1 AND ?2 ORDER BY r.id", first, last);
  while (q.next()) some.push_back(readRoll(q));
  return some;
}

std::vector<Roll> listedRolls(Tx& tx, const std::vector<std::int64_t>& ids) {
  // Built on the first call and reused afterwards, since the text does not depend on the ids.
  static const std::string sql = std::string(kRollSelect) + "WHERE r.id = ?1";
  return korvant::store::rowsByIds(tx, sql, ids, readRoll);
}

korvant::store::ListChanges rollChanges(Tx& tx, std::int64_t since) {
  return korvant::store::listChanges(tx, "rolls", since);
}

std::optional<Roll> roll(Tx& tx, std::string_view barcode) {
  Query q = tx.query(std::string(kRollSelect) + "WHERE r.barcode = ?1", barcode);
  if (!q.next()) return std::nullopt;
  return readRoll(q);
}

void setRollRack(Tx& tx, std::int64_t rollId, std::optional<std::int64_t> rackId) {
  // An id that matches no roll changes nothing and is not reported, so the caller has to look the
  // roll up first.
  tx.exec("UPDATE rolls SET rack_id = ?2 WHERE id = ?1", rollId, rackId);
}

void insertMove(Tx& tx, const RollMove& move) {
  tx.exec(
      "INSERT INTO roll_moves (roll_id, from_rack_id, from_rack_name, to_rack_id, to_rack_name, username, moved_at) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
      move.rollId, move.fromRackId, move.fromRackName, move.toRackId, move.toRackName, move.username, move.movedAt);
}

std::vector<RollMove> moves(Tx& tx, std::int64_t rollId) {
  std::vector<RollMove> all;
  // Ordering by id instead of moved_at keeps moves with the same time text in a definite order.
  // The names come from the move row, not from a join to racks, so a later change to a location
  // does not rewrite them.
  Query q = tx.query(
      "SELECT id, roll_id, from_rack_id, from_rack_name, to_rack_id, to_rack_name, username, moved_at "
      "FROM roll_moves WHERE roll_id = ?1 ORDER BY id DESC",
      rollId);
  while (q.next()) {
    RollMove m;
    m.id = q.int64(0);
    m.rollId = q.int64(1);
    if (!q.isNull(2)) m.fromRackId = q.int64(2);
    if (!q.isNull(3)) m.fromRackName = q.text(3);
    if (!q.isNull(4)) m.toRackId = q.int64(4);
    if (!q.isNull(5)) m.toRackName = q.text(5);
    m.username = q.text(6);
    m.movedAt = q.text(7);
    all.push_back(std::move(m));
  }
  return all;
}

std::int64_t rollsInStockOnRack(Tx& tx, std::int64_t rackId) {
  // The status is compared as exact text, so a roll carrying any other wording does not count as
  // stock.
  return count(tx.query("SELECT count(*) FROM rolls WHERE rack_id = ?1 AND status = ?2", rackId, status::kInStock));
}

std::int64_t rollsInStockOf(Tx& tx, std::int64_t materialId) {
  return count(
      tx.query("SELECT count(*) FROM rolls WHERE material_id = ?1 AND status = ?2", materialId, status::kInStock));
}

std::int64_t rollsOf(Tx& tx, std::int64_t materialId) {
  return count(tx.query("SELECT count(*) FROM rolls WHERE material_id = ?1", materialId));
}

std::int64_t racksRevision(Tx& tx) { return korvant::store::listRevision(tx, "racks"); }
std::int64_t rollsRevision(Tx& tx) { return korvant::store::listRevision(tx, "rolls"); }
std::int64_t rollMaterialsRevision(Tx& tx) { return korvant::store::listRevision(tx, "roll_materials"); }

}  // namespace korvant::wms::store
