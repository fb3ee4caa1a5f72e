// The procurement rules against a real SQLite file: the shortage analysis
// with orders competing first-come and materials below their minimum, cover
// from stock, the substitutes offered for a request, a substitution and its
// refusal, and the statuses a user may set.
#include <gtest/gtest.h>

#include "orders/order_workflow.h"
#include "orders/orders_service.h"
#include "orders/workflow_rules.h"
#include "procurement/procurement_service.h"
#include "refusal.h"
#include "repeats/repeats_service.h"
#include "stock/stock_service.h"
#include "store/database.h"
#include "test_support.h"

namespace korvant::procurement {
namespace {

using http::Json;
using korvant::store::Tx;
namespace status = orders::status;

using korvant::testing::refusal;

// The second field is the name that the write-offs and the order history are expected to carry.
const http::SignedInUser kBuyer{1, "buyer", "Постачальник"};

// A row for the materials table. The tests fill it by position, so the order of the fields
// matters. Width is in metres. For a material kept in kilograms the thickness serves as kilograms
// per square metre when length is turned into weight. An average price of 0 leaves the last
// purchase price in force.
struct MaterialSpec {
  const char* name;
  double quantity;
  double width = 1.0;
  const char* category = "Самоклейка";
  const char* unit = "м.кв";
  double minQuantity = 0;
  double price = 10;
  double averagePrice = 0;
  double thickness = 0;
};

// Runs the services together on one database file and one clock, so that a change made through one
// is seen by the others. Time moves only when a test or launch moves now_.
class ProcurementServiceTest : public ::testing::Test {
 protected:
  ProcurementServiceTest()
      : db_(korvant::store::Database::open(dir_.path() / "korvant.db")),
        orders_(*db_, [this] { return now_; }),
        repeats_(*db_, [this] { return now_; }),
        stock_(*db_, [this] { return now_; }),
        service_(*db_, stock_, [this] { return now_; }),
        workflow_(*db_, repeats_, service_, [this] { return now_; }) {}

  // Writes the row directly instead of booking a delivery, so the opening quantity does not pass
  // through the stock service. Returns the new id.
  std::int64_t material(const MaterialSpec& m) {
    return db_->write([&](Tx& tx) {
      tx.exec(
          "INSERT INTO materials (name, category, unit, price_per_unit, min_quantity, quantity, width, thickness, "
          "average_price) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
          std::string_view(m.name), std::string_view(m.category), std::string_view(m.unit), m.price, m.minQuantity,
          m.quantity, m.width, m.thickness, m.averagePrice);
      return tx.lastInsertId();
    });
  }

  // Launches an order a minute after the previous one.
  std::int64_t launch(const char* job, std::vector<std::pair<std::int64_t, double>> lines) {
    // Gives each order its own time, so the order of launching and the order by clock agree when
    // stock is shared first-come.
    now_ += 60;
    Json needs = Json::array();
    for (auto [id, quantity] : lines) {
      // The name here is a dummy: the requests are expected to carry the name from the materials
      // table, so only the id ties a line to its material.
      needs.push_back({{"materialId", id}, {"materialName", "М"}, {"calculatedQuantity", quantity}});
    }
    return orders_
        .launch({{"clientName", "ТОВ «Полиця»"},
                 {"orderName", job},
                 {"quantity", 1000},
                 {"finalPrice", 900},
                 {"materialRequirements", needs}})["id"]
        .get<std::int64_t>();
  }

  // Returns null for an unknown id; reading a field of that as a string then throws.
  Json order(std::int64_t id) {
    for (const Json& o : Json::parse(orders_.list()->json())) {
      if (o["id"] == id) return o;
    }
    return nullptr;
  }
  // What an order holds is read from its own materialsJson, the field that a substitution is
  // expected to shrink.
  double reserved(std::int64_t orderId, std::int64_t materialId) {
    return orders::needsOf(order(orderId)["materialsJson"].get<std::string>())[materialId];
  }
  Json requests() { return Json::parse(service_.list()->json()); }
  // Returns the first match only, so it does not suit a material with two requests, such as the
  // foil in the analysis test.
  Json requestFor(const std::string& materialName) {
    for (const Json& r : requests()) {
      if (r["MaterialName"] == materialName) return r;
    }
    return nullptr;
  }
  double stockOf(std::int64_t id) {
    return db_->read([&](Tx& tx) {
      auto q = tx.query("SELECT ifnull(quantity, 0) FROM materials WHERE id = ?1", id);
      q.next();
      return q.real(0);
    });
  }
  Json history() { return Json::parse(stock_.history(std::nullopt)->json()); }
  // Changes rows past the rules of the services, which lets a test reach states that a user may
  // not set, such as 'Виконано (Заміна)'.
  void exec(const std::string& sql) {
    db_->write([&](Tx& tx) { tx.exec(sql); });
  }

