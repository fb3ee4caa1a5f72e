/*
 * Carries out the warehouse's work on racks and rolls: checks request bodies, applies the rules on
 * names, stock status and receipts, and turns records into JSON. Each change runs its look-ups and
 * its writes in one write transaction, so what was checked still holds when the row is written.
 * Refusals are thrown as HttpError from wherever they are found. The two full lists go through
 * caches keyed by store revisions, while a roll's moves are read afresh on each call.
 */
#include "wms/wms_service.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "http/body_fields.h"
#include "http/request_context.h"
#include "stock/booking.h"
#include "stock/stock_service.h"
#include "text/names.h"
#include "wms/codes.h"
#include "wms/wms_store.h"

namespace korvant::wms {

namespace {

using http::HttpError;
using http::Json;
using http::Status;
using korvant::store::Tx;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Names compared piece by piece: runs of digits by their value, the rest by
// bytes, so that shelf 10 comes after shelf 9.
bool naturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      // Leading zeros go, but one digit stays, so "000" becomes "0" and equals it.
      std::string_view da = a.substr(i, ei - i), db = b.substr(j, ej - j);
      while (da.size() > 1 && da.front() == '0') da.remove_prefix(1);
      while (db.size() > 1 && db.front() == '0') db.remove_prefix(1);
      // With no leading zeros the longer run is the larger number, and runs of one length compare
      // as text: 10 beats 9 by two digits to one. Nothing is converted to an integer, so a very
      // long run cannot overflow.
      if (da.size() != db.size()) return da.size() < db.size();
      if (da != db) return da < db;
      i = ei;
      j = ej;
    } else {
      // Compared unsigned, because char may be signed and the bytes of Cyrillic letters, all above
      // 0x7F, would then sort before ASCII.
      if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
      ++i;
      ++j;
    }
  }
  // At least one name is used up here, and the one with less left comes first: "A-1" before
  // "A-1-2". "A-07" and "A-7" leave nothing on either side, so neither is less than the other.
  return a.size() - i < b.size() - j;
}

Json toWire(const Rack& r) {
  return {{"Id", r.id}, {"Name", r.name}, {"Barcode", r.barcode}, {"Description", r.description}};
}

Json toWire(const Roll& r) {
  return {{"Id", r.id},
          {"Barcode", r.barcode},
          {"MaterialId", r.materialId},
          {"MaterialName", r.materialName},
          {"MaterialUnit", r.materialUnit},
          {"MaterialWidth", http::wireNumber(r.materialWidth)},
          {"MaterialThickness", http::wireNumber(r.materialThickness)},
          {"InitialQuantity", http::wireNumber(r.initialQuantity)},
          {"CurrentQuantity", http::wireNumber(r.currentQuantity)},
          {"Status", r.status},
          {"RackId", http::orNull(r.rackId)},
          {"RackName", http::orNull(r.rackName)},
          {"DateAdded", r.dateAdded}};
}

Json toWire(const RollMove& m) {
  return {{"Id", m.id},
          {"FromRackId", http::orNull(m.fromRackId)},
          {"FromRackName", http::orNull(m.fromRackName)},
          {"ToRackId", http::orNull(m.toRackId)},
          {"ToRackName", http::orNull(m.toRackName)},
          {"Username", m.username},
          {"MovedAt", m.movedAt}};
}

template <class Records>
std::string serialised(const Records& records) {
  Json all = Json::array();
  for (const auto& r : records) all.push_back(toWire(r));
  // Compact, with non-ASCII letters written as they are. Stored text that is not valid UTF-8 gets
  // replacement characters; the default handler would throw, and one bad record would cost the
  // caller the entire list.
  return all.dump(-1, ' ', false, Json::error_handler_t::replace);
}

HttpError unknownRoll(std::string_view barcode) {
  return HttpError(Status::not_found, "Рулон зі штрихкодом " + std::string(barcode) + " не знайдено");
}

// The index counts from 0, the message from 1: element 0 is reported as "Рулон 1". Never returns,
// so code after a call may rely on the check having passed.
[[noreturn]] void refuseRoll(std::size_t index, Status status, const std::string& problem) {
  throw HttpError(status, "Рулон " + std::to_string(index + 1) + ": " + problem);
}

