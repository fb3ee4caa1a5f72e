/*
 * Books receipts and write-offs and keeps each material's stored balance equal to the replay of
 * its history. A new operation is applied as one step on the stored balance, while changing or
 * removing an old entry rewrites the history and replays it from the start. Both paths refuse an
 * overdraft and a balance out of range. Each public call that changes stock runs in one write
 * transaction, except `writeOff`, which joins the caller's. The full journal is served through a
 * cache keyed by the store's revision.
 */
#include "stock/stock_service.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "http/body_fields.h"
#include "http/request_context.h"
#include "orders/reservations.h"
#include "reference/resources.h"
#include "stock/booking.h"
#include "stock/stock_store.h"
#include "text/numbers.h"
#include "wms/roll_counts.h"

namespace korvant::stock {

namespace {

using http::HttpError;
using http::Json;
using http::Kind;
using http::Status;
using korvant::store::Tx;

// A stock operation as the client sends it.
struct Operation {
  std::int64_t materialId = 0;
  std::optional<std::int64_t> supplierId;
  // Only IN or OUT once read; an OPENING entry is created here and not accepted from a client.
  std::string type;
  double quantity = 0;
  double price = 0;
  // 0 means no width was given, which keeps a receipt on the material that was sent.
  double width = 0;
  std::string manager;
  std::optional<std::string> comment;
  std::optional<std::string> invoiceNumber;
  // Kept as the text the client sent; only its kind is checked, not that it is a date.
  std::optional<std::string> invoiceDate;
};

// Checks everything that can be judged from the body alone, before a transaction is opened.
// Whether the material and supplier exist is checked later, inside it.
Operation readOperation(const Json& body) {
  http::requireObject(body);
  Operation op;
  auto materialId = body.find("MaterialId");
  if (materialId == body.end() || materialId->is_null()) http::refuseField("MaterialId", "обов'язкове");
  op.materialId = http::readId(*materialId, "MaterialId");
  auto supplierId = body.find("SupplierId");
  if (supplierId != body.end() && !supplierId->is_null()) op.supplierId = http::readId(*supplierId, "SupplierId");
  op.type = http::requireString(body, "OperationType");
  if (op.type != operation::kReceipt && op.type != operation::kWriteOff) {
    http::refuseField("OperationType", "має бути IN або OUT");
  }
  auto quantity = http::optionalNumber(body, "Quantity", Kind::Quantity);
  // Written as a negated comparison so that a NaN would be refused as well. The sign of an
  // operation comes from its type, so a quantity must be positive.
  if (!quantity || !(*quantity > 0)) http::refuseField("Quantity", "має бути більшим за нуль");
  op.quantity = *quantity;
  op.price = http::numberOr(body, "Price", 0, Kind::Price);
  op.width = http::numberOr(body, "Width", 0, Kind::RollWidth);
  op.manager = http::textOr(body, "Manager", "", Kind::ShortText);
  op.comment = http::optionalText(body, "Comment", Kind::LongText);
  op.invoiceNumber = http::optionalText(body, "InvoiceNumber", Kind::ShortText);
  op.invoiceDate = http::optionalText(body, "InvoiceDate", Kind::ShortText);
  return op;
}

[[noreturn]] void materialNotFound(std::int64_t id) {
  throw HttpError(Status::not_found, "Матеріал з id " + std::to_string(id) + " не знайдено");
}

StockedMaterial existingMaterial(Tx& tx, std::int64_t id) {
  auto material = store::material(tx, id);
  if (!material) materialNotFound(id);
  return *material;
}

// The material an operation books to: the one sent, or for a receipt of
// another roll width, that width's variant (created when missing).
StockedMaterial targetOf(Tx& tx, const Operation& op) {
  // A write-off stays on the material sent even if a width came with it; only a receipt can be led
  // to another variant.
  StockedMaterial material = existingMaterial(tx, op.materialId);
  // A material kept without a roll width (inks, adhesives) takes any receipt itself.
  if (op.type != operation::kReceipt || op.width <= 0 || material.width <= 0 || sameWidth(op.width, material.width)) {
    return material;
  }
  // The old width is cut off first, so a 0.25 receipt for "Напівглянець / 0.330" goes to
  // "Напівглянець / 0.250" and not to a name with two widths.
  std::string name = variantName(baseName(material.name), op.width);
  if (auto variant = store::materialNamed(tx, name)) return *variant;
  // Read again after the copy, because the caller needs the new row's own id and balance.
  return existingMaterial(tx, store::copyMaterial(tx, material.id, name, text::rounded(op.width)));
}

// Books what a material held before its first operation, so that a replay of
// its history starts from there.
void bookOpeningBalance(Tx& tx, const StockedMaterial& material, const std::string& now) {
  // Must run before the material's first entry is inserted: afterwards hasHistory would answer
  // true, the opening would be skipped, and a later replay would lose the stock held until then.
  // An empty balance needs no opening.
  if (material.quantity == 0 || store::hasHistory(tx, material.id)) return;
  HistoryEntry opening;
  opening.operationType = operation::kOpening;
  opening.operationDate = now;
  opening.materialId = material.id;
  opening.materialName = material.name;
  opening.quantity = material.quantity;
  opening.unit = material.unit;
  opening.price = material.averagePrice;
  opening.width = material.width;
  opening.comment = "Залишок на початок обліку";
  store::insert(tx, opening);
}

// Overwrites everything the client controls but leaves the entry's id and operation date alone, so
// a changed entry keeps the date it was booked with.
void fill(Tx& tx, HistoryEntry& entry, const Operation& op, const StockedMaterial& target) {
  entry.operationType = op.type;
  entry.materialId = target.id;
  entry.materialName = target.name;
  entry.quantity = op.quantity;
  entry.unit = target.unit;
  entry.price = op.price;
  entry.width = op.width;
  entry.supplierId = op.supplierId;
  entry.supplierName = std::nullopt;
  if (op.supplierId) {
    entry.supplierName = store::supplierName(tx, *op.supplierId);
    // Refusing here keeps an entry from carrying a supplier id without a name.
    if (!entry.supplierName) {
      throw HttpError(Status::bad_request, "Постачальника з id " + std::to_string(*op.supplierId) + " не знайдено");
    }
  }
  entry.manager = op.manager;
  entry.comment = op.comment;
  entry.invoiceNumber = op.invoiceNumber;
  entry.invoiceDate = op.invoiceDate;
}

[[noreturn]] void refuseOverdraft(const StockedMaterial& material, double quantity) {
  throw HttpError(Status::conflict, "Недостатньо матеріалу «" + material.name + "» на складі: залишок " +
                                        text::plainNumber(material.quantity) + " " + material.unit + ", списується " +
                                        text::plainNumber(quantity) + " " + material.unit);
}

// A balance is a stored quantity too: no booking may carry it above the
// range of quantities or to infinity. One that leaves a balance already
// beyond the range lower is let through, so that figures kept by an earlier
// build can be put right.
void checkBalanceRange(const StockedMaterial& material, double before, double after) {
  constexpr double kMax = http::rangeOf(Kind::Quantity).max;
  // With a limit of 1000, going from 900 to 1001 is refused but from 1200 to 1100 passes. A NaN
  // fails both comparisons and is refused too.
  if (after <= kMax || after <= before) return;
  throw HttpError(Status::bad_request, "Поле «Quantity»: залишок матеріалу «" + material.name +
                                           "» став би більшим за " + text::plainNumber(kMax) + " " + material.unit);
}

// Sets a material's figures to a replay of its history: the balance, the
// average price, and the last receipt's price as its purchase price.
void rebalance(Tx& tx, std::int64_t materialId) {
  // Reads the stored figures before they are replaced, since checkBalanceRange compares against
  // the old quantity.
  auto material = store::material(tx, materialId);
  if (!material) return;
  std::vector<HistoryEntry> entries = store::inBookingOrder(tx, materialId);
  std::vector<Movement> movements;
  std::optional<double> lastPrice;
  for (const HistoryEntry& e : entries) {
    movements.push_back({e.operationType, e.quantity, e.price});
    // Overwritten by each receipt in turn, so the last one in booking order remains.
    if (e.operationType == operation::kReceipt) lastPrice = e.price;
  }
  auto balance = replay(movements);
  // The balance is tested after each entry, not only at the end. With IN 10, OUT 8, IN 5, lowering
  // the first receipt to 6 is refused, although the final balance would be 3.
  if (!balance) {
    throw HttpError(Status::conflict,
                    "Зміну не проведено: залишок матеріалу «" + material->name + "» став би від'ємним");
  }
  checkBalanceRange(*material, material->quantity, balance->quantity);
  store::setBalance(tx, materialId, balance->quantity, balance->averagePrice);
  // A history without receipts says nothing about the purchase price, so the stored one stays.
  if (lastPrice) store::setLastPrice(tx, materialId, *lastPrice);
}

// The target's id is returned because it can differ from the material sent, when a receipt went to
// another width's variant.
Json result(std::int64_t historyId, std::int64_t materialId) {
  return {{"HistoryId", historyId}, {"TargetMaterialId", materialId}};
}

Json toWire(const HistoryEntry& e) {
  return {{"Id", e.id},
          {"OperationType", e.operationType},
          {"OperationDate", e.operationDate},
          {"MaterialId", e.materialId},
          {"MaterialName", e.materialName},
          {"Quantity", http::wireNumber(e.quantity)},
          {"Unit", e.unit},
          {"Price", http::wireNumber(e.price)},
          {"Width", http::wireNumber(e.width)},
          {"SupplierId", http::orNull(e.supplierId)},
          {"SupplierName", http::orNull(e.supplierName)},
          {"Manager", e.manager},
          {"InvoiceNumber", http::orNull(e.invoiceNumber)},
          {"InvoiceDate", http::orNull(e.invoiceDate)},
          {"Comment", http::orNull(e.comment)}};
}

// Invalid UTF-8 in stored text is replaced instead of throwing, so one bad record cannot fail the
// whole list.
std::string serialised(const std::vector<HistoryEntry>& entries) {
  Json records = Json::array();
  for (const HistoryEntry& e : entries) records.push_back(toWire(e));
  return records.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Books one operation after every other one of its material.
Json bookIn(Tx& tx, const Operation& op, const std::string& now) {
  // Everything below uses the target, whose balance may belong to a variant created a moment ago.
  StockedMaterial target = targetOf(tx, op);
  // Comes before the new entry is inserted. It records the balance without changing it, so the
  // figures in `target` remain valid for the step below.
  bookOpeningBalance(tx, target, now);
  // The new entry is the last in booking order, so one step from the stored
  // balance is the replay of the whole history.
  auto next = apply({target.quantity, target.averagePrice}, {op.type, op.quantity, op.price});
  if (!next) refuseOverdraft(target, op.quantity);
  checkBalanceRange(target, target.quantity, next->quantity);
  HistoryEntry entry;
  entry.operationDate = now;
  fill(tx, entry, op, target);
  std::int64_t id = store::insert(tx, entry);
  // 100 held at 10 and a receipt of 50 at 13 are stored as 150 at 11, while the purchase price
  // below becomes 13.
  store::setBalance(tx, target.id, next->quantity, next->averagePrice);
  if (op.type == operation::kReceipt) store::setLastPrice(tx, target.id, op.price);
  return result(id, target.id);
}

}  // namespace

// These three look things up inside a transaction the caller already holds, so the answers agree
// with that caller's other reads and writes.
std::optional<StockedMaterial> stockedMaterial(Tx& tx, std::int64_t id) { return store::material(tx, id); }
std::optional<HistoryEntry> bookedOperation(Tx& tx, std::int64_t id) { return store::find(tx, id); }
bool hasHistory(Tx& tx, std::int64_t materialId) { return store::hasHistory(tx, materialId); }

// An empty clock falls back to the system's; times for bookings are taken from `now_`, so a given
// clock decides them.
StockService::StockService(korvant::store::Database& db, korvant::store::Clock now)
    : db_(db), now_(now ? std::move(now) : korvant::store::Clock(korvant::store::systemNow)) {}

Json StockService::book(const Json& body) {
  Operation op = readOperation(body);
  return db_.write([&](Tx& tx) { return bookIn(tx, op, korvant::store::isoDateTime(now_())); });
}

// Books inside the caller's transaction, so the write-off stands or falls with the caller's other
// changes. It bypasses readOperation, so the caller must pass a quantity above zero. A missing
// material or too little stock throws HttpError, as in `book`.
std::int64_t StockService::writeOff(Tx& tx, std::int64_t materialId, double quantity, const std::string& manager,
                                    const std::string& comment) {
  Operation op;
  op.materialId = materialId;
  op.type = operation::kWriteOff;
  op.quantity = quantity;
  op.manager = manager;
  op.comment = comment;
  // Taken once and used for both the document date and the operation date, so the two are
  // identical.
  op.invoiceDate = korvant::store::isoDateTime(now_());
  return bookIn(tx, op, *op.invoiceDate)["HistoryId"].get<std::int64_t>();
}

Json StockService::change(std::int64_t id, const Json& body) {
  Operation op = readOperation(body);
  return db_.write([&](Tx& tx) {
    auto entry = store::find(tx, id);
    if (!entry) throw HttpError(Status::not_found, "Запис історії з id " + std::to_string(id) + " не знайдено");
    // Saved now because `fill` overwrites the entry's material, and the material it leaves has to
    // be rebalanced too.
    std::int64_t previousMaterial = entry->materialId;
    StockedMaterial target = targetOf(tx, op);
    // A material the entry moves to may have no history yet. Its present stock is recorded before
    // the update, or the replay would count the moved entry alone.
    if (target.id != previousMaterial) bookOpeningBalance(tx, target, korvant::store::isoDateTime(now_()));
    fill(tx, *entry, op, target);
    store::update(tx, *entry);
    // Both replays need the updated row in place. A refusal comes after that update and so relies
    // on the exception abandoning the transaction.
    rebalance(tx, previousMaterial);
    if (target.id != previousMaterial) rebalance(tx, target.id);
    return result(id, target.id);
  });
}

// Removing a receipt that later write-offs drew on is refused by the replay. If no entry remains,
// the replay starts and ends at nothing, so quantity and average price become 0.
void StockService::removeEntry(std::int64_t id) {
  db_.write([&](Tx& tx) {
    auto entry = store::find(tx, id);
    if (!entry) throw HttpError(Status::not_found, "Запис історії з id " + std::to_string(id) + " не знайдено");
    store::remove(tx, id);
    rebalance(tx, entry->materialId);
  });
}

void StockService::removeMaterial(std::int64_t id) {
  db_.write([&](Tx& tx) {
    StockedMaterial material = existingMaterial(tx, id);
    // Both refusals come before anything is cleared or deleted: a material still needed by an
    // order's reservation, or with rolls in stock, must stay.
    for (const orders::HoldingOrder& holding : orders::holdingOrders(tx)) {
      if (!holding.needs.contains(id)) continue;
      throw HttpError(Status::conflict, "Матеріал «" + material.name + "» зарезервовано замовленням " +
                                            holding.order.orderNumber +
                                            ": спершу скасуйте резерв або завершіть замовлення");
    }
    if (std::int64_t rolls = wms::rollsInStockOf(tx, id)) {
      throw HttpError(Status::conflict, "Матеріал «" + material.name + "» має рулони на складі (" +
                                            std::to_string(rolls) + "): спершу спишіть або видаліть їх");
    }
    // Done while the material row still exists and in the same transaction as its removal.
    reference::clearReferencesTo(tx, "materials", id);
    // Its history and its other rolls go with it (ON DELETE CASCADE).
    store::removeMaterial(tx, id);
  });
}

std::shared_ptr<const http::ListBody> StockService::history(std::optional<std::int64_t> materialId) {
  // The journal of one material is read and serialised on each call; only the full journal goes
  // through the cache.
  if (materialId) {
    return std::make_shared<const http::ListBody>(
        db_.read([&](Tx& tx) { return serialised(store::list(tx, materialId)); }));
  }
  // The first function reads the current revision, the second builds the text together with the
  // revision it belongs to.
  return historyCache_.get([this] { return db_.read([](Tx& tx) { return store::revision(tx); }); },
                           [this] {
                             return db_.read([this](Tx& tx) {
                               std::string json =
                                   historyTexts_.upToDate([&](std::int64_t since) { return store::changes(tx, since); },
                                                          [&](const auto& ids) { return store::entries(tx, ids); },
                                                          [&] { return store::list(tx, std::nullopt); }, toWire);
                               // Read in the same transaction as the entries, so the text is not
                               // labelled with the revision of a later change.
                               return std::make_pair(store::revision(tx), std::move(json));
                             });
                           });
}

// Compares stored figures with a replay and returns the names of the materials that differ; it
// changes nothing. Materials without history are not looked at, as there is nothing to replay.
std::vector<std::string> StockService::balancesOffHistory() {
  // The tolerance grows with the figure, since rounding does too: 1e-6 up to a size of 1, but
  // 0.005 at 5000.
  auto near = [](double a, double b) { return std::fabs(a - b) <= kTolerance * std::max(1.0, std::fabs(b)); };
  return db_.read([&](Tx& tx) {
    std::vector<std::string> off;
    for (std::int64_t id : store::materialsWithHistory(tx)) {
      auto material = store::material(tx, id);
      if (!material) continue;  // history of a material since removed is removed with it
      // Movements name their type by view: the entries must outlive them.
      std::vector<HistoryEntry> entries = store::inBookingOrder(tx, id);
      std::vector<Movement> movements;
      for (const HistoryEntry& e : entries) movements.push_back({e.operationType, e.quantity, e.price});
      auto replayed = replay(movements);
      // A replay that fails is reported as well, and must be tested first because the other
      // conditions dereference it.
      if (!replayed || !near(material->quantity, replayed->quantity) ||
          !near(material->averagePrice, replayed->averagePrice)) {
        off.push_back(material->name);
      }
    }
    return off;
  });
}

Json StockService::suppliers() {
  return db_.read([](Tx& tx) {
    Json all = Json::array();
    for (const Supplier& s : store::suppliers(tx)) all.push_back({{"Id", s.id}, {"Name", s.name}});
    return all;
  });
}

}  // namespace korvant::stock