  // Members are built in this order and destroyed in reverse: the directory must exist before the
  // database opens in it and outlive it, and the stock, repeats and procurement services must
  // precede those that take them.
  testing::TempDir dir_;
  std::int64_t now_ = 1'790'000'000;
  std::unique_ptr<korvant::store::Database> db_;
  orders::OrdersService orders_;
  repeats::RepeatsService repeats_;
  stock::StockService stock_;
  ProcurementService service_;
  orders::OrderWorkflow workflow_;
};

TEST_F(ProcurementServiceTest, TheAnalysisSharesStockFirstComeAndAsksOnceForEachShortfallAndMinimum) {
  std::int64_t paper = material({"Папір", 100});
  // 2 kg against a minimum of 5, with no order involved, gives a request for 3.
  material({"Фарба", 2, 0, "Фарба", "кг", 5});
  std::int64_t film = material({"Плівка", 100, 1.0, "Самоклейка", "м.кв", 50});
  std::int64_t foil = material({"Фольга", 10, 1.0, "Фольга", "м.кв", 5});
  launch("Виконане", {{paper, 1000}});  // closed: holds nothing
  // There is no WHERE, so this must run while the finished order is the only one; later it would
  // close the two live orders as well.
  exec("UPDATE calculated_orders SET order_status = 'Виконаний'");
  std::int64_t first = launch("Перше", {{paper, 70}, {film, 80}});
  std::int64_t second = launch("Друге", {{paper, 50}, {foil, 30}});

  EXPECT_EQ(service_.predictiveScan(), Json({{"CreatedRequests", 5}}));
  struct Expected {
    const char* material;
    double quantity;
    const char* orderName;
  };
  // Paper: the first order takes 70 of 100, the second is 20 short. Film:
  // 20 free is under the minimum of 50. Foil: the order is 20 short, and the
  // minimum asks only for the 5 above zero that the order's request leaves.
  const Expected expected[] = {
      {"Папір", 20, "Друге"}, {"Фарба", 3, ""}, {"Плівка", 30, ""}, {"Фольга", 20, "Друге"}, {"Фольга", 5, ""}};
  Json made = requests();
  ASSERT_EQ(made.size(), std::size(expected));
  // The foil has two requests, so a match needs both the material and the order name. The five
  // pairs differ and the count is already checked, so finding each one also shows that nothing
  // else was made.
  for (const Expected& e : expected) {
    bool found = false;
    for (const Json& r : made) {
      if (r["MaterialName"] != e.material || r["OrderName"] != e.orderName) continue;
      found = true;
      EXPECT_EQ(r["RequiredQuantity"], e.quantity) << e.material;
      EXPECT_EQ(r["Status"], "Нова");
      // An empty order name must go with an empty order number, and a filled one with a filled
      // number.
      EXPECT_EQ(r["OrderNumber"] == "", *e.orderName == 0) << e.material;
    }
    EXPECT_TRUE(found) << e.material << " " << e.orderName;
  }
  EXPECT_EQ(order(first)["orderStatus"], status::kNew) << "the analysis moves no order";

  // A second run, or the print-plan check of the same order, finds them open.
  EXPECT_EQ(service_.predictiveScan(), Json({{"CreatedRequests", 0}}));
  EXPECT_EQ(workflow_.sendToProduction(second, kBuyer)["orderStatus"], status::kWaitingForMaterials);
  EXPECT_EQ(requests().size(), 5u);
  // Closed requests no longer block: the shortfall is asked for again.
  exec("UPDATE purchase_requests SET status = 'Отримано' WHERE material_name = 'Папір'");
  // Each closing status is tried on one material. Neither adds stock, so the paper is again 20
  // short and the ink 3, while the film and foil requests are still open: two new requests, not
  // five.
  exec("UPDATE purchase_requests SET status = 'Виконано (Заміна)' WHERE material_name = 'Фарба'");
  EXPECT_EQ(service_.predictiveScan(), Json({{"CreatedRequests", 2}}));
}

TEST_F(ProcurementServiceTest, CoverFromStockReceivesCoveredRequestsAndPlansTheWaitingOrder) {
  std::int64_t paper = material({"Папір", 10});
  std::int64_t varnish = material({"Лак", 0, 0, "Лак", "кг"});
  std::int64_t ink = material({"Фарба", 1, 0, "Фарба", "кг", 4});
  // The paper is 40 short and the varnish 2, so sending the order to production makes two
  // requests; the ink's minimum adds the third.
  std::int64_t id = launch("Етикетка", {{paper, 50}, {varnish, 2}});
  workflow_.sendToProduction(id, kBuyer);
  service_.predictiveScan();  // adds the ink's minimum
  ASSERT_EQ(requests().size(), 3u);
  // Moves the varnish on from the first status, to show that an ordered request stays put until
  // stock covers it and is then received like a new one.
  service_.setStatus(requestFor("Лак")["Id"].get<std::int64_t>(), "Замовлено");

  EXPECT_EQ(service_.autoResolve(kBuyer), Json({{"resolvedCount", 0}}));
  // Books a delivery through the stock service, as the warehouse would.
  auto receive = [&](std::int64_t materialId, double quantity) {
    stock_.book({{"MaterialId", materialId},
                 {"OperationType", "IN"},
                 {"Quantity", quantity},
                 {"Price", 5},
                 {"Manager", "Комірник"}});
  };
  // Both deliveries fill the gap exactly: 10 + 40 meets the 50 needed, and 1 + 3 meets the minimum
  // of 4. Reaching the amount is enough; nothing has to be left over.
  receive(paper, 40);
  receive(ink, 3);
  // Moves the clock so that the time in the notes can only be that of the cover, not of the
  // request or of the earlier run.
  now_ += 60;
  EXPECT_EQ(service_.autoResolve(kBuyer), Json({{"resolvedCount", 2}}));
  for (const char* name : {"Папір", "Фарба"}) {
    EXPECT_EQ(requestFor(name)["Status"], "Отримано") << name;
    EXPECT_NE(requestFor(name)["Notes"].get<std::string>().find(korvant::store::isoDateTime(now_)), std::string::npos);
  }
  EXPECT_EQ(requestFor("Лак")["Status"], "Замовлено");
  EXPECT_EQ(order(id)["orderStatus"], status::kWaitingForMaterials) << "the varnish is still short";

  receive(varnish, 2);
  // The last missing material arrives, so this one call both receives the request and moves the
  // order on to the print plan.
  EXPECT_EQ(service_.autoResolve(kBuyer), Json({{"resolvedCount", 1}}));
  EXPECT_EQ(order(id)["orderStatus"], status::kPrintPlan);
  // The move must also be recorded as the order's latest step, under the user who ran the cover.
  auto steps = db_->read([&](Tx& tx) { return orders::store::history(tx, id); });
  EXPECT_EQ(steps.back().newStatus, std::string(status::kPrintPlan));
  EXPECT_EQ(steps.back().username, "buyer");
  // The list kept through every change above reads as one read whole.
  EXPECT_EQ(service_.list()->json(), ProcurementService(*db_, stock_, [this] { return now_; }).list()->json());
}

// Ordered for an order: 33 м.кв of a 0.33 m paper, 100 linear metres, of a
// line of 50 of which 17 were free.
class SubstitutionTest : public ProcurementServiceTest {
 protected:
  // Only the original material falls short, so the order makes a single request and index 0 is
  // that request. The materials go in one after another, and a later test counts on their ids
  // being consecutive.
  SubstitutionTest() {
    original_ = material({"Папір / 0.330", 17, 0.33, "Самоклейка", "м.кв", 0, 10});
    // The last purchase price is 14 and the average 12, so the cost in the offer shows which one
    // was used.
    wide_ = material({"Папір", 500, 1.0, "Самоклейка", "м.кв", 0, 14, 12});
    film_ = material({"Плівка", 40, 0.5, "Самоклейка", "кг", 0, 100, 0, 0.08});
    material({"Папір / 0.220", 500, 0.22});                     // narrower
    material({"Фольга", 500, 1.0, "Фольга для тиснення"});      // another category
    std::int64_t held = material({"Зайнятий папір", 50, 1.0});  // all of it reserved
    // Launched before the order under test, so its 200 of the wide paper is already taken and 300
    // stay free.
    launch("Раніше", {{wide_, 200}, {held, 50}});
    order_ = launch("Етикетка", {{original_, 50}});
    workflow_.sendToProduction(order_, kBuyer);
    request_ = requests()[0]["Id"].get<std::int64_t>();
  }