std::optional<std::int64_t> optionalId(const Json& body, std::string_view field) {
  auto found = body.find(field);
  // A missing field and an explicit null mean the same: no id.
  if (found == body.end() || found->is_null()) return std::nullopt;
  return http::readId(*found, field);
}

// A roll's quantity: above 0 and inside the range of quantities.
double positiveQuantity(std::size_t index, const Json& element, std::string_view field) {
  constexpr double kMax = http::rangeOf(http::Kind::Quantity).max;
  auto found = element.find(field);
  std::optional<double> value;
  if (found != element.end() && found->is_number()) value = found->get<double>();
  // A missing field, a null or a number sent as a string leaves `value` empty and is refused here
  // too. The empty case is tested first because the later tests read the value.
  if (!value || !std::isfinite(*value) || !(*value > 0) || *value > kMax) {
    refuseRoll(index, Status::bad_request,
               "поле «" + std::string(field) + "» має бути числом, більшим за нуль і не більшим за " +
                   http::wireNumber(kMax).dump());
  }
  return *value;
}

// One element of a bulk creation, checked against what is stored.
NewRoll readRoll(Tx& tx, const Json& element, std::size_t index, const std::string& now) {
  if (!element.is_object()) refuseRoll(index, Status::bad_request, "очікується об'єкт");
  NewRoll roll;
  auto materialId = element.find("MaterialId");
  if (materialId == element.end() || materialId->is_null()) http::refuseField("MaterialId", "обов'язкове");
  roll.materialId = http::readId(*materialId, "MaterialId");
  // Looked up in the transaction that will insert the roll, so the material cannot disappear in
  // between.
  if (!stock::stockedMaterial(tx, roll.materialId)) {
    refuseRoll(index, Status::bad_request, "матеріал з id " + std::to_string(roll.materialId) + " не знайдено");
  }
  roll.initialQuantity = positiveQuantity(index, element, "InitialQuantity");
  auto current = element.find("CurrentQuantity");
  // Without a current quantity the roll counts as untouched: an initial 50 alone gives 50 of 50.
  roll.currentQuantity = current == element.end() || current->is_null()
                             ? roll.initialQuantity
                             : positiveQuantity(index, element, "CurrentQuantity");
  if (roll.currentQuantity > roll.initialQuantity) {
    refuseRoll(index, Status::bad_request, "поточна кількість більша за початкову");
  }
  // A roll comes into the warehouse in stock; it leaves that status only
  // through the warehouse's own work.
  roll.status = http::textOr(element, "Status", status::kInStock, http::Kind::ShortText);
  if (roll.status != status::kInStock) {
    refuseRoll(index, Status::bad_request, "новий рулон може мати лише статус «" + std::string(status::kInStock) + "»");
  }
  roll.rackId = optionalId(element, "RackId");
  if (roll.rackId && !store::rackExists(tx, *roll.rackId)) {
    refuseRoll(index, Status::bad_request, "локацію з id " + std::to_string(*roll.rackId) + " не знайдено");
  }
  roll.invoiceId = optionalId(element, "InvoiceId");
  // The invoice is optional, but a given id must be a booked receipt of this same material. An
  // operation of another type is refused in the same words as an unknown id.
  if (roll.invoiceId) {
    auto entry = stock::bookedOperation(tx, *roll.invoiceId);
    if (!entry || entry->operationType != stock::operation::kReceipt) {
      refuseRoll(index, Status::bad_request,
                 "прихідну накладну з id " + std::to_string(*roll.invoiceId) + " не знайдено");
    }
    if (entry->materialId != roll.materialId) {
      refuseRoll(index, Status::bad_request,
                 "прихідна накладна " + std::to_string(*roll.invoiceId) + " оприбуткувала інший матеріал");
    }
  }
  roll.dateAdded = now;
  return roll;
}

}  // namespace

// An empty clock is replaced by the system's, so now_ can be called without a check.
WmsService::WmsService(korvant::store::Database& db, std::string_view warehouseCode, korvant::store::Clock now)
    : db_(db), code_(warehouseCode), now_(now ? std::move(now) : korvant::store::Clock(korvant::store::systemNow)) {}

