/*
 * Keeps finished orders as repeat orders and serves them, with the templates, as JSON lists. A
 * finished order is looked up by its source id, turned into a record by repeatOf and inserted, all
 * in one write transaction. Lists go through one cache per kind, checked against that kind's
 * revision in the store, so a change to one kind leaves the other's body usable.
 */
#include "repeats/repeats_service.h"

#include <set>

#include "http/body_fields.h"
#include "orders/calculator_snapshot.h"
#include "orders/orders_service.h"

namespace korvant::repeats {

namespace {

using http::Json;
using korvant::store::Tx;

// The names of the order's material lines, one a line, each once.
std::string usedMaterials(const std::string& materialsJson) {
  // Text that is not valid JSON gives a discarded value instead of an exception. That is no array,
  // so the order is still recorded, just without materials.
  Json lines = Json::parse(materialsJson, nullptr, /*allow_exceptions=*/false);
  if (!lines.is_array()) return {};
  std::string text;
  std::set<std::string> seen;
  for (const Json& line : lines) {
    if (!line.is_object()) continue;
    auto name = line.find("MaterialName");
    if (name == line.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) continue;
    // The set compares whole names, so lines A, B, A give "A\nB" in order of first appearance.
    if (!seen.insert(name->get<std::string>()).second) continue;
    text += (text.empty() ? "" : "\n") + name->get<std::string>();
  }
  return text;
}

}  // namespace

// `kind` and `sourceOrderId` stay inside the server; a client knows the kind from the list it
// asked for.
Json toWire(const RepeatOrder& r) {
  return {{"id", r.id},
          {"orderNumber", r.orderNumber},
          {"creationDate", r.creationDate},
          {"clientName", r.clientName},
          {"orderName", r.orderName},
          {"formatName", r.formatName},
          {"quantity", r.quantity},
          {"finalPrice", http::wireNumber(r.finalPrice)},
          {"usedMaterials", r.usedMaterials},
          {"processes", r.processes},
          {"manager", r.manager},
          {"jsonData", r.jsonData}};
}

RepeatOrder repeatOf(const orders::Order& order, std::string creationDate) {
  RepeatOrder r;
  r.kind = Kind::Repeat;
  r.orderNumber = order.orderNumber;
  r.creationDate = std::move(creationDate);
  r.clientName = order.clientName;
  r.orderName = order.orderName;
  r.quantity = order.quantity;
  r.finalPrice = order.finalPrice;
  r.manager = order.manager;
  r.usedMaterials = usedMaterials(order.materialsJson);
  r.sourceOrderId = order.id;
  Json snapshot = order.calculatorSnapshot ? Json::parse(*order.calculatorSnapshot, nullptr, /*allow_exceptions=*/false)
                                           : Json(nullptr);
  // A missing, broken or non-object snapshot takes the other branch, where format and processes
  // stay empty and a minimal form is built. A good one is kept as its original text, not dumped
  // again.
  if (snapshot.is_object()) {
    r.jsonData = *order.calculatorSnapshot;
    r.formatName = orders::formatNameOf(snapshot);
    r.processes = orders::processesOf(snapshot);
  } else {
    r.jsonData =
        Json{{"selectedClient", order.clientName}, {"orderName", order.orderName}, {"quantity", order.quantity}}.dump();
  }
  return r;
}

RepeatsService::RepeatsService(korvant::store::Database& db, korvant::store::Clock now)
    : db_(db), now_(now ? std::move(now) : korvant::store::Clock(korvant::store::systemNow)) {}

std::shared_ptr<const http::ListBody> RepeatsService::list(Kind kind) {
  http::ListCache& cache = kind == Kind::Template ? templates_ : repeats_;
  // The first callback reads only the revision; the second builds the body.
  return cache.get([this, kind] { return db_.read([kind](Tx& tx) { return store::revision(tx, kind); }); },
                   [this, kind] {
                     return db_.read([kind](Tx& tx) {
                       Json records = Json::array();
                       for (const RepeatOrder& r : store::list(tx, kind)) records.push_back(toWire(r));
                       // Revision and records come from the same transaction, so the number
                       // belongs to exactly this body. Invalid UTF-8 in a stored text is replaced,
                       // as otherwise one bad record would make dump throw and the whole list
                       // fail.
                       return std::make_pair(store::revision(tx, kind),
                                             records.dump(-1, ' ', false, Json::error_handler_t::replace));
                     });
                   });
}

void RepeatsService::remove(std::int64_t id) {
  db_.write([&](Tx& tx) {
    if (!store::remove(tx, id)) {
      throw http::HttpError(http::Status::not_found, "Запис з id " + std::to_string(id) + " не знайдено");
    }
  });
}

Json RepeatsService::recordFinishedOrder(Tx& tx, const orders::Order& order) {
  // Looking up before inserting is what keeps an order once, so both must stay in the same
  // transaction.
  if (auto kept = store::findBySourceOrder(tx, order.id)) return toWire(*kept);
  RepeatOrder record = repeatOf(order, korvant::store::isoDateTime(now_()));
  // The id has to be set before toWire, or the answer would carry 0.
  record.id = store::insert(tx, record);
  return toWire(record);
}

Json RepeatsService::recordFinishedOrder(std::int64_t orderId) {
  return db_.write([&](Tx& tx) {
    auto order = orders::findOrder(tx, orderId);
    if (!order) {
      throw http::HttpError(http::Status::not_found, "Замовлення з id " + std::to_string(orderId) + " не знайдено");
    }
    return recordFinishedOrder(tx, *order);
  });
}

}  // namespace korvant::repeats
