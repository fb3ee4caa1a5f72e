/*
 * Reads and writes the repeat_orders table, where both kinds share one set of columns and `kind`
 * tells them apart. Reads build their SQL with select and map rows with readRow, so those two must
 * change together. Each function works in the transaction it is given and leaves the commit to the
 * caller.
 */
#include "repeats/repeats_store.h"

#include "store/list_revisions.h"

namespace korvant::repeats::store {

namespace {

using korvant::store::Query;

// readRow takes columns by position: a new column goes at the end here, with the next index there.
std::string select(std::string_view rest) {
  return "SELECT id, kind, order_number, creation_date, client_name, order_name, format_name, quantity, "
         "final_price, used_materials, processes, manager, json_data, source_order_id FROM repeat_orders " +
         std::string(rest);
}

// These words are also written out in readRow and in the WHERE clauses of list, and they end the
// revision names.
const char* kindText(Kind kind) { return kind == Kind::Template ? "template" : "repeat"; }

RepeatOrder readRow(const Query& q) {
  RepeatOrder r;
  r.id = q.int64(0);
  // Anything but "template" reads as a repeat order.
  r.kind = q.text(1) == "template" ? Kind::Template : Kind::Repeat;
  r.orderNumber = q.text(2);
  r.creationDate = q.text(3);
  r.clientName = q.text(4);
  r.orderName = q.text(5);
  r.formatName = q.text(6);
  r.quantity = q.int64(7);
  r.finalPrice = q.real(8);
  r.usedMaterials = q.text(9);
  r.processes = q.text(10);
  r.manager = q.text(11);
  r.jsonData = q.text(12);
  // NULL leaves the field empty, as for a record that came from no order.
  if (!q.isNull(13)) r.sourceOrderId = q.int64(13);
  return r;
}

}  // namespace

std::int64_t insert(Tx& tx, const RepeatOrder& r) {
  tx.exec(
      "INSERT INTO repeat_orders (kind, order_number, creation_date, client_name, order_name, format_name, quantity, "
      "final_price, used_materials, processes, manager, json_data, source_order_id) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)",
      kindText(r.kind), r.orderNumber, r.creationDate, r.clientName, r.orderName, r.formatName, r.quantity,
      r.finalPrice, r.usedMaterials, r.processes, r.manager, r.jsonData, r.sourceOrderId);
  // Read straight after the insert, before another one in this transaction can change it.
  return tx.lastInsertId();
}

std::vector<RepeatOrder> list(Tx& tx, Kind kind) {
  std::vector<RepeatOrder> records;
  Query q = tx.query(kind == Kind::Template ? select("WHERE kind = 'template' ORDER BY client_name, order_name, id")
                                            : select("WHERE kind = 'repeat' ORDER BY id DESC"));
  while (q.next()) records.push_back(readRow(q));
  return records;
}

std::int64_t count(Tx& tx, Kind kind) {
  Query q = tx.query("SELECT count(*) FROM repeat_orders WHERE kind = ?1", kindText(kind));
  // count(*) gives one row even for an empty table, so the result of next needs no check.
  q.next();
  return q.int64(0);
}

std::optional<RepeatOrder> findBySourceOrder(Tx& tx, std::int64_t orderId) {
  Query q = tx.query(select("WHERE source_order_id = ?1"), orderId);
  if (!q.next()) return std::nullopt;
  return readRow(q);
}

bool remove(Tx& tx, std::int64_t id) { return tx.exec("DELETE FROM repeat_orders WHERE id = ?1", id) > 0; }

// The name is the table and the kind, for example "repeat_orders.template".
std::int64_t revision(Tx& tx, Kind kind) {
  return korvant::store::listRevision(tx, std::string("repeat_orders.") + kindText(kind));
}

}  // namespace korvant::repeats::store
