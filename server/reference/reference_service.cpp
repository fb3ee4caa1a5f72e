/*
 * Applies the rules of reference records between the HTTP handlers and the SQL in store. Lists
 * come from a per-resource cache checked against a revision counter; single records are read
 * straight from the database. A write first checks what the body alone can tell, then does the
 * checks that need stored rows and the change itself in one write transaction. Creating and
 * updating answer with the row read back, not with the body.
 */
#include "reference/reference_service.h"

#include "http/responses.h"
#include "reference/reference_store.h"
#include "reference/removal_guards.h"
#include "reference/wire.h"

namespace korvant::reference {

namespace {

using http::HttpError;
using http::Status;
using korvant::store::Tx;

[[noreturn]] void notFound(std::int64_t id) {
  throw HttpError(Status::not_found, "Запис з id " + std::to_string(id) + " не знайдено");
}

// A customer's manager and a material's supplier must exist when named.
void checkReferences(Tx& tx, const Resource& resource, const Values& values) {
  // `values` runs parallel to `resource.fields`, so index i is the value of field i; null means
  // nothing is named and passes.
  for (std::size_t i = 0; i < resource.fields.size(); ++i) {
    const Field& field = resource.fields[i];
    if (field.references.empty() || values[i].is_null()) continue;
    std::int64_t id = values[i].get<std::int64_t>();
    if (!store::exists(tx, field.references, id)) {
      throw HttpError(Status::bad_request,
                      "Поле «" + std::string(field.wire) + "»: запису з id " + std::to_string(id) + " не існує");
    }
  }
}

// A change that is neither Replace nor Remove leaves the stored drawing as it is.
void applyDrawing(Tx& tx, std::int64_t id, const DrawingChange& change) {
  if (change.kind == DrawingChange::Replace)
    store::saveDrawing(tx, id, change.data);
  else if (change.kind == DrawingChange::Remove)
    store::removeDrawing(tx, id);
}

void refuseReadOnly(const Resource& resource) {
  if (!resource.writable) throw HttpError(Status::method_not_allowed, std::string(http::reason::kMethodNotAllowed));
}

}  // namespace

std::shared_ptr<const http::ListBody> ReferenceService::list(const Resource& resource) {
  std::int64_t current = db_.read([](Tx& tx) { return revision(tx); });
  std::shared_ptr<http::GzipPieces> pieces;
  {
    // The lock covers only the cache lookup, so the query and the serialising of one list don't
    // hold up requests for the others.
    std::lock_guard lock(cacheMutex_);
    const CachedList& cached = cache_[&resource];
    if (cached.body && cached.revision == current) return cached.body;
    pieces = cached.pieces;
  }
  // The counter is read again in the same transaction as the rows, so the
  // cache never labels older rows with a newer revision.
  auto [read, records] = db_.read([&](Tx& tx) {
    std::int64_t rev = revision(tx);
    return std::make_pair(rev, store::list(tx, resource));
  });
  // Invalid UTF-8 in a stored text becomes the replacement character here instead of making dump
  // throw and the whole list fail.
  auto body =
      std::make_shared<const http::ListBody>(records.dump(-1, ' ', false, Json::error_handler_t::replace), pieces);
  std::lock_guard lock(cacheMutex_);
  CachedList& cached = cache_[&resource];
  // Two requests may rebuild at once: if another stored revision 8 while this one read 7, the
  // newer entry stays and this caller still gets its own body. An empty entry starts at -1, so a
  // first read of 0 is stored.
  if (read >= cached.revision) {
    cached.revision = read;
    cached.body = body;
  }
  return body;
}

Json ReferenceService::get(const Resource& resource, std::int64_t id) {
  auto record = db_.read([&](Tx& tx) { return store::find(tx, resource, id); });
  if (!record) notFound(id);
  return *record;
}

Json ReferenceService::create(const Resource& resource, const Json& body) {
  refuseReadOnly(resource);
  // Any id in the body is ignored: identity comes from the database only.
  Values values = readRecord(resource, body, nullptr);
  std::optional<DrawingChange> drawing;
  if (resource.drawing) drawing = readDrawing(body, /*creating=*/true);
  return db_.write([&](Tx& tx) {
    checkReferences(tx, resource, values);
    std::int64_t id = store::insert(tx, resource, values);
    if (drawing) applyDrawing(tx, id, *drawing);
    return *store::find(tx, resource, id);
  });
}

Json ReferenceService::update(const Resource& resource, std::int64_t id, const Json& body) {
  refuseReadOnly(resource);
  if (!body.is_object()) throw HttpError(Status::bad_request, "Тіло запиту має бути JSON-об'єктом");
  checkBodyId(body, id);
  std::optional<DrawingChange> drawing;
  if (resource.drawing) drawing = readDrawing(body, /*creating=*/false);
  return db_.write([&](Tx& tx) {
    // readRecord takes the old record, so field validation waits until here; reading it in the
    // transaction of the update keeps the two together.
    std::optional<Json> stored = store::find(tx, resource, id);
    if (!stored) notFound(id);
    Values values = readRecord(resource, body, &*stored);
    checkReferences(tx, resource, values);
    store::update(tx, resource, id, values);
    if (drawing) applyDrawing(tx, id, *drawing);
    return *store::find(tx, resource, id);
  });
}

void ReferenceService::remove(const Resource& resource, std::int64_t id) {
  refuseReadOnly(resource);
  db_.write([&](Tx& tx) {
    std::optional<Json> record = store::find(tx, resource, id);
    if (!record) notFound(id);
    // The guard looks at the stored record and must run before references are cleared and the row
    // goes.
    refuseRemovalInUse(tx, resource, *record);
    // Customers of a deleted employee stay, with no manager.
    clearReferencesTo(tx, resource.table, id);
    store::remove(tx, resource, id);
  });
}

}  // namespace korvant::reference