  Json offerOf() { return service_.substitutes(request_); }
  // Builds the body as the substitute call takes it: material ids paired with lengths in linear
  // metres, not in the material's own unit.
  Json substitution(std::vector<std::pair<std::int64_t, double>> lines) {
    Json body = {{"requestId", request_}, {"substitutions", Json::array()}};
    for (auto [id, metres] : lines) body["substitutions"].push_back({{"materialId", id}, {"allocatedMeters", metres}});
    return body;
  }

  std::int64_t original_ = 0, wide_ = 0, film_ = 0, order_ = 0, request_ = 0;
};

TEST_F(SubstitutionTest, TheOfferListsWiderFreeMaterialsOfTheCategoryWithLengthsAndCosts) {
  Json offer = offerOf();
  // Widths are stored in metres and answered in millimetres: 0.33 becomes 330.
  EXPECT_EQ(offer["OriginalWidth"], 330);
  EXPECT_EQ(offer["OriginalMeters"], 100);
  EXPECT_EQ(offer["OriginalCost"], 330) << "100 m × 0.33 m × 10 per m²";
  // Narrowest first. Paper: 300 of 500 free; the average price wins over the
  // last purchase price. Film: 40 kg at 0.08 kg/m² and 0.5 m is 1000 m;
  // 100 m of it is 4 kg at 100 per kg.
  Json expected = Json::parse(R"([
    {"MaterialId": 3, "MaterialName": "Плівка", "Width": 500, "AvailableMeters": 1000, "EstimatedCost": 400},
    {"MaterialId": 2, "MaterialName": "Папір", "Width": 1000, "AvailableMeters": 300, "EstimatedCost": 1200}])");
  // The ids in the text above only hold the place; the real ones are put in before comparing.
  expected[0]["MaterialId"] = film_;
  expected[1]["MaterialId"] = wide_;
  // The whole array is compared, so the order counts, and a narrower, foreign or fully reserved
  // material in the offer would fail. The paper's 1200 is 100 m × 1 m × 12; the last purchase
  // price would have given 1400.
  EXPECT_EQ(offer["Candidates"], expected);
  EXPECT_EQ(refusal([&] { service_.substitutes(999); }), http::Status::not_found);
}

TEST_F(SubstitutionTest, ASubstitutionWritesOffTheDonorsClosesTheRequestAndShrinksTheReservation) {
  // The two lengths add up to the 100 m requested.
  Json done = service_.substitute(substitution({{wide_, 60}, {film_, 40}}), kBuyer);
  EXPECT_EQ(done["Status"], "Виконано (Заміна)");
  std::string notes = done["Notes"].get<std::string>();
  EXPECT_NE(notes.find("Папір: 60 м.п. (60 м.кв)"), std::string::npos) << notes;
  EXPECT_NE(notes.find("Плівка: 40 м.п. (1.6 кг)"), std::string::npos) << notes;
  EXPECT_EQ(requests()[0]["Status"], "Виконано (Заміна)");

  // Each donor is written off in its own unit. The paper loses 60 m × 1 m, 500 to 440. The film
  // loses 40 m × 0.5 m × 0.08 kg/m², which is 1.6 kg, 40 to 38.4.
  EXPECT_DOUBLE_EQ(stockOf(wide_), 440);
  EXPECT_NEAR(stockOf(film_), 38.4, 1e-9);
  std::string number = order(order_)["orderNumber"].get<std::string>();
  int writeOffs = 0;
  // Other kinds of entry are skipped; there must be one write-off per donor, each naming the
  // request and the order.
  for (const Json& e : history()) {
    if (e["OperationType"] != "OUT") continue;
    ++writeOffs;
    EXPECT_NE(e["Comment"].get<std::string>().find("заявкою #" + std::to_string(request_) + ", замовлення " + number),
              std::string::npos);
    EXPECT_EQ(e["Manager"], "buyer");
  }
  EXPECT_EQ(writeOffs, 2);
  // 100 m at 0.33 m is 33 м.кв off the line of 50.
  EXPECT_NEAR(reserved(order_, original_), 17, 1e-9);
  EXPECT_EQ(refusal([&] {
              service_.substitute(substitution({{wide_, 1}}), kBuyer);
            }),
            http::Status::conflict)
      << "a closed request is not substituted again";
}

TEST_F(SubstitutionTest, ARequestIsSubstitutedOnceWhateverItsStatusIsSetToLater) {
  service_.substitute(substitution({{wide_, 60}}), kBuyer);
  // Taken after the first substitution, so it is the level that the refused repeats must leave
  // alone.
  double left = stockOf(wide_);
  for (const char* status : {"Нова", "Замовлено", "В роботі"}) {
    // Puts the request back into an open status, so the refusal cannot rest on the status alone.
    // The donor still has enough free paper, which rules out a shortage as the reason.
    service_.setStatus(request_, status);
    EXPECT_EQ(refusal([&] {
                service_.substitute(substitution({{wide_, 60}}), kBuyer);
              }),
              http::Status::conflict)
        << status;
  }
  EXPECT_DOUBLE_EQ(stockOf(wide_), left) << "the donor is written off once";
  // The last status set in the loop stays, since a refused substitution does not close the
  // request.
  EXPECT_EQ(requests()[0]["Status"], "В роботі");
}

TEST_F(SubstitutionTest, TakenFreeMetresOrAWrongDonorRefuseTheWholeSubstitution) {
  // Read before the next launch on purpose: its second candidate still shows the paper's 300 m, of
  // which only 150 will be free.
  Json offer = offerOf();
  // After the offer another order takes 150 of the paper's 300 free.
  launch("Пізніше", {{wide_, 150}});
  struct Case {
    const char* what;
    std::vector<std::pair<std::int64_t, double>> lines;
    http::Status expected;
  };
  // In the first case the film line would pass by itself, so the refusal of the paper line must
  // leave the film untouched too. The narrower material is the fourth one inserted by the fixture,
  // hence original_ + 3.
  const Case cases[] = {
      {"offered length no longer free",
       {{film_, 40}, {wide_, offer["Candidates"][1]["AvailableMeters"].get<double>()}},
       http::Status::conflict},
      {"the requested material itself", {{original_, 10}}, http::Status::bad_request},
      {"a narrower material", {{original_ + 3, 10}}, http::Status::bad_request},
      {"an unknown material", {{999, 10}}, http::Status::not_found},
      {"no length", {{film_, 0}}, http::Status::bad_request},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusal([&] { service_.substitute(substitution(c.lines), kBuyer); }), c.expected) << c.what;
  }
  // One refused line must undo the whole call: no write-off, the film still at 40, the request
  // still new and the order still holding its 50.
  for (const Json& e : history()) EXPECT_NE(e["OperationType"], "OUT") << "nothing booked";
  EXPECT_DOUBLE_EQ(stockOf(film_), 40);
  EXPECT_EQ(requests()[0]["Status"], "Нова");
  EXPECT_DOUBLE_EQ(reserved(order_, original_), 50);
  // What is still free goes through.
  EXPECT_EQ(service_.substitute(substitution({{wide_, 150}}), kBuyer)["Status"], "Виконано (Заміна)");
}