std::shared_ptr<const http::ListBody> WmsService::racks() {
  // The first callback only reads the current revision; the second builds the list together with
  // the revision it belongs to.
  return racksCache_.get([this] { return db_.read([](Tx& tx) { return store::racksRevision(tx); }); },
                         [this] {
                           return db_.read([](Tx& tx) {
                             std::vector<Rack> all = store::racks(tx);
                             // Sorted here because naturalLess is not an order the store applies;
                             // racks that tie keep the order in which the store gave them.
                             std::stable_sort(all.begin(), all.end(),
                                              [](const Rack& a, const Rack& b) { return naturalLess(a.name, b.name); });
                             return std::make_pair(store::racksRevision(tx), serialised(all));
                           });
                         });
}

Json WmsService::createRack(const Json& body) {
  http::requireObject(body);
  Rack rack;
  rack.name = http::requireFilledText(body, "Name", http::Kind::Name);
  rack.barcode = http::requireString(body, "Barcode");
  if (!isRackBarcode(rack.barcode)) {
    throw HttpError(Status::bad_request,
                    "Штрихкод локації має бути RACK- і вісім шістнадцяткових цифр у верхньому регістрі");
  }
  rack.description = http::textOr(body, "Description", "", http::Kind::LongText);
  return db_.write([&](Tx& tx) {
    // Names are compared in their folded form, so " зона 1" clashes with "Зона 1" although the
    // stored texts differ. Every rack is read for this, inside the write transaction, so that two
    // simultaneous requests cannot both find the name free.
    std::string compared = text::comparableName(rack.name);
    for (const Rack& other : store::racks(tx)) {
      if (text::comparableName(other.name) == compared) {
        throw HttpError(Status::conflict, "Локація з такою назвою вже існує!");
      }
    }
    if (store::barcodeTaken(tx, rack.barcode))
      throw HttpError(Status::conflict, "Локація з таким штрихкодом вже існує");
    // The new id is put into the record first, so that the answer carries it.
    rack.id = store::insertRack(tx, rack);
    return toWire(rack);
  });
}

void WmsService::removeRack(std::int64_t id) {
  db_.write([&](Tx& tx) {
    auto rack = store::rack(tx, id);
    if (!rack) throw HttpError(Status::not_found, "Локацію з id " + std::to_string(id) + " не знайдено");
    // A count other than zero refuses the removal. Only rolls in stock are counted; those with
    // another status do not hold a rack back.
    if (std::int64_t inStock = store::rollsInStockOnRack(tx, id)) {
      throw HttpError(Status::conflict, "На локації " + rack->name + " є рулони на складі (" + std::to_string(inStock) +
                                            "): спершу перемістіть або спишіть їх");
    }
    store::removeRack(tx, id);
  });
}

std::shared_ptr<const http::ListBody> WmsService::rolls() {
  // A roll shows its material's and location's names, so the list is stale
  // when the rolls, the locations or the materials' shown columns move on (a
  // stock booking, which changes only a balance, does not); each counter only
  // grows, and so does their sum.
  auto revision = [](Tx& tx) {
    return store::rollsRevision(tx) + store::racksRevision(tx) + store::rollMaterialsRevision(tx);
  };
  return rollsCache_.get(
      [this, revision] { return db_.read(revision); },
      [this, revision] {
        return db_.read([&](Tx& tx) {
          // Revision and rolls are read in one transaction, so the list is not filed under a
          // revision from another moment. rollTexts_ is handed three ways to read: the changes
          // since a given revision, the rolls with given ids, and all rolls.
          return std::make_pair(
              revision(tx),
              rollTexts_.upToDate([&](std::int64_t since) { return store::rollChanges(tx, since); },
                                  [&](const auto& ids) { return store::listedRolls(tx, ids); },
                                  [&] { return store::rolls(tx); }, [](const Roll& roll) { return toWire(roll); }));
        });
      });
}

