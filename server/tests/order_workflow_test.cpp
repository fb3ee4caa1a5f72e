// The order workflow against a real SQLite file: the print-plan stock check
// with its purchase requests, status and approval refusals, the history,
// finishing into a repeat order, mockups and the reserved materials.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "orders/order_workflow.h"
#include "orders/orders_service.h"
#include "orders/reservations.h"
#include "orders/workflow_rules.h"
#include "procurement/procurement_service.h"
#include "refusal.h"
#include "repeats/repeats_service.h"
#include "stock/stock_service.h"
#include "store/database.h"
#include "test_support.h"

namespace korvant::orders {
namespace {

using http::Json;
using korvant::store::Tx;

using korvant::testing::refusal;

// The user is passed to the workflow as a plain value, with no sign-in; the history test expects
// this username in its entries.
const http::SignedInUser kAdmin{1, "admin", "Адміністратор"};

// The real services over one database file in a temporary directory, all reading the time from
// `now_`. GoogleTest builds a new fixture for each test, so each starts without orders or
// materials of another. Tests act through the services and use `exec` for states that these do not
// set directly.
class OrderWorkflowTest : public ::testing::Test {
 protected:
  OrderWorkflowTest()
      : db_(korvant::store::Database::open(dir_.path() / "korvant.db")),
        orders_(*db_, [this] { return now_; }),
        repeats_(*db_, [this] { return now_; }),
        stock_(*db_, [this] { return now_; }),
        procurement_(*db_, stock_, [this] { return now_; }),
        workflow_(*db_, repeats_, procurement_, [this] { return now_; }) {}

  // An empty `quantity` is stored as NULL, a material never received, which is not the same row as
  // one with 0. The id is read inside the same write, before another insert could replace the last
  // one.
  std::int64_t material(const char* name, std::optional<double> quantity, const char* unit = "м.кв") {
    return db_->write([&](Tx& tx) {
      tx.exec(
          "INSERT INTO materials (name, category, unit, price_per_unit, min_quantity, quantity) "
          "VALUES (?1, 'Самоклейка', ?2, 10, 0, ?3)",
          std::string_view(name), std::string_view(unit), quantity);
      return tx.lastInsertId();
    });
  }

  // Launches an order a minute after the previous one.
  std::int64_t launch(const char* job, Json lines, Json extra = Json::object()) {
    // Gives every order its own launch time. Reservations are served by order date, so orders with
    // equal times would leave the tests on competing orders without a clear first.
    now_ += 60;
    Json body = {{"clientName", "ТОВ «Смачна полиця»"},
                 {"orderName", job},
                 {"quantity", 10000},
                 {"finalPrice", 9000},
                 {"materialRequirements", std::move(lines)}};
    // Applied last, so `extra` can replace a default field as well as add new ones.
    body.update(extra);
    return orders_.launch(body)["id"].get<std::int64_t>();
  }

  // Every line calls its material "М", whatever its real name is. Purchase requests are still
  // expected to carry names such as "Папір", so those must come from the materials table.
  static Json line(std::int64_t materialId, double quantity) {
    return {{"materialId", materialId}, {"materialName", "М"}, {"calculatedQuantity", quantity}};
  }

  // Looks in the list as clients get it, not in the table, so a stale list would show up here. An
  // unknown id gives null.
  Json order(std::int64_t id) {
    for (const Json& o : Json::parse(orders_.list()->json())) {
      if (o["id"] == id) return o;
    }
    return nullptr;
  }
  // Throws when the order is missing or its status is null, since null does not convert to a
  // string; tests of those cases look at `order` itself.
  std::string statusOf(std::int64_t id) { return order(id)["orderStatus"].get<std::string>(); }
  Json requests() { return Json::parse(procurement_.list()->json()); }
  // Changes the tables behind the services' backs, one write for each statement. Lists and
  // reservations must notice such changes too.
  void exec(const std::string& sql) {
    db_->write([&](Tx& tx) { tx.exec(sql); });
  }

