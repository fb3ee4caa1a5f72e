/*
 * Finds what stock leaves short, records it as purchase requests and closes them once stock or a
 * substitute covers the need. Each rule reads the materials into one StockView and sets them
 * against what orders hold in a FirstComeStock: the scan and the cover from stock build that while
 * walking the orders, the substitution calls ask for the finished total. Those first two rules
 * also read the open requests the writer keeps, so they must run inside db_.write. Substitution
 * compares in linear metres and books in each donor's own unit.
 */
#include "procurement/procurement_service.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "http/body_fields.h"
#include "orders/reservations.h"
#include "orders/workflow_rules.h"
#include "stock/roll_measure.h"
#include "stock/stock_service.h"
#include "store/kept_rows.h"
#include "text/numbers.h"

namespace korvant::procurement {

namespace {

using http::HttpError;
using http::Json;
using http::Status;
using korvant::store::Tx;

// Lengths handed to the screen are rounded to the millimetre; a length sent
// back may exceed the unrounded figure by that much.
constexpr double kMetresRounding = 0.0005;

// Old notes are kept and the new one goes on its own line below. The store overwrites the notes
// column, so each caller that adds a note must build the whole text here.
std::string withNote(const std::string& notes, const std::string& note) {
  return notes.empty() ? note : notes + "\n" + note;
}

// The same two closed statuses are spelled out in SQL as kOpen in the store, so the two must
// change together. Any other text, even an unknown status, counts as open.
bool isOpen(std::string_view status) { return status != kReceivedStatus && status != kSubstitutedStatus; }

// The stock figures a rule reads once per call: every material and what the
// active orders hold of each.
struct StockView {
  std::vector<MaterialFigures> materials;
  // Points into `materials`, so that vector must not grow or be reordered once the constructor has
  // filled this map.
  std::unordered_map<std::int64_t, const MaterialFigures*> byId;

  explicit StockView(Tx& tx) : materials(store::materials(tx)) {
    byId.reserve(materials.size());
    for (const MaterialFigures& m : materials) byId.emplace(m.id, &m);
  }
  // A copy's map would still point into the first object's vector. Declaring this also leaves the
  // type without a move constructor.
  StockView(const StockView&) = delete;

