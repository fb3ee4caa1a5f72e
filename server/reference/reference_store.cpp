#include "reference/reference_store.h"

#include <map>
#include <mutex>

#include "http/body_fields.h"

namespace korvant::reference::store {

namespace {

using korvant::store::Query;

// The statements of one resource, made from its field table.
struct Statements {
  std::string list;
  std::string find;
  std::string insert;
  std::string update;
  std::string remove;
};

// Values are bound as one JSON array (?1) and taken apart in SQL with
// `?1 ->> n`: the field count differs per resource while the bound
// parameters of a prepared statement are fixed at compile time in Tx.
Statements build(const Resource& r) {
  std::string table(r.table);
  std::string columns = "t.id";
  std::string insertColumns, insertValues, assignments;
  for (std::size_t i = 0; i < r.fields.size(); ++i) {
    std::string column(r.fields[i].column);
    std::string value = "?1 ->> " + std::to_string(i);
    std::string comma = i ? ", " : "";
    columns += ", t." + column;
    insertColumns += comma + column;
    insertValues += comma + value;
    assignments += comma + column + " = " + value;
  }
  std::string listColumns = columns, findColumns = columns;
  if (r.drawing) {
    listColumns += ", EXISTS (SELECT 1 FROM working_die_drawings d WHERE d.die_id = t.id)";
    findColumns += ", (SELECT d.data FROM working_die_drawings d WHERE d.die_id = t.id)";
  }
  if (r.managerName) {
    std::string manager = ", (SELECT e.name FROM employees e WHERE e.id = t.manager_id)";
    listColumns += manager;
    findColumns += manager;
  }
  return {
      "SELECT " + listColumns + " FROM " + table + " t ORDER BY t.id",
      "SELECT " + findColumns + " FROM " + table + " t WHERE t.id = ?1",
      "INSERT INTO " + table + " (" + insertColumns + ") VALUES (" + insertValues + ")",
      "UPDATE " + table + " SET " + assignments + " WHERE id = ?2",
      "DELETE FROM " + table + " WHERE id = ?1",
  };
}

const Statements& statements(const Resource& r) {
  static std::mutex mutex;
  static std::map<const Resource*, Statements> built;
  std::lock_guard lock(mutex);
  auto it = built.find(&r);
  if (it == built.end()) it = built.emplace(&r, build(r)).first;
  return it->second;
}

// Reads a row of a list or find statement into the wire form. The extra
// columns after the fields are the drawing (or its marker) and the
// manager's name, in that order, as `build` selects them.
Json readRow(const Query& q, const Resource& r, bool listing) {
  Json record = Json::object();
  record["id"] = q.int64(0);
  int column = 1;
  for (const Field& field : r.fields) {
    Json& value = record[std::string(field.wire)];
    if (q.isNull(column))
      value = nullptr;
    else if (http::isText(field.kind))
      value = q.text(column);
    else if (http::isWhole(field.kind))
      value = q.int64(column);
    else
      value = http::wireNumber(q.real(column));
    ++column;
  }
  if (r.drawing) {
    bool has = listing ? q.int64(column) != 0 : !q.isNull(column);
    record["imageBase64"] = !has ? Json(nullptr) : listing ? Json(kHasImage) : Json(q.text(column));
    ++column;
  }
  // A customer without a manager has no managerName at all.
  if (r.managerName && !q.isNull(column)) record["managerName"] = q.text(column);
  return record;
}

}  // namespace

Json list(Tx& tx, const Resource& resource) {
  Json records = Json::array();
  Query q = tx.query(statements(resource).list);
  while (q.next()) records.push_back(readRow(q, resource, true));
  return records;
}

std::optional<Json> find(Tx& tx, const Resource& resource, std::int64_t id) {
  Query q = tx.query(statements(resource).find, id);
  if (!q.next()) return std::nullopt;
  return readRow(q, resource, false);
}

std::int64_t insert(Tx& tx, const Resource& resource, const Values& values) {
  tx.exec(statements(resource).insert, Json(values).dump());
  return tx.lastInsertId();
}

bool update(Tx& tx, const Resource& resource, std::int64_t id, const Values& values) {
  return tx.exec(statements(resource).update, Json(values).dump(), id) > 0;
}

bool remove(Tx& tx, const Resource& resource, std::int64_t id) { return tx.exec(statements(resource).remove, id) > 0; }

void saveDrawing(Tx& tx, std::int64_t dieId, std::string_view data) {
  tx.exec(
      "INSERT INTO working_die_drawings (die_id, data) VALUES (?1, ?2) "
      "ON CONFLICT (die_id) DO UPDATE SET data = excluded.data",
      dieId, data);
}

void removeDrawing(Tx& tx, std::int64_t dieId) { tx.exec("DELETE FROM working_die_drawings WHERE die_id = ?1", dieId); }

bool exists(Tx& tx, std::string_view table, std::int64_t id) {
  Query q = tx.query("SELECT 1 FROM " + std::string(table) + " WHERE id = ?1", id);
  return q.next();
}

bool isEmpty(Tx& tx, std::string_view table) {
  Query q = tx.query("SELECT 1 FROM " + std::string(table) + " LIMIT 1");
  return !q.next();
}

std::int64_t insertSupplier(Tx& tx, std::string_view name) {
  tx.exec("INSERT INTO suppliers (name) VALUES (?1)", name);
  return tx.lastInsertId();
}

}  // namespace korvant::reference::store