  // The order of these members matters: they are built from top to bottom and destroyed from
  // bottom to top. The directory outlives the open database, the database outlives the services,
  // and `workflow_` comes after the `repeats_` and `procurement_` it is given.
  testing::TempDir dir_;
  std::int64_t now_ = 1'790'000'000;
  std::unique_ptr<korvant::store::Database> db_;
  OrdersService orders_;
  repeats::RepeatsService repeats_;
  stock::StockService stock_;
  procurement::ProcurementService procurement_;
  OrderWorkflow workflow_;
};

TEST_F(OrderWorkflowTest, CoveredLinesGoToThePrintPlanAndUnknownMaterialsAreIgnored) {
  // The two paper lines need 60 + 40 = 100, exactly what is in stock, so an equal amount counts as
  // covered.
  std::int64_t paper = material("Папір", 100);
  // Two lines on the same material add up; an ink row with no ink (0) and a
  // material that is not there take nothing from stock.
  std::int64_t id = launch("Етикетка", {line(paper, 60), line(paper, 40), line(0, 500), line(9999, 500)});
  EXPECT_EQ(workflow_.sendToProduction(id, kAdmin)["orderStatus"], status::kPrintPlan);
  EXPECT_EQ(statusOf(id), status::kPrintPlan);
  EXPECT_TRUE(requests().empty());
}

TEST_F(OrderWorkflowTest, AShortOrderWaitsAndAsksForEachShortfallOnceWhileTheRequestIsOpen) {
  std::int64_t paper = material("Папір", 100), varnish = material("Лак", std::nullopt, "кг"),
               ink = material("Фарба", 5, "кг");
  // Paper is short by 150.5 - 100 = 50.5 and varnish by 2 - 0 = 2. Ink needs 1 of the 5 there, so
  // it gets no request.
  std::int64_t id = launch("Етикетка", {line(paper, 150.5), line(varnish, 2), line(ink, 1)});

  workflow_.sendToProduction(id, kAdmin);
  EXPECT_EQ(statusOf(id), status::kWaitingForMaterials);
  Json made = requests();
  ASSERT_EQ(made.size(), 2u);
  std::map<std::string, Json> byName;
  // Keyed by material name, so the test does not depend on the order in which the requests are
  // listed.
  for (const Json& r : made) byName[r["MaterialName"]] = r;
  EXPECT_EQ(byName["Папір"]["RequiredQuantity"], 50.5);
  EXPECT_EQ(byName["Папір"]["Unit"], "м.кв");
  EXPECT_EQ(byName["Лак"]["RequiredQuantity"], 2) << "never received counts as none in stock";
  for (const Json& r : made) {
    EXPECT_EQ(r["Status"], "Нова");
    EXPECT_EQ(r["OrderNumber"], order(id)["orderNumber"]);
    EXPECT_EQ(r["ClientName"], "ТОВ «Смачна полиця»");
    EXPECT_EQ(r["OrderName"], "Етикетка");
    // `now_` has not moved since the launch, so the time can be compared exactly.
    EXPECT_EQ(r["CreatedAt"], korvant::store::isoDateTime(now_));
  }

  // Sent again while short: the open requests stand, no new ones.
  workflow_.sendToProduction(id, kAdmin);
  EXPECT_EQ(requests().size(), 2u);
  // Once the paper request is received (or done by substitution) a new
  // shortfall asks again; other open statuses still count as open.
  exec("UPDATE purchase_requests SET status = 'Отримано' WHERE material_name = 'Папір'");
  exec("UPDATE purchase_requests SET status = 'В роботі' WHERE material_name = 'Лак'");
  workflow_.sendToProduction(id, kAdmin);
  // The third request is for paper alone; the varnish one, now in work, still stands for its
  // shortfall.
  EXPECT_EQ(requests().size(), 3u);

  // Stock arrives: sending again plans the order.
  exec("UPDATE materials SET quantity = 1000");
  EXPECT_EQ(workflow_.sendToProduction(id, kAdmin)["orderStatus"], status::kPrintPlan);
  // A send that succeeds asks for nothing more, and it does not remove the requests made before.
  EXPECT_EQ(requests().size(), 3u);
}

TEST_F(OrderWorkflowTest, OrdersCompetingForOneMaterialAreServedFirstComeWhateverTheOrderOfSending) {
  std::int64_t film = material("Плівка", 100);
  std::int64_t first = launch("Перше", {line(film, 80)});
  std::int64_t second = launch("Друге", {line(film, 50)});

  // The later order is sent first, yet the earlier one holds 80 of the 100.
  workflow_.sendToProduction(second, kAdmin);
  EXPECT_EQ(statusOf(second), status::kWaitingForMaterials);
  ASSERT_EQ(requests().size(), 1u);
  // The earlier order leaves 100 - 80 = 20, so the later one, needing 50, lacks 30. Had the first
  // order not been counted, 100 would have covered it.
  EXPECT_EQ(requests()[0]["RequiredQuantity"], 30);
  workflow_.sendToProduction(first, kAdmin);
  EXPECT_EQ(statusOf(first), status::kPrintPlan);

  // A cancelled reservation, or an order no longer active, holds nothing.
  exec("UPDATE calculated_orders SET reservation_cancelled = 1 WHERE id = " + std::to_string(first));
  EXPECT_EQ(workflow_.sendToProduction(second, kAdmin)["orderStatus"], status::kPrintPlan);
  exec("UPDATE calculated_orders SET reservation_cancelled = 0 WHERE id = " + std::to_string(first));
  // Takes the second order out of the print plan, so that the next send has to check the stock
  // again with the first order's 80 back in force.
  workflow_.setStatus(second, std::string(status::kApproved), kAdmin);
  EXPECT_EQ(workflow_.sendToProduction(second, kAdmin)["orderStatus"], status::kWaitingForMaterials);
  // A rejected order holds nothing, so the whole 100 is free for the second one again.
  workflow_.setStatus(first, std::string(status::kRejected), kAdmin);
  EXPECT_EQ(workflow_.sendToProduction(second, kAdmin)["orderStatus"], status::kPrintPlan);

  // A printing or closed order is not sent back to the plan.
  for (std::string_view closed : {status::kPrinting, status::kDone, status::kRejected, status::kArchived}) {
    workflow_.setStatus(first, std::string(closed), kAdmin);
    EXPECT_EQ(refusal([&] { workflow_.sendToProduction(first, kAdmin); }), http::Status::conflict) << closed;
  }
  EXPECT_EQ(refusal([&] { workflow_.sendToProduction(999, kAdmin); }), http::Status::not_found);
}

TEST_F(OrderWorkflowTest, OnlyTheKnownStatusesAreSetAndOnlyOnKnownOrders) {
  std::int64_t id = launch("Етикетка", Json::array());
  // Walks one order through all of these in turn, including from archived to done: a status has to
  // be known, but it need not follow from the one before.
  for (std::string_view s :
       {status::kNew, status::kApproved, status::kWaitingForMaterials, status::kPrintPlan, status::kPrinting,
        status::kShipped, status::kRejected, status::kArchived, status::kDone}) {
    EXPECT_EQ(workflow_.setStatus(id, std::string(s), kAdmin)["orderStatus"], s);
  }
  // The text must match exactly: a small first letter or a trailing space is refused, not
  // corrected.
  for (const char* bad : {"", "Готово", "новий", "Новий ", "Archive"}) {
    EXPECT_EQ(refusal([&] { workflow_.setStatus(id, bad, kAdmin); }), http::Status::bad_request) << bad;
  }
  // The last good status is still there, so the refused values changed nothing.
  EXPECT_EQ(statusOf(id), status::kDone);
  EXPECT_EQ(refusal([&] { workflow_.setStatus(999, std::string(status::kApproved), kAdmin); }),
            http::Status::not_found);
}

TEST_F(OrderWorkflowTest, ApprovalsAreTechOrFinAndEachSetsItsOwnFlag) {
  // Who may give them is the permissions table's business, before this runs.
  for (const char* approval : {"tech", "fin"}) {
    // A new order for each approval, so a flag set in the first round cannot pass for one set in
    // the second.
    std::int64_t id = launch("Етикетка", Json::array());
    workflow_.approve(id, approval, kAdmin);
    Json o = order(id);
    EXPECT_EQ(o["isTechApproved"], std::string(approval) == "tech");
    EXPECT_EQ(o["isFinApproved"], std::string(approval) == "fin");
  }
  std::int64_t id = launch("Етикетка", Json::array());
  for (const char* unknown : {"boss", "", "Tech"}) {
    EXPECT_EQ(refusal([&] { workflow_.approve(id, unknown, kAdmin); }), http::Status::bad_request) << unknown;
  }
  // The approval is a known one here, so it is the missing order that is refused, with 404 rather
  // than 400.
  EXPECT_EQ(refusal([&] { workflow_.approve(999, "tech", kAdmin); }), http::Status::not_found);
}

TEST_F(OrderWorkflowTest, EveryChangeIsRecordedWithTheUserAndTheTime) {
  // With no material lines nothing can be short, so sending this order goes straight to the print
  // plan.
  std::int64_t id = launch("Етикетка", Json::array());
  // Taken now because the order is gone from the list by the time the history is checked.
  std::string number = order(id)["orderNumber"];
  http::SignedInUser technologist{2, "lysenko", "Технолог"};
  workflow_.approve(id, "tech", technologist);
  // Sets the approval five seconds before the later entries, so that entry 0 and entry 3 must
  // carry different times.
  now_ += 5;
  workflow_.setStatus(id, std::string(status::kApproved), kAdmin);
  workflow_.sendToProduction(id, kAdmin);
  EXPECT_EQ(refusal([&] { workflow_.approve(id, "boss", technologist); }), http::Status::bad_request);
  workflow_.remove(id, kAdmin);
  EXPECT_EQ(refusal([&] { workflow_.remove(id, kAdmin); }), http::Status::not_found);

  // Read after the order was removed: its history outlives it.
  auto entries = db_->read([&](Tx& tx) { return store::history(tx, id); });
  ASSERT_EQ(entries.size(), 4u) << "a refusal leaves no line";
  struct Expected {
    const char* action;
    // Approving and deleting set no new status, so `newStatus` is empty for them, while
    // `oldStatus` always tells what the order was in.
    std::optional<std::string> oldStatus, newStatus;
    const char* detail;
    const char* user;
  };
  const Expected expected[] = {
      {"approve", "Новий", std::nullopt, "tech", "lysenko"},
      {"status", "Новий", "Затверджено", "", "admin"},
      {"send-to-production", "Затверджено", "План друку", "", "admin"},
      {"delete", "План друку", std::nullopt, "", "admin"},
  };
  // The assertion on the size above stops the test before this loop could run past the four
  // expected entries.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].orderNumber, number);
    EXPECT_EQ(entries[i].action, expected[i].action);
    EXPECT_EQ(entries[i].oldStatus, expected[i].oldStatus) << i;
    EXPECT_EQ(entries[i].newStatus, expected[i].newStatus) << i;
    EXPECT_EQ(entries[i].detail, expected[i].detail);
    EXPECT_EQ(entries[i].username, expected[i].user);
  }
  EXPECT_EQ(entries[0].userRole, "Технолог");
  EXPECT_EQ(entries[0].at, korvant::store::isoDateTime(now_ - 5));
  EXPECT_EQ(entries[3].at, korvant::store::isoDateTime(now_));
  EXPECT_TRUE(order(id).is_null());
}

TEST_F(OrderWorkflowTest, DeletingAnOrderClosesItsOpenRequestsAndSaysSoInItsHistory) {
  // Nothing is in stock, so every line below is short: two requests for the first order and one
  // for the second, three in all.
  std::int64_t paper = material("Папір", 0), ink = material("Фарба", 0, "кг");
  std::int64_t gone = launch("Видалене", {line(paper, 10), line(ink, 1)});
  std::int64_t kept = launch("Лишається", {line(paper, 5)});
  workflow_.sendToProduction(gone, kAdmin);
  workflow_.sendToProduction(kept, kAdmin);
  std::string number = order(gone)["orderNumber"];
  std::map<std::string, Json> before;  // by order name and material
  // Each order has one line for a material, so the order name joined with the material name picks
  // out a single request.
  for (const Json& r : requests()) before[r["OrderName"].get<std::string>() + r["MaterialName"].get<std::string>()] = r;
  ASSERT_EQ(before.size(), 3u);
  // One of them already received stays as it was.
  exec("UPDATE purchase_requests SET status = 'Отримано', notes = 'прийшло' WHERE material_id = " +
       std::to_string(ink));

  // Time moves on, so the stamp in the closing note must be that of the deletion and not of the
  // request.
  now_ += 30;
  workflow_.remove(gone, kAdmin);
  for (const Json& r : requests()) {
    std::string key = r["OrderName"].get<std::string>() + r["MaterialName"].get<std::string>();
    if (key == "ВидаленеПапір") {
      EXPECT_EQ(r["Status"], "Отримано");
      // The note is added on a new line below what was there, so earlier notes are not lost.
      EXPECT_EQ(r["Notes"], before[key]["Notes"].get<std::string>() + "\nЗакрито: замовлення " + number + " видалено " +
                                korvant::store::isoDateTime(now_));
    } else if (key == "ВидаленеФарба") {
      EXPECT_EQ(r["Notes"], "прийшло");
    } else {
      EXPECT_EQ(r, before[key]) << "another order's request";
    }
  }
  auto entries = db_->read([&](Tx& tx) { return store::history(tx, gone); });
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().action, "delete");
  // The history names only the request this deletion closed; the ink request had been received
  // before and is left out.
  EXPECT_EQ(entries.back().detail, "Закрито заявки: #" + before["ВидаленеПапір"]["Id"].dump());
}