  // Null means either no id or a material no longer in the table. Callers skip it or answer with
  // an error, so the result must be checked before use.
  const MaterialFigures* find(std::optional<std::int64_t> id) const {
    if (!id) return nullptr;
    auto found = byId.find(*id);
    return found == byId.end() ? nullptr : found->second;
  }
};

// Free stock after every holding order's share: what is left to anyone.
double freeOf(const MaterialFigures& m, const orders::FirstComeStock& held) { return m.quantity - held.held(m.id); }

// An empty `unit` means the material's own. Requests and order lines carry a unit of their own,
// which may differ, while width and thickness still come from the material.
stock::RollMeasure measureOf(const MaterialFigures& m, std::string_view unit) {
  return {unit.empty() ? std::string_view(m.unit) : unit, m.width, m.thickness};
}

// Average price, else the last purchase price, per unit of the material.
double unitPriceOf(const MaterialFigures& m) { return m.averagePrice > 0 ? m.averagePrice : m.pricePerUnit; }

// What `metres` of the material cost: as much of its unit as they take, at
// its unit price (for square metres: metres × width × price per m²).
double costOf(const MaterialFigures& m, double metres) {
  // With a material kept in square metres, 0.5 m wide and priced at 20, 100 m take 50 m² and cost
  // 1000.
  return stock::quantityOfMetres(metres, measureOf(m, "")) * unitPriceOf(m);
}

// A donor of the requested material's category, at least as wide (to the
// millimetre), and not the material itself.
bool standsIn(const MaterialFigures& donor, const MaterialFigures& original) {
  // Widths are in metres, so rounding after × 1000 compares whole millimetres: 0.3199999 and 0.32
  // both give 320, and floating-point noise does not turn away a donor of equal width.
  return donor.id != original.id && donor.category == original.category &&
         std::llround(donor.width * 1000) >= std::llround(original.width * 1000);
}

// The open requests, oldest first, as the writer keeps them from one write to
// the next: every shortage analysis and cover from stock reads them all,
// and while a plant is short they are thousands.
using KeptOpenRequests = korvant::store::KeptRows<store::OpenRequest>;
// Works in a write transaction only, since elsewhere there is no memo and it throws. The first
// three callbacks supply what changed since a revision, the open rows among given ids, and the
// full set of open rows.
const KeptOpenRequests::Rows& openRequests(Tx& tx) {
  KeptOpenRequests* kept = tx.writerMemo<KeptOpenRequests>();
  if (!kept) throw std::logic_error("the open requests are kept for writes only");
  return kept->upToDate([&](std::int64_t since) { return store::changes(tx, since); },
                        [&](const auto& ids) { return store::openRequests(tx, ids); },
                        [&] { return store::openRequests(tx); }, [](const store::OpenRequest& r) { return r.id; });
}

// Open requests by (order id, material id); requests without an order are
// under order id 0. A request whose order was deleted blocks neither.
class OpenRequests {
 public:
  explicit OpenRequests(Tx& tx) {
    for (const auto& [id, r] : openRequests(tx)) {
      // `fromOrder` without an order id marks a request whose order is gone. Filed under order id
      // 0, it would pass for a below-minimum request and stop the scan from making a real one.
      if (!r.materialId || (r.fromOrder && !r.orderId)) continue;
      keys_.emplace(r.orderId.value_or(0), *r.materialId);
    }
  }
  // Marks the pair open; false when it already was.
  bool open(std::int64_t orderId, std::int64_t materialId) { return keys_.emplace(orderId, materialId).second; }

