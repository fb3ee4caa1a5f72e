/*
 * Checks, stores, lists and deletes cold calculations. A save body becomes a Draft before any
 * transaction opens, then gets its date and id while being written. The list is kept as serialised
 * text and looked up by the store's revision number.
 */
#include "drafts/drafts_service.h"

#include "http/body_fields.h"
#include "http/request_context.h"
#include "orders/calculator_snapshot.h"

namespace korvant::drafts {

namespace {

using http::Json;
using http::Kind;
using korvant::store::Tx;

}  // namespace

// Shared by create and list, so a new draft is answered in the form it is later listed in.
Json toWire(const Draft& d) {
  return {{"id", d.id},
          {"creationDate", d.creationDate},
          {"clientName", d.clientName},
          {"orderName", d.orderName},
          {"formatName", d.formatName},
          {"quantity", d.quantity},
          {"finalPrice", http::wireNumber(d.finalPrice)},
          {"jsonData", d.jsonData}};
}

Draft readDraft(const Json& body) {
  http::requireObject(body);
  Draft draft;
  draft.clientName = http::requireFilledText(body, "clientName", Kind::ShortText);
  draft.orderName = http::requireFilledText(body, "orderName", Kind::ShortText);
  draft.formatName = http::textOr(body, "formatName", "", Kind::ShortText);
  draft.quantity = http::requireWhole(body, "quantity", Kind::Count);
  draft.finalPrice = http::numberOr(body, "finalPrice", 0, Kind::Price);
  draft.jsonData = http::requireString(body, "jsonData");
  // The snapshot is measured in bytes and kept as text; it is not parsed here.
  if (draft.jsonData.size() > orders::kMaxSnapshotBytes) {
    http::refuseField("jsonData", "завеликий (понад " + std::to_string(orders::kMaxSnapshotBytes / 1024) + " КіБ)");
  }
  return draft;
}

DraftsService::DraftsService(korvant::store::Database& db, korvant::store::Clock now)
    : db_(db), now_(now ? std::move(now) : korvant::store::Clock(korvant::store::systemNow)) {}

Json DraftsService::create(const Json& body) {
  Draft draft = readDraft(body);
  return db_.write([&](Tx& tx) {
    draft.creationDate = korvant::store::isoDateTime(now_());
    draft.id = store::insert(tx, draft);
    return toWire(draft);
  });
}

std::shared_ptr<const http::ListBody> DraftsService::list() {
  return cache_.get([this] { return db_.read([](Tx& tx) { return store::revision(tx); }); },
                    [this] {
                      // Rows and revision come from one transaction. Read apart, a change in
                      // between could file old rows under the new revision, and the cache would go
                      // on serving them.
                      return db_.read([](Tx& tx) {
                        Json records = Json::array();
                        for (const Draft& draft : store::list(tx)) records.push_back(toWire(draft));
                        // The replace handler writes U+FFFD for invalid UTF-8. The default one
                        // throws, so a single bad text would fail the whole list.
                        return std::make_pair(store::revision(tx),
                                              records.dump(-1, ' ', false, Json::error_handler_t::replace));
                      });
                    });
}

void DraftsService::remove(std::int64_t id) {
  db_.write([&](Tx& tx) {
    if (!store::remove(tx, id)) {
      throw http::HttpError(http::Status::not_found, "Чернетку з id " + std::to_string(id) + " не знайдено");
    }
  });
}

}  // namespace korvant::drafts