TEST_F(OrderWorkflowTest, AFinishedOrderIsListedAsARepeatOrderCarryingItsLaunchForm) {
  Json form = {{"selectedClient", "ТОВ «Смачна полиця»"},
               {"orderName", "Етикетка"},
               {"lengthRepeat", 100},
               {"heightFormat", 70},
               {"labelsAcross", 2},
               {"colorsCount", 4}};
  std::int64_t id = launch("Етикетка", Json::array(), {{"calculatorSnapshot", form}});
  workflow_.setStatus(id, std::string(status::kPrintPlan), kAdmin);
  // The print plan is not the end of the work, so nothing is listed as a repeat order yet.
  EXPECT_EQ(repeats_.list(repeats::Kind::Repeat)->json(), "[]");
  workflow_.setStatus(id, std::string(status::kDone), kAdmin);
  workflow_.setStatus(id, std::string(status::kDone), kAdmin);

  Json listed = Json::parse(repeats_.list(repeats::Kind::Repeat)->json());
  ASSERT_EQ(listed.size(), 1u) << "finished twice, kept once";
  EXPECT_EQ(listed[0]["orderNumber"], order(id)["orderNumber"]);
  // Built from the form: length 100, height 70 and 2 labels across give "100x70 (Z-2)".
  EXPECT_EQ(listed[0]["formatName"], "100x70 (Z-2)");
  // The form is kept as text inside the record; parsing it first keeps spacing out of the
  // comparison.
  EXPECT_EQ(Json::parse(listed[0]["jsonData"].get<std::string>()), form);
}

