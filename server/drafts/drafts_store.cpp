/*
 * Holds the SQL for cold calculations. Each function runs in the caller's transaction, which lets
 * the service read the rows and their revision together.
 */
#include "drafts/drafts_store.h"

#include "store/list_revisions.h"

namespace korvant::drafts::store {

// `d.id` is ignored: the database assigns the id, which is returned.
std::int64_t insert(Tx& tx, const Draft& d) {
  tx.exec(
      "INSERT INTO cold_calculations (creation_date, client_name, order_name, format_name, quantity, final_price, "
      "json_data) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
      d.creationDate, d.clientName, d.orderName, d.formatName, d.quantity, d.finalPrice, d.jsonData);
  return tx.lastInsertId();
}

std::vector<Draft> list(Tx& tx) {
  std::vector<Draft> drafts;
  korvant::store::Query q = tx.query(
      "SELECT id, creation_date, client_name, order_name, format_name, quantity, final_price, json_data "
      "FROM cold_calculations ORDER BY id DESC");
  while (q.next()) {
    // Filled by position, so the SELECT columns must keep the order of Draft's fields; two swapped
    // texts would still compile.
    drafts.push_back({q.int64(0), q.text(1), q.text(2), q.text(3), q.text(4), q.int64(5), q.real(6), q.text(7)});
  }
  return drafts;
}

bool remove(Tx& tx, std::int64_t id) { return tx.exec("DELETE FROM cold_calculations WHERE id = ?1", id) > 0; }

std::int64_t revision(Tx& tx) { return korvant::store::listRevision(tx, "cold_calculations"); }

}  // namespace korvant::drafts::store