 private:
  std::set<std::pair<std::int64_t, std::int64_t>> keys_;
};

// The request has no order, so the scan files it under order id 0. Free stock below zero is
// counted as zero: with a minimum of 50 and free stock of -20 it asks for 50, not 70, because the
// missing 20 belong to the orders' requests. The note still shows -20.
PurchaseRequest belowMinimum(const MaterialFigures& m, double free) {
  PurchaseRequest request;
  request.materialId = m.id;
  request.materialName = m.name;
  request.requiredQuantity = text::rounded(m.minQuantity - std::max(0.0, free));
  request.unit = m.unit;
  request.notes = "Вільний залишок " + text::plainNumber(free) + " нижче мінімуму " + text::plainNumber(m.minQuantity) +
                  " " + m.unit;
  return request;
}

// One checked donor of a substitution. `donor` points into the StockView of the same call and must
// not outlive it.
struct Allocation {
  const MaterialFigures* donor;
  double metres;
  double quantity;  // in the donor's unit
};

// Reads {"requestId", "substitutions": [...]}: lengths per material, summed
// where a material repeats.
std::pair<std::int64_t, std::map<std::int64_t, double>> readSubstitution(const Json& body) {
  // Checks only the shape and the numbers of the body; whether the request and the materials exist
  // is found out later, inside the transaction.
  http::requireObject(body);
  auto requestId = body.find("requestId");
  if (requestId == body.end() || requestId->is_null()) http::refuseField("requestId", "обов'язкове");
  std::int64_t id = http::readId(*requestId, "requestId");
  auto lines = body.find("substitutions");
  if (lines == body.end() || !lines->is_array() || lines->empty()) {
    http::refuseField("substitutions", "має містити хоча б один матеріал");
  }
  std::map<std::int64_t, double> metres;
  for (const Json& line : *lines) {
    if (!line.is_object()) http::refuseField("substitutions", "кожен рядок має бути об'єктом");
    auto materialId = line.find("materialId");
    if (materialId == line.end() || materialId->is_null()) http::refuseField("materialId", "обов'язкове");
    auto allocated = http::optionalNumber(line, "allocatedMeters", http::Kind::Length);
    // Written as a negated comparison so that a NaN is refused too, along with zero and negative
    // lengths.
    if (!allocated || !(*allocated > 0)) http::refuseField("allocatedMeters", "має бути більшим за нуль");
    // A new material starts at 0. Lines of 30 and 20 for one material become a single 50, so the
    // stock check sees the total instead of passing each part alone. The sum is checked again as a
    // length after each addition.
    double& sum = metres[http::readId(*materialId, "materialId")];
    sum = http::checkedNumber("allocatedMeters", sum + *allocated, http::Kind::Length);
  }
  return {id, metres};
}

// The order's lines for `original` shrink by `metres` in each line's unit,
// line after line, none below 0.
std::string shrinkLines(const std::string& materialsJson, const MaterialFigures& original, double metres) {
  Json lines = Json::parse(materialsJson, nullptr, /*allow_exceptions=*/false);
  // Text that does not parse is not an array either, so broken or unexpected content goes back
  // unchanged.
  if (!lines.is_array()) return materialsJson;
  for (Json& line : lines) {
    if (metres <= 0) break;
    if (!line.is_object()) continue;
    auto id = line.find("MaterialId");
    auto quantity = line.find("CalculatedQuantity");
    // Lines for other materials, and lines whose id is not an integer, are left as they are.
    if (id == line.end() || !id->is_number_integer() || id->get<std::int64_t>() != original.id) continue;
    if (quantity == line.end() || !quantity->is_number()) continue;
    auto unit = line.find("Unit");
    std::string lineUnit = unit != line.end() && unit->is_string() ? unit->get<std::string>() : "";
    stock::RollMeasure measure = measureOf(original, lineUnit);
    double held = quantity->get<double>();
    // `metres` counts down what is still to be taken. Taking 40 m from lines of 30 m and 50 m
    // empties the first, leaves 10 for the second and ends with 0 and 40. A line in another unit
    // is converted to metres for this and back again when it is written.
    double taken = std::min(metres, stock::linearMetresOf(held, measure));
    // A line that holds no length must not alter the count of metres still to take.
    if (taken <= 0) continue;
    *quantity = http::wireNumber(text::rounded(std::max(0.0, held - stock::quantityOfMetres(taken, measure))));
    metres -= taken;
  }
  return lines.dump();
}

}  // namespace

// A missing order or material goes out as null. The `substituted` mark is not sent.
Json toWire(const PurchaseRequest& r) {
  return {{"Id", r.id},
          {"CreatedAt", r.createdAt},
          {"OrderId", http::orNull(r.orderId)},
          {"OrderNumber", r.orderNumber},
          {"ClientName", r.clientName},
          {"OrderName", r.orderName},
          {"MaterialId", http::orNull(r.materialId)},
          {"MaterialName", r.materialName},
          {"RequiredQuantity", http::wireNumber(r.requiredQuantity)},
          {"Unit", r.unit},
          {"Status", r.status},
          {"Notes", r.notes}};
}

// A need of 120 with 45.5 free asks for 74.5. Creation time and status stay unset, and the caller
// must fill them before storing the request.
PurchaseRequest shortfallOf(const orders::Shortfall& s) {
  PurchaseRequest request;
  request.orderId = s.order.id;
  request.orderNumber = s.order.number;
  request.clientName = s.order.clientName;
  request.orderName = s.order.orderName;
  request.materialId = s.materialId;
  request.materialName = s.materialName;
  request.requiredQuantity = text::rounded(s.need - s.free);
  request.unit = s.unit;
  request.notes = "Потрібно " + text::plainNumber(s.need) + ", вільно " + text::plainNumber(s.free) + " " + s.unit;
  return request;
}

std::vector<std::int64_t> openRequestsFor(Tx& tx, std::int64_t materialId) {
  return store::openRequestsFor(tx, materialId);
}

// An empty `now`, which is the default, means the system clock. The database and the stock service
// are kept by reference and must outlive this object.
ProcurementService::ProcurementService(korvant::store::Database& db, stock::StockService& stock,
                                       korvant::store::Clock now)
    : db_(db), stock_(stock), now_(now ? std::move(now) : korvant::store::Clock(korvant::store::systemNow)) {}

bool ProcurementService::requestShortfall(Tx& tx, const orders::Shortfall& shortfall) {
  // The check and the insert share the caller's write transaction. An open request already there
  // is left as it stands, even if the shortfall has since changed.
  if (store::hasOpenRequest(tx, shortfall.order.id, shortfall.materialId)) return false;
  PurchaseRequest request = shortfallOf(shortfall);
  request.createdAt = korvant::store::isoDateTime(now_());
  request.status = kNewRequestStatus;
  store::insert(tx, request);
  return true;
}

std::vector<std::int64_t> ProcurementService::closeRequestsOfDeletedOrder(Tx& tx, const orders::OrderRef& order) {
  std::vector<std::int64_t> closed;
  std::string note = "Закрито: замовлення " + order.number + " видалено " + korvant::store::isoDateTime(now_());
  // The requests are found by order id, so the order's rows must still carry it when this runs.
  for (const PurchaseRequest& r : store::openRequestsOf(tx, order.id)) {
    store::setStatus(tx, r.id, kReceivedStatus, withNote(r.notes, note));
    closed.push_back(r.id);
  }
  return closed;
}

std::shared_ptr<const http::ListBody> ProcurementService::list() {
  // The first callback reads only the revision, which tells the cache whether its body is still
  // current; the second builds a new body.
  return cache_.get([this] { return db_.read([](Tx& tx) { return store::revision(tx); }); },
                    [this] {
                      return db_.read([this](Tx& tx) {
                        // Takes the texts of changed rows through `changes` and `listed`, with
                        // `list` as the full load, so one changed request need not mean
                        // serialising them all.
                        std::string json =
                            texts_.upToDate([&](std::int64_t since) { return store::changes(tx, since); },
                                            [&](const auto& ids) { return store::listed(tx, ids); },
                                            [&] { return store::list(tx); }, toWire);
                        // The revision is read in the same transaction as the rows, so the pair
                        // describes one state of the table.
                        return std::make_pair(store::revision(tx), std::move(json));
                      });
                    });
}

Json ProcurementService::setStatus(std::int64_t id, const std::string& status) {
  bool settable = status == kNewRequestStatus || status == kOrderedStatus || status == kInProgressStatus ||
                  status == kReceivedStatus;
  // Only substitute() writes off donors, so setting this status by hand would show a cover that
  // was never booked.
  if (status == kSubstitutedStatus) {
    throw HttpError(Status::bad_request, "Статус «" + status + "» встановлюється лише заміною матеріалу");
  }
  if (!settable) throw HttpError(Status::bad_request, "Невідомий статус заявки: «" + status + "»");
  return db_.write([&](Tx& tx) {
    auto request = store::find(tx, id);
    if (!request) throw HttpError(Status::not_found, "Заявку з id " + std::to_string(id) + " не знайдено");
    // The store writes status and notes together, so the present notes are passed back to keep
    // them. The `substituted` mark is untouched: a request reopened here still cannot be
    // substituted a second time.
    store::setStatus(tx, id, status, request->notes);
    request->status = status;
    return toWire(*request);
  });
}

// Works in two passes over one stock snapshot: first the orders in line, each against what those
// before it left, then the materials against their minimum. The second pass needs the first one
// finished, because only then does `held` contain every order's share.
Json ProcurementService::predictiveScan() {
  return db_.write([&](Tx& tx) {
    StockView figures(tx);
    OpenRequests open(tx);
    std::string now = korvant::store::isoDateTime(now_());
    int created = 0;
    auto make = [&](PurchaseRequest request) {
      // A shortage that rounds to zero is neither stored nor counted.
      if (request.requiredQuantity <= 0) return;
      request.createdAt = now;
      request.status = kNewRequestStatus;
      store::insert(tx, request);
      ++created;
    };
    orders::FirstComeStock held;
    orders::walkHoldingOrders(
        tx, [&](const orders::store::PlaceInLine& order, const std::map<std::int64_t, double>& needs) {
          for (const auto& [materialId, need] : needs) {
            const MaterialFigures* m = figures.find(materialId);
            if (!m) continue;  // a material since deleted: nothing to buy by
            // Read before this order's own needs are held. With 100 in stock and orders needing 60
            // and then 70, the first sees 100 and is covered, the second sees 40 and gets a
            // request for 30.
            double free = held.freeFor(materialId, m->quantity);
            // The order of the tests matters: open() marks the pair as it answers, so it may be
            // asked only once the line is known to be short.
            if (orders::covers(free, need) || !open.open(order.id, materialId)) continue;
            make(shortfallOf({.order = {order.id, std::string(order.orderNumber), std::string(order.clientName),
                                        std::string(order.orderName)},
                              .materialId = m->id,
                              .materialName = m->name,
                              .unit = m->unit,
                              .need = need,
                              .free = free}));
          }
          // Needs are held even when they are not covered, so orders later in line cannot count on
          // the same stock.
          held.hold(needs);
          return true;
        });
    for (const MaterialFigures& m : figures.materials) {
      double free = freeOf(m, held);
      // Below zero the orders' own requests already ask for the missing part.
      if (orders::covers(free, m.minQuantity) || !open.open(0, m.id)) continue;
      // This free figure is what remains after all holding orders, not one order's place in line.
      make(belowMinimum(m, free));
    }
    return Json{{"CreatedRequests", created}};
  });
}

// Walks the orders first to learn which lines are covered and which waiting orders are complete,
// and only then closes requests and moves orders. An order's move depends on its lines alone, not
// on whether it had a request.
Json ProcurementService::autoResolve(const http::SignedInUser& user) {
  return db_.write([&](Tx& tx) {
    StockView figures(tx);
    std::set<std::pair<std::int64_t, std::int64_t>> coveredLines;
    struct Ready {
      std::int64_t id;
      std::string number;
      std::string status;
    };
    // Status changes wait until the walk is over, so the orders being walked do not change under
    // it; the strings are copied for that reason.
    std::vector<Ready> ready;
    orders::FirstComeStock held;
    orders::walkHoldingOrders(
        tx, [&](const orders::store::PlaceInLine& order, const std::map<std::int64_t, double>& needs) {
          // Materials missing from the table do not clear this, so an order whose materials are
          // all deleted counts as covered.
          bool allCovered = true;
          for (const auto& [materialId, need] : needs) {
            const MaterialFigures* m = figures.find(materialId);
            if (!m) continue;  // as the print-plan check: nothing to check against
            if (orders::covers(held.freeFor(materialId, m->quantity), need)) {
              coveredLines.emplace(order.id, materialId);
            } else {
              allCovered = false;
            }
          }
          // An order that is still short keeps its claim. With 50 in stock and needs of 60 and
          // then 20, neither order is covered, although the second alone would fit.
          held.hold(needs);
          if (allCovered && order.orderStatus == orders::status::kWaitingForMaterials) {
            ready.push_back({order.id, std::string(order.orderNumber), std::string(order.orderStatus)});
          }
          return true;
        });

    std::string now = korvant::store::isoDateTime(now_());
    int resolved = 0;
    // These are the kept rows themselves, so openRequests() must not be called again inside the
    // loop: bringing them up to date could change what is being walked.
    for (const auto& [id, r] : openRequests(tx)) {
      // A request with any other status text still counts as open elsewhere but is not closed
      // here.
      if (r.status != kNewRequestStatus && r.status != kOrderedStatus && r.status != kInProgressStatus) continue;
      bool covered = false;
      if (r.orderId && r.materialId) {
        covered = coveredLines.contains({*r.orderId, *r.materialId});
      } else if (!r.fromOrder) {
        // Reached only by requests that never had an order. One whose order is gone matches
        // neither branch and stays open.
        const MaterialFigures* m = figures.find(r.materialId);
        covered = m && orders::covers(freeOf(*m, held), m->minQuantity);
      }
      if (!covered) continue;
      // The kept row carries no notes, so the full row is read to add to them.
      std::string notes = store::find(tx, r.id)->notes;
      store::setStatus(tx, r.id, kReceivedStatus, withNote(notes, "Покрито зі складу " + now));
      ++resolved;
    }

    for (const Ready& order : ready) {
      // Runs in the same transaction as the closings above, so the requests and the order statuses
      // change together.
      orders::changeStatus(
          tx,
          orders::changeOf(order.id, order.number, order.status, "status", "Матеріали покрито зі складу", user, now),
          orders::status::kPrintPlan);
    }
    return Json{{"resolvedCount", resolved}};
  });
}

// Only reads and books nothing, so the free lengths it offers are checked again by substitute().
Json ProcurementService::substitutes(std::int64_t id) {
  return db_.read([&](Tx& tx) {
    auto request = store::find(tx, id);
    if (!request) throw HttpError(Status::not_found, "Заявку з id " + std::to_string(id) + " не знайдено");
    StockView figures(tx);
    const MaterialFigures* original = figures.find(request->materialId);
    if (!original) {
      throw HttpError(Status::not_found, "Матеріал заявки «" + request->materialName + "» вже видалено з довідника");
    }
    orders::FirstComeStock held = orders::heldByAll(tx);

    // The request's own unit is used with the original's width: 60 m² of a 1.2 m wide material are
    // 50 m.
    double metres = stock::linearMetresOf(request->requiredQuantity, measureOf(*original, request->unit));
    std::vector<const MaterialFigures*> donors;
    for (const MaterialFigures& m : figures.materials) {
      // Donors with no more than half a millimetre of free length are left out.
      if (standsIn(m, *original) && stock::linearMetresOf(freeOf(m, held), measureOf(m, "")) > kMetresRounding) {
        donors.push_back(&m);
      }
    }
    // Narrowest first. The sort is stable and the materials come ordered by id, so equal widths
    // stay in id order.
    std::stable_sort(donors.begin(), donors.end(),
                     [](const MaterialFigures* a, const MaterialFigures* b) { return a->width < b->width; });
    Json candidates = Json::array();
    for (const MaterialFigures* m : donors) {
      // The width goes out in millimetres, 0.32 as 320. The cost is for the whole needed length,
      // even when the donor has less than that available.
      candidates.push_back({{"MaterialId", m->id},
                            {"MaterialName", m->name},
                            {"Width", http::wireNumber(text::rounded(m->width * 1000, 1))},
                            {"AvailableMeters", http::wireNumber(text::rounded(
                                                    stock::linearMetresOf(freeOf(*m, held), measureOf(*m, ""))))},
                            {"EstimatedCost", http::wireNumber(text::rounded(costOf(*m, metres), 2))}});
    }
    return Json{{"OriginalWidth", http::wireNumber(text::rounded(original->width * 1000, 1))},
                {"OriginalMeters", http::wireNumber(text::rounded(metres))},
                {"OriginalCost", http::wireNumber(text::rounded(costOf(*original, metres), 2))},
                {"Candidates", std::move(candidates)}};
  });
}

Json ProcurementService::substitute(const Json& body, const http::SignedInUser& user) {
  // A malformed body is refused before a write transaction is opened.
  auto [id, lengths] = readSubstitution(body);
  return db_.write([&](Tx& tx) {
    auto request = store::find(tx, id);
    if (!request) throw HttpError(Status::not_found, "Заявку з id " + std::to_string(id) + " не знайдено");
    // Tested before the status, because setStatus() can reopen a request that was already
    // substituted, and then the status alone would let it through.
    if (request->substituted) {
      throw HttpError(Status::conflict, "Заявку #" + std::to_string(id) +
                                            " вже покрито заміною: повторна заміна списала б матеріали вдруге");
    }
    if (!isOpen(request->status)) {
      throw HttpError(Status::conflict,
                      "Заявку #" + std::to_string(id) + " вже закрито (" + request->status + "): заміну не проведено");
    }
    StockView figures(tx);
    const MaterialFigures* original = figures.find(request->materialId);
    if (!original) {
      throw HttpError(Status::conflict, "Матеріал заявки «" + request->materialName + "» вже видалено з довідника");
    }
    orders::FirstComeStock held = orders::heldByAll(tx);

    // Every length is checked against what is free now before anything is booked.
    std::vector<Allocation> allocations;
    double totalMetres = 0;
    for (const auto& [materialId, metres] : lengths) {
      const MaterialFigures* donor = figures.find(materialId);
      if (!donor) throw HttpError(Status::not_found, "Матеріал з id " + std::to_string(materialId) + " не знайдено");
      if (!standsIn(*donor, *original)) {
        throw HttpError(Status::bad_request, "Матеріал «" + donor->name + "» не може замінити «" + original->name +
                                                 "»: потрібна та сама категорія і не менша ширина");
      }
      // An overbooked donor has negative free stock; counting it as zero keeps the quantity booked
      // below from going negative.
      double free = std::max(0.0, freeOf(*donor, held));
      double freeMetres = stock::linearMetresOf(free, measureOf(*donor, ""));
      // The screen shows 12.3456 m as 12.346. Sent back, that is more than the free length, but
      // within 12.3461 it is accepted.
      if (metres > freeMetres + kMetresRounding) {
        throw HttpError(Status::conflict, "Вільний залишок матеріалу «" + donor->name + "» — " +
                                              text::plainNumber(freeMetres) + " м.п., а виділено " +
                                              text::plainNumber(metres) + " м.п.: заміну не проведено");
      }
      // Because of that tolerance the converted length can slightly exceed the free stock, so the
      // write-off is capped at what is free.
      double quantity = std::min(free, stock::quantityOfMetres(metres, measureOf(*donor, "")));
      allocations.push_back({donor, metres, quantity});
      totalMetres += metres;
    }

    std::string forWhat = "Заміна за заявкою #" + std::to_string(request->id) +
                          (request->orderNumber.empty() ? "" : ", замовлення " + request->orderNumber) + " («" +
                          original->name + "»)";
    std::string donorsNote;
    for (const Allocation& a : allocations) {
      // Donors are written off in ascending material id, the order of the map the lengths came in.
      stock_.writeOff(tx, a.donor->id, a.quantity, user.username, forWhat);
      donorsNote += (donorsNote.empty() ? "" : "; ") + a.donor->name + ": " + text::plainNumber(a.metres) + " м.п. (" +
                    text::plainNumber(a.quantity) + " " + a.donor->unit + ")";
    }
    request->status = kSubstitutedStatus;
    request->notes = withNote(request->notes, "Замінено: " + donorsNote);
    // The status closes the request and the mark set next outlasts later status changes, so both
    // are needed.
    store::setStatus(tx, request->id, request->status, request->notes);
    store::markSubstituted(tx, request->id);

    // The total is not compared with the required quantity. A shorter cover still closes the
    // request, and the rest stays in the order's lines, where a later scan can ask for it again.
    if (request->orderId) {
      orders::changeMaterialLines(tx, *request->orderId,
                                  [&](const std::string& lines) { return shrinkLines(lines, *original, totalMetres); });
    }
    return toWire(*request);
  });
}

}  // namespace korvant::procurement