TEST_F(OrderWorkflowTest, OnlyRasterPictureMockupsAreServed) {
  std::int64_t id = launch("Етикетка", Json::array());
  EXPECT_EQ(refusal([&] { workflow_.mockup(id); }), http::Status::not_found) << "no mockup";
  EXPECT_EQ(refusal([&] { workflow_.mockup(999); }), http::Status::not_found);
  // Type and scheme are matched in any letter case, but the type must match to its end, so "pngx"
  // does not pass as "png". A url without ";base64," or with nothing after it is refused as well.
  const std::pair<const char*, bool> cases[] = {
      {"data:image/png;base64,iVBORw0KGgo=", true},
      {"data:image/jpeg;base64,/9j/4AAQ", true},
      {"DATA:IMAGE/GIF;base64,R0lGODlh", true},
      {"data:image/webp;base64,UklGRg==", true},
      {"data:image/svg+xml;base64,PHN2Zz4=", false},
      {"data:text/html;base64,PHNjcmlwdD4=", false},
      {"data:image/pngx;base64,AAAA", false},
      {"data:image/png,<svg>", false},
      {"data:image/png;base64,", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const auto& [dataUrl, served] : cases) {
    // Written straight to the store, so each value is really there and it is the reading that must
    // refuse it.
    db_->write([&](Tx& tx) { store::setMockup(tx, id, dataUrl); });
    if (served) {
      // A served picture comes back exactly as stored, capitals in its prefix included.
      EXPECT_EQ(workflow_.mockup(id), Json({{"mockupBase64", dataUrl}})) << dataUrl;
    } else {
      EXPECT_EQ(refusal([&] { workflow_.mockup(id); }), http::Status::not_found) << dataUrl;
    }
  }
}

TEST_F(OrderWorkflowTest, ReservedMaterialsListActiveUncancelledOrdersFirstComeWithoutStatusAsNull) {
  std::int64_t paper = material("Папір", 100);
  std::int64_t first = launch("Перше", {line(paper, 10)});
  // Its only line has material id 0, which reserves nothing, so the order must stay off the list
  // although it is active.
  launch("Без матеріалів", {line(0, 1)});
  std::int64_t cancelled = launch("Скасоване", {line(paper, 10)});
  std::int64_t done = launch("Виконане", {line(paper, 10)});
  std::int64_t bare = launch("Без статусу", {line(paper, 10)});
  exec("UPDATE calculated_orders SET reservation_cancelled = 1 WHERE id = " + std::to_string(cancelled));
  // An empty status does not close an order: it keeps its place in the list and is shown as null.
  exec("UPDATE calculated_orders SET order_status = '' WHERE id = " + std::to_string(bare));
  workflow_.setStatus(done, std::string(status::kDone), kAdmin);

  Json reserved = Json::parse(workflow_.reservedMaterials()->json());
  ASSERT_EQ(reserved.size(), 2u);
  EXPECT_EQ(reserved[0]["Id"], first);
  EXPECT_EQ(reserved[1]["Id"], bare);
  EXPECT_TRUE(reserved[1]["OrderStatus"].is_null());
  EXPECT_TRUE(order(bare)["orderStatus"].is_null());
  for (const char* field : {"Id", "OrderNumber", "OrderName", "ClientName", "OrderStatus", "OrderDate"}) {
    EXPECT_TRUE(reserved[0].contains(field)) << field;
  }
  Json lines = Json::parse(reserved[0]["MaterialsJson"].get<std::string>());
  // The lines were sent with names like "materialId" and are kept with a capital first letter, so
  // readers of the stored JSON must use "MaterialId".
  EXPECT_EQ(lines[0]["MaterialId"], paper);
  EXPECT_EQ(lines[0]["CalculatedQuantity"], 10);
}

TEST_F(OrderWorkflowTest, ACancelledReservationLeavesTheListFreesItsStockAndKeepsTheStatus) {
  std::int64_t paper = material("Папір", 100);
  // The two together want 130 of the 100, so as long as the first holds its 80 the second would be
  // 30 short.
  std::int64_t held = launch("Тримає", {line(paper, 80)});
  std::int64_t later = launch("Пізніше", {line(paper, 50)});
  // Read once, so the list is cached before the release.
  ASSERT_EQ(Json::parse(workflow_.reservedMaterials()->json()).size(), 2u);

  Json released = workflow_.cancelReservation(held, kAdmin);
  EXPECT_EQ(released["orderStatus"], "Новий");
  // The reply and the list agree that the release left the status alone.
  EXPECT_EQ(statusOf(held), "Новий");
  Json reserved = Json::parse(workflow_.reservedMaterials()->json());
  ASSERT_EQ(reserved.size(), 1u);
  EXPECT_EQ(reserved[0]["Id"], later);
  // The 80 held ahead of it no longer count: 100 cover the later order's 50.
  EXPECT_EQ(workflow_.sendToProduction(later, kAdmin)["orderStatus"], "План друку");
  // In the print plan the released order would hold nothing.
  EXPECT_EQ(refusal([&] { workflow_.sendToProduction(held, kAdmin); }), http::Status::conflict);
  EXPECT_EQ(statusOf(held), "Новий");

  // A second release changes nothing and writes no second line.
  EXPECT_EQ(workflow_.cancelReservation(held, kAdmin)["orderStatus"], "Новий");
  auto entries = db_->read([&](Tx& tx) { return store::history(tx, held); });
  // One line in all: the refused send above and the repeated release have added none.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].action, "cancel-reserve");
  EXPECT_EQ(entries[0].oldStatus, "Новий");
  // A release is recorded with the status it found and no new one, since it sets none.
  EXPECT_EQ(entries[0].newStatus, std::nullopt);
  EXPECT_EQ(entries[0].username, "admin");

  EXPECT_EQ(refusal([&] { workflow_.cancelReservation(999'999, kAdmin); }), http::Status::not_found);
}

// The writer keeps the line between writes and reads only the orders the
// change log names; a read walks the tables. After every kind of change the
// two must agree, including after a write that failed part-way: its place in
// the log is taken again by the next change.
TEST_F(OrderWorkflowTest, TheLineTheWriterKeepsWalksAsTheTablesDoThroughEveryKindOfChange) {
  std::int64_t paper = material("Папір", 100);
  std::int64_t film = material("Плівка", 100);
  // Copies the line into plain values, so it can be compared after the transaction has ended. The
  // vector keeps the order, so two lines with the same orders in another sequence are not equal.
  auto walked = [](Tx& tx) {
    std::vector<std::tuple<std::int64_t, std::string, std::string, std::map<std::int64_t, double>>> line;
    for (const HoldingOrder& h : holdingOrders(tx)) {
      line.emplace_back(h.order.id, h.order.orderStatus, h.order.orderDate, h.needs);
    }
    return line;
  };
  auto expectSameLine = [&](const char* step) {
    // The writer goes first and catches up with the changes since its last look; the reader then
    // gives the answer to compare with. The size goes back to the caller, because two equal lines
    // could both be wrong.
    auto kept = db_->write(walked);
    EXPECT_EQ(kept, db_->read(walked)) << step;
    return kept.size();
  };
  // The id is put at the very end, so each statement must stop right where its value belongs.
  auto sql = [&](const std::string& statement, std::int64_t id) { exec(statement + std::to_string(id)); };

  std::int64_t a = launch("А", {line(paper, 10), line(film, 5)});
  std::int64_t b = launch("Б", {line(paper, 20)});
  std::int64_t c = launch("В", {line(film, 30)});
  std::int64_t d = launch("Г", {line(paper, 1)});
  EXPECT_EQ(expectSameLine("launched"), 4u);
  // A planned order still reserves its paper, so it stays in the line with another status.
  workflow_.sendToProduction(b, kAdmin);
  expectSameLine("sent");
  workflow_.setStatus(c, std::string(status::kDone), kAdmin);
  EXPECT_EQ(expectSameLine("finished"), 3u);
  workflow_.cancelReservation(d, kAdmin);
  // Orders "А" and "Б" are left: "В" is done and "Г" has been released.
  EXPECT_EQ(expectSameLine("released"), 2u);
  std::string filmOnly = "[{\"MaterialId\":" + std::to_string(film) + ",\"CalculatedQuantity\":7}]";
  // Changes both place and needs: "Б" now comes before "А" by its date and wants 7 of the film
  // instead of 20 of the paper. A line that only replaced the order where it stood would be in the
  // wrong sequence.
  sql("UPDATE calculated_orders SET order_date = '2001-01-01T00:00:00Z', materials_json = '" + filmOnly +
          "' WHERE id = ",
      b);
  expectSameLine("moved to the front with other lines, by another program");

  auto failingWrite = [&](Tx& tx) {
    // This would put "А" ahead of "Б", whose date is 2001, so a kept line that missed the undoing
    // would show in the order of the two.
    tx.exec("UPDATE calculated_orders SET order_date = '2000-01-01T00:00:00Z' WHERE id = ?1", a);
    walked(tx);  // the line now holds the change about to be undone
    throw std::runtime_error("the write fails after reading the line");
  };
  EXPECT_THROW(db_->write(failingWrite), std::runtime_error);
  std::int64_t e = launch("Д", {line(paper, 2)});  // takes the undone change's place in the log
  // "А" and "Б" as they were before the failed write, plus the new "Д".
  EXPECT_EQ(expectSameLine("after an undone write"), 3u);

  sql("DELETE FROM calculated_orders WHERE id = ", e);
  EXPECT_EQ(expectSameLine("removed"), 2u);
  exec("DELETE FROM list_changes");  // the log no longer reaches back to the kept line
  sql("UPDATE calculated_orders SET reservation_cancelled = 0, order_status = 'Новий' WHERE id = ", d);
  // "Г" is back beside "А" and "Б". No log entry is left from before this update, so the writer
  // cannot get here by following the log from its old place.
  EXPECT_EQ(expectSameLine("read whole again"), 3u);
}

}  // namespace
}  // namespace korvant::orders