TEST_F(ProcurementServiceTest, AUserSetsOnlyTheFourStatusesOfTheScreen) {
  std::int64_t paper = material({"Папір", 0});
  workflow_.sendToProduction(launch("Етикетка", {{paper, 5}}), kBuyer);
  std::int64_t id = requests()[0]["Id"].get<std::int64_t>();
  // Starts from the status that only a substitution sets, so the first case also shows that a user
  // may move a request out of it.
  exec("UPDATE purchase_requests SET status = 'Виконано (Заміна)'");
  struct Case {
    const char* status;
    http::Status expected;
  };
  // The accepted statuses come first and the refused ones after them, so the final check can tell
  // that no refusal changed the row. The match is exact: "нова" with a small letter is refused.
  const Case cases[] = {{"Нова", http::Status::ok},
                        {"Замовлено", http::Status::ok},
                        {"В роботі", http::Status::ok},
                        {"Отримано", http::Status::ok},
                        {"Виконано (Заміна)", http::Status::bad_request},
                        {"", http::Status::bad_request},
                        {"нова", http::Status::bad_request},
                        {"Скасовано", http::Status::bad_request}};
  for (const Case& c : cases) {
    // The helper gives ok when the call goes through, which lets accepted and refused statuses
    // share one table.
    EXPECT_EQ(refusal([&] { service_.setStatus(id, c.status); }), c.expected) << c.status;
    if (c.expected == http::Status::ok) {
      EXPECT_EQ(requests()[0]["Status"], c.status);
    }
  }
  EXPECT_EQ(requests()[0]["Status"], "Отримано");
  // A valid status on an unknown id, so the id is what gets refused.
  EXPECT_EQ(refusal([&] { service_.setStatus(999, "Нова"); }), http::Status::not_found);
}

}  // namespace
}  // namespace korvant::procurement