Json WmsService::createRolls(const Json& body) {
  if (!body.is_array()) throw HttpError(Status::bad_request, "Очікується масив рулонів");
  // Checked before the transaction starts, so an oversized request does not hold up other writers.
  if (body.size() > kMaxRollsPerCall) {
    throw HttpError(Status::payload_too_large,
                    "Забагато рулонів за один запит: не більше " + std::to_string(kMaxRollsPerCall));
  }
  return db_.write([&](Tx& tx) {
    // One time for the whole batch, so that its rolls share a date of arrival.
    std::string now = korvant::store::isoDateTime(now_());
    std::vector<NewRoll> rolls;
    rolls.reserve(body.size());
    // Every element is checked before the first is inserted: if the third of five is bad, the call
    // is refused with no insert made.
    for (std::size_t i = 0; i < body.size(); ++i) rolls.push_back(readRoll(tx, body[i], i, now));
    Json created = Json::array();
    // An empty array is answered with an empty array; past this point there is at least one roll,
    // so first and last are real ids.
    if (rolls.empty()) return created;
    std::int64_t first = 0, last = 0;
    for (const NewRoll& roll : rolls) {
      last = store::insertRoll(tx, roll);
      // Zero stands for "no id yet", so only the first insert sets it.
      if (!first) first = last;
    }
    // The write lock is held, so the ids from first to last are all ours.
    for (const Roll& roll : store::rolls(tx, first, last)) created.push_back(toWire(roll));
    return created;
  });
}

void WmsService::removeRoll(std::string_view barcode) {
  db_.write([&](Tx& tx) {
    // The store's answer tells whether there was such a roll; if not, the caller gets 404.
    if (!store::removeRoll(tx, barcode)) throw unknownRoll(barcode);
  });
}

Json WmsService::placeRoll(std::string_view barcode, const Json& body, std::string_view username) {
  http::requireObject(body);
  auto target = body.find("RackId");
  // Here a missing field and null differ: null takes the roll off its shelf, while a missing field
  // is refused so that an incomplete body does not do so by accident.
  if (target == body.end()) http::refuseField("RackId", "обов'язкове (null знімає рулон з полиці)");
  std::optional<std::int64_t> rackId;
  if (!target->is_null()) rackId = http::readId(*target, "RackId");
  return db_.write([&](Tx& tx) {
    std::optional<Roll> roll = store::roll(tx, barcode);
    if (!roll) throw unknownRoll(barcode);
    std::optional<Rack> rack;
    if (rackId) {
      // An unknown rack is refused before the roll's status is looked at, so it gives 404 even for
      // a roll that could not be moved anyway.
      rack = store::rack(tx, *rackId);
      if (!rack) throw HttpError(Status::not_found, "Локацію з id " + std::to_string(*rackId) + " не знайдено");
    }
    // Rolls in production or written off are not on the warehouse's shelves
    // to be moved; their location is whatever they last had.
    if (roll->status != status::kInStock) {
      throw HttpError(Status::conflict, "Рулон " + roll->barcode + " має статус «" + roll->status +
                                            "»: розміщувати можна лише рулони «" + std::string(status::kInStock) + "»");
    }
    // Already there, or on no rack and asked to be on none: the call succeeds without a write, and
    // the history gets no move from a place to itself.
    if (roll->rackId == rackId) return toWire(*roll);
    store::setRollRack(tx, roll->id, rackId);
    // `roll` was read before the update, so it still holds the old rack's id and name for the
    // "from" side. The rack names are recorded along with the ids, and a roll taken off its shelf
    // has neither on the "to" side.
    store::insertMove(
        tx, {0, roll->id, roll->rackId, roll->rackName, rackId, rack ? std::optional(rack->name) : std::nullopt,
             std::string(username), korvant::store::isoDateTime(now_())});
    // Read again, because the copy in hand still shows the old rack.
    return toWire(*store::roll(tx, barcode));
  });
}

Json WmsService::rollMoves(std::string_view barcode) {
  return db_.read([&](Tx& tx) {
    std::optional<Roll> roll = store::roll(tx, barcode);
    // Tells an unknown barcode, which gives 404, from a roll that has never been moved, which
    // gives an empty array.
    if (!roll) throw unknownRoll(barcode);
    Json all = Json::array();
    for (const RollMove& move : store::moves(tx, roll->id)) all.push_back(toWire(move));
    return all;
  });
}

}  // namespace korvant::wms
