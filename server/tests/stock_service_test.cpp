// Stock booking against a real SQLite file: receipts, write-offs, width
// variants, changes and removals of booked operations, and the rule that a
// material's stored balance is always a replay of its history.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "orders/order_workflow.h"
#include "orders/orders_service.h"
#include "procurement/procurement_service.h"
#include "refusal.h"
#include "repeats/repeats_service.h"
#include "seed/demo_seed.h"
#include "stock/booking.h"
#include "stock/stock_service.h"
#include "stock/stock_store.h"
#include "store/database.h"
#include "test_support.h"

namespace korvant::stock {
namespace {

using http::HttpError;
using http::Json;
using http::Status;
using korvant::store::Tx;
using korvant::testing::refusal;

// Exercises StockService directly against a database file made anew for each test. The fixture
// inserts materials by SQL, books through the service with bodies built by op, and reads back both
// the stored figures and the history. The tests keep comparing those two, since a balance is right
// only if replaying the entries in booking order gives it. Figures keeps a NULL quantity or
// average apart from zero, which tells a material never received from one that is used up. Later
// tests add the demo seed, order reservations and several connections writing at once.
struct Figures {
  std::optional<double> quantity;
  std::optional<double> averagePrice;
  double pricePerUnit;
};

class StockServiceTest : public ::testing::Test {
 protected:
  // Member order matters: the database opens inside dir_ and the service works on db_, so they are
  // built in that order and destroyed in reverse. The clock is fixed, which makes operation dates
  // predictable.
  StockServiceTest()
      : db_(korvant::store::Database::open(dir_.path() / "korvant.db")), service_(*db_, [] { return 1'790'000'000; }) {}

  // Written past the service, so a quantity given here has no history entry yet; the first
  // successful booking has to open the history with it. Left out, the quantity and average are
  // stored as NULL.
  std::int64_t material(const std::string& name, std::optional<double> width = std::nullopt,
                        std::optional<double> quantity = std::nullopt,
                        std::optional<double> averagePrice = std::nullopt, double price = 9) {
    return db_->write([&](Tx& tx) {
      tx.exec(
          "INSERT INTO materials (name, category, sub_category, unit, price_per_unit, min_quantity, thickness, width, "
          "quantity, average_price) VALUES (?1, 'Самоклейка', 'Напівглянець', 'м.кв', ?2, 500, 0.08, ?3, ?4, ?5)",
          name, price, width, quantity, averagePrice);
      return tx.lastInsertId();
    });
  }

  // A valid body by default; tests overwrite single fields to spoil or extend it. Width 0 stands
  // for a booking that names no width.
  static Json op(std::string_view type, std::int64_t materialId, double quantity, double price = 0, double width = 0) {
    return {{"MaterialId", materialId}, {"SupplierId", nullptr},
            {"OperationType", type},    {"Quantity", quantity},
            {"Price", price},           {"Width", width},
            {"Comment", "тест"},        {"Manager", "Комірник"},
            {"InvoiceNumber", nullptr}, {"InvoiceDate", "2026-03-05T00:00:00.000Z"}};
  }

  Figures figures(std::int64_t id) {
    return db_->read([&](Tx& tx) {
      auto q = tx.query("SELECT quantity, average_price, price_per_unit FROM materials WHERE id = ?1", id);
      EXPECT_TRUE(q.next()) << "no material " << id;
      return Figures{q.isNull(0) ? std::nullopt : std::optional(q.real(0)),
                     q.isNull(1) ? std::nullopt : std::optional(q.real(1)), q.real(2)};
    });
  }

  // Without an id the whole history is read, newest first.
  Json history(std::optional<std::int64_t> materialId = std::nullopt) {
    return Json::parse(service_.history(materialId)->json());
  }

  testing::TempDir dir_;
  std::unique_ptr<korvant::store::Database> db_;
  StockService service_;
};

TEST_F(StockServiceTest, BookingRules) {
  struct Case {
    const char* what;
    std::optional<double> quantity, averagePrice;  // the material's before its first operation
    const char* type;
    double amount, price;
    Status status;
    std::optional<double> wantQuantity, wantAverage;
    double wantLastPrice;
    // Counts the opening entry too: one booking on a material that already held stock gives 2, the
    // first receipt of an empty one gives 1, and a refusal gives 0.
    std::size_t wantEntries;
  };
  // The weighted average is (100 * 10 + 50 * 16) / 150 = 12. The last price follows receipts only,
  // so after a write-off it stays at the 9 the material was inserted with.
  const Case cases[] = {
      {"first receipt", std::nullopt, std::nullopt, "IN", 100, 10, Status::ok, 100, 10, 10, 1},
      {"receipt onto stock: weighted average", 100, 10, "IN", 50, 16, Status::ok, 150, 12, 16, 2},
      {"write-off keeps the average and the last price", 100, 10, "OUT", 30, 0, Status::ok, 70, 10, 9, 2},
      {"write-off of the whole balance", 100, 10, "OUT", 100, 0, Status::ok, 0, 10, 9, 2},
      {"write-off beyond the balance", 100, 10, "OUT", 100.5, 0, Status::conflict, 100, 10, 9, 0},
      {"write-off of a material never received", std::nullopt, std::nullopt, "OUT", 1, 0, Status::conflict,
       std::nullopt, std::nullopt, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own material, so no balance or history carries over from the one before.
    std::int64_t id = material(c.what, std::nullopt, c.quantity, c.averagePrice);
    // The checks inside run only when book doesn't throw; for a refused case the status is
    // compared afterwards.
    Status status = refusal([&] {
      Json answer = service_.book(op(c.type, id, c.amount, c.price));
      EXPECT_EQ(answer["TargetMaterialId"], id);
      EXPECT_EQ(answer["HistoryId"], history(id)[0]["Id"]);
    });
    EXPECT_EQ(status, c.status);
    Figures f = figures(id);
    EXPECT_EQ(f.quantity, c.wantQuantity);
    EXPECT_EQ(f.averagePrice, c.wantAverage);
    EXPECT_EQ(f.pricePerUnit, c.wantLastPrice);
    Json entries = history(id);
    // ASSERT, because entries[1] is read next.
    ASSERT_EQ(entries.size(), c.wantEntries);
    // What the material held before its first operation opens its history.
    if (c.wantEntries == 2) {
      // Index 1 is the older of the two, as the newest comes first.
      EXPECT_EQ(entries[1]["OperationType"], "OPENING");
      EXPECT_EQ(entries[1]["Quantity"], 100);
    }
  }
}

TEST_F(StockServiceTest, AWriteOffBeyondTheBalanceIsRefusedWithAReasonAndChangesNothing) {
  std::int64_t id = material("Плівка", std::nullopt, 40, 5);
  // Caught by hand rather than through refusal, because the text shown to the storekeeper is
  // checked as well as the status.
  try {
    service_.book(op("OUT", id, 40.01));
    FAIL() << "booked";
  } catch (const HttpError& e) {
    EXPECT_EQ(e.status(), Status::conflict);
    EXPECT_STREQ(e.what(), "Недостатньо матеріалу «Плівка» на складі: залишок 40 м.кв, списується 40.01 м.кв");
  }
  // Not even the opening entry may remain: a refused booking leaves the history as it was.
  EXPECT_TRUE(history(id).empty());
  EXPECT_EQ(figures(id).quantity, 40);
}

TEST_F(StockServiceTest, AReceiptOfAnotherRollWidthGoesToTheWidthVariant) {
  std::int64_t base = material("Напівглянець Стандарт", 1.0, 500, 14);
  // 0.33 differs from the base's width of 1.0, so the receipt creates a new material.
  Json first = service_.book(op("IN", base, 330, 15.5, 0.33));
  std::int64_t variant = first["TargetMaterialId"];
  EXPECT_NE(variant, base);
  // The variant takes its category, unit and thickness from the base; only the name and the width
  // differ.
  db_->read([&](Tx& tx) {
    auto q =
        tx.query("SELECT name, category, sub_category, unit, thickness, width FROM materials WHERE id = ?1", variant);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0), "Напівглянець Стандарт / 0.330");
    EXPECT_EQ(q.text(1), "Самоклейка");
    EXPECT_EQ(q.text(2), "Напівглянець");
    EXPECT_EQ(q.text(3), "м.кв");
    EXPECT_EQ(q.real(4), 0.08);
    EXPECT_EQ(q.real(5), 0.33);
  });
  Figures v = figures(variant);
  EXPECT_EQ(v.quantity, 330);
  // The average starts from this receipt alone and doesn't inherit the base's 14.
  EXPECT_EQ(v.averagePrice, 15.5);
  EXPECT_EQ(v.pricePerUnit, 15.5);
  EXPECT_EQ(figures(base).quantity, 500);  // the base roll is untouched

  // The same width again, sent on the base or on the variant, finds the variant.
  EXPECT_EQ(service_.book(op("IN", base, 10, 15.5, 0.3301))["TargetMaterialId"], variant);
  EXPECT_EQ(service_.book(op("IN", variant, 10, 15.5, 0.33))["TargetMaterialId"], variant);
  // Another width sent on a variant names the base material's variant; an
  // existing one is found whatever its letter case.
  std::int64_t narrow = material("напівглянець стандарт / 0.250", 0.25);
  // Sent on the 0.330 variant, yet the target is the base name with 0.250, not a variant of a
  // variant.
  EXPECT_EQ(service_.book(op("IN", variant, 5, 15, 0.25))["TargetMaterialId"], narrow);
  // The base's own width, and a material kept without a width, take the receipt themselves.
  EXPECT_EQ(service_.book(op("IN", base, 5, 14, 1.0))["TargetMaterialId"], base);
  std::int64_t ink = material("Фарба", std::nullopt);
  EXPECT_EQ(service_.book(op("IN", ink, 5, 300, 0.33))["TargetMaterialId"], ink);
  // A write-off never moves to a variant.
  EXPECT_EQ(service_.book(op("OUT", base, 5, 0, 0.33))["TargetMaterialId"], base);
}

TEST_F(StockServiceTest, ChangesAndRemovalsReplayTheHistoryAndRefuseANegativeBalanceAnywhere) {
  std::int64_t id = material("Папір");
  std::int64_t a = service_.book(op("IN", id, 100, 10))["HistoryId"];
  std::int64_t b = service_.book(op("IN", id, 50, 16))["HistoryId"];
  // 100 + 50 - 120 leaves 30, so neither receipt can be spared.
  std::int64_t out = service_.book(op("OUT", id, 120))["HistoryId"];
  EXPECT_EQ(figures(id).quantity, 30);

  // Without receipt a the write-off would overdraw; with b cut to 10 likewise.
  EXPECT_EQ(refusal([&] { service_.removeEntry(a); }), Status::conflict);
  EXPECT_EQ(refusal([&] { service_.change(b, op("IN", id, 10, 16)); }), Status::conflict);
  EXPECT_EQ(history(id).size(), 3u);

  // Changing the price of an old receipt works through the later write-off: the average becomes
  // (1000 + 1100) / 150 = 14 while the quantity stays 30.
  service_.change(b, op("IN", id, 50, 22));
  Figures f = figures(id);
  EXPECT_EQ(f.quantity, 30);
  EXPECT_DOUBLE_EQ(*f.averagePrice, (100 * 10 + 50 * 22) / 150.0);
  EXPECT_EQ(f.pricePerUnit, 22);

  service_.removeEntry(out);
  EXPECT_EQ(figures(id).quantity, 150);
  // A receipt moved to another material leaves the first and arrives at the second.
  std::int64_t other = material("Інший папір");
  // The answer names the material the entry now belongs to. The first material keeps only receipt
  // b, hence 50 at 22 below.
  EXPECT_EQ(service_.change(a, op("IN", other, 100, 10))["TargetMaterialId"], other);
  EXPECT_EQ(figures(id).quantity, 50);
  EXPECT_EQ(figures(id).averagePrice, 22);
  EXPECT_EQ(figures(other).quantity, 100);

  EXPECT_EQ(refusal([&] { service_.removeEntry(9999); }), Status::not_found);
  EXPECT_EQ(refusal([&] { service_.change(9999, op("IN", id, 1, 1)); }), Status::not_found);
  // The body is valid apart from the id: an unknown material is not found, not a bad request.
  EXPECT_EQ(refusal([&] { service_.book(op("IN", 9999, 1, 1)); }), Status::not_found);
}

TEST_F(StockServiceTest, TheKeptHistoryFollowsEveryChangeAndIsReadWholeOnceTheChangeLogNoLongerReachesIt) {
  auto clock = [] { return 1'790'000'000; };
  // A service that never built the list reads every entry.
  auto fresh = [&] { return StockService(*db_, clock).history(std::nullopt)->json(); };
  std::int64_t id = material("Папір"), other = material("Інший папір"), gone = material("Списаний");
  // The steps build on each other and name entries by number. In a fresh database the five
  // receipts get ids 1 to 5 and the write-off 6. The last three steps write through db_ and bypass
  // service_, so it can learn of them only from the database.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"receipts",
       [&] {
         // Odd rounds go to the first material and even ones to the one deleted later, so entries
         // 2 and 4 belong to the material that disappears.
         for (int i = 1; i <= 5; ++i) service_.book(op("IN", i % 2 ? id : gone, i, 10));
       }},
      {"a write-off", [&] { service_.book(op("OUT", id, 2)); }},
      {"a change", [&] { service_.change(1, op("IN", id, 7, 12)); }},
      {"moved to another material", [&] { service_.change(3, op("IN", other, 3, 10)); }},
      {"a removal", [&] { service_.removeEntry(5); }},
      {"a material removed with its history",
       [&] { db_->write([&](Tx& tx) { tx.exec("DELETE FROM materials WHERE id = ?1", gone); }); }},
      {"written by another program",
       [&] { db_->write([](Tx& tx) { tx.exec("UPDATE stock_history SET comment = 'звірено' WHERE id = 1"); }); }},
      {"a change the trimmed log no longer holds",
       [&] {
         // Both writes share one transaction, so a reader sees the edited comment and the jump in
         // the log together.
         db_->write([](Tx& tx) {
           tx.exec("UPDATE stock_history SET comment = 'ще раз' WHERE id = 3");
           // The row belongs to another list and moves seq 100000 ahead, which leaves the log
           // position service_ last read far behind.
           tx.exec(
               "INSERT INTO list_changes (seq, list, row_id) "
               "VALUES ((SELECT max(seq) FROM list_changes) + 100000, 'calculated_orders', 0)");
         });
       }},
  };
  // Builds the kept list before the first step; otherwise the first comparison would only test a
  // full read.
  history();
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    step();
    EXPECT_EQ(service_.history(std::nullopt)->json(), fresh());
  }
}

TEST_F(StockServiceTest, BadOperationsAreRefusedBeforeAnythingIsBooked) {
  std::int64_t id = material("Папір");
  // One bad field at a time in an otherwise valid body, so each refusal has a single cause. The
  // text "5" is refused and not converted, and an unknown supplier is a bad request, unlike an
  // unknown material, which is not found.
  const std::pair<const char*, Json> cases[] = {
      {"Quantity", 0}, {"Quantity", -1},          {"Quantity", "5"},       {"Price", -1},
      {"Width", -0.1}, {"OperationType", "MOVE"}, {"MaterialId", nullptr}, {"SupplierId", 777},
  };
  for (const auto& [field, value] : cases) {
    SCOPED_TRACE(std::string(field) + " = " + value.dump());
    Json body = op("IN", id, 1, 1);
    body[field] = value;
    EXPECT_EQ(refusal([&] { service_.book(body); }), Status::bad_request);
  }
  EXPECT_TRUE(history(id).empty());
}

TEST_F(StockServiceTest, HistoryIsServedNewestFirstAndPerMaterial) {
  std::int64_t one = material("Один"), two = material("Два");
  // The first supplier in a fresh table, so its id is 1, as the receipt below uses.
  db_->write([](Tx& tx) { tx.exec("INSERT INTO suppliers (name) VALUES ('ТОВ «Рулон»')"); });
  Json receipt = op("IN", one, 5, 2);
  receipt["SupplierId"] = 1;
  receipt["InvoiceNumber"] = "РН-17";
  service_.book(receipt);
  service_.book(op("IN", two, 7, 3));
  service_.book(op("OUT", one, 1));
  // The fixed clock gives all three bookings the same time, so newest first can't come from the
  // date alone.
  Json all = history();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]["OperationType"], "OUT");
  EXPECT_EQ(all[2]["SupplierName"], "ТОВ «Рулон»");
  EXPECT_EQ(all[2]["InvoiceNumber"], "РН-17");
  EXPECT_EQ(all[2]["MaterialName"], "Один");
  EXPECT_EQ(all[2]["Unit"], "м.кв");
  // The fixture clock's 1'790'000'000 seconds written as UTC; the invoice date in the body has no
  // part in it.
  EXPECT_EQ(all[2]["OperationDate"], "2026-09-21T14:13:20Z");
  EXPECT_EQ(history(one).size(), 2u);
  EXPECT_EQ(Json::parse(service_.suppliers().dump()), Json::parse(R"([{"Id":1,"Name":"ТОВ «Рулон»"}])"));
}

TEST_F(StockServiceTest, AMaterialAnActiveOrderReservesStaysAndOtherwiseGoesWithItsHistory) {
  // Built in order of dependence: procurement works with the stock service, and the workflow with
  // repeats and procurement.
  orders::OrdersService orders(*db_);
  repeats::RepeatsService repeats(*db_);
  procurement::ProcurementService procurement(*db_, service_);
  orders::OrderWorkflow workflow(*db_, repeats, procurement);
  // 10 to open and 5 received make 15, far more than the 3 the order needs. The refusal below
  // therefore comes from the reservation itself and not from a shortage.
  std::int64_t id = material("Зарезервований", std::nullopt, 10, 1);
  service_.book(op("IN", id, 5, 1));
  std::int64_t order = orders.launch(
      {{"clientName", "К"},
       {"orderName", "Етикетка"},
       {"quantity", 1000},
       {"materialRequirements",
        Json::array({{{"materialId", id}, {"materialName", "Зарезервований"}, {"calculatedQuantity", 3}}})}})["id"];
  EXPECT_EQ(refusal([&] { service_.removeMaterial(id); }), Status::conflict);

  // Completing the order ends the reservation, and the same removal then goes through.
  workflow.setStatus(order, "Виконаний", {1, "admin", "Адміністратор"});
  service_.removeMaterial(id);
  // Asking for the history of a removed material gives an empty list, not an error.
  EXPECT_TRUE(history(id).empty());
  EXPECT_EQ(refusal([&] { service_.removeMaterial(id); }), Status::not_found);
}

// The demo plant's stock comes with months of history that replays to every
// material's figures, and a few materials already below their minimum.
TEST_F(StockServiceTest, TheDemoStockIsItsHistoryReplayed) {
  ASSERT_TRUE(seed::seedIfEmpty(*db_));
  Json all = history();
  ASSERT_GT(all.size(), 100u);
  // The first seven characters are year and month, which compare as text in the order of time. The
  // last entry is the oldest.
  EXPECT_LT(all.back()["OperationDate"].get<std::string>().substr(0, 7), "2026-03");
  EXPECT_GT(all.front()["OperationDate"].get<std::string>().substr(0, 7), "2026-05");
  int belowMinimum = 0;
  db_->read([&](Tx& tx) {
    // SQLite yields 1 or 0 for the comparison, so the fourth column can be summed into
    // belowMinimum. Materials without stock are left out.
    auto q = tx.query("SELECT id, quantity, average_price, quantity < min_quantity FROM materials WHERE quantity > 0");
    while (q.next()) {
      std::vector<Movement> movements;
      std::vector<HistoryEntry> entries = store::inBookingOrder(tx, q.int64(0));
      // entries stays alive as long as movements, so replay can read the types even if a Movement
      // only refers to them.
      for (const HistoryEntry& e : entries) movements.push_back({e.operationType, e.quantity, e.price});
      auto replayed = replay(movements);
      // Inside a lambda ASSERT leaves only the lambda; the test itself goes on to the count below.
      ASSERT_TRUE(replayed) << "material " << q.int64(0);
      // Compared exactly: the same arithmetic in the same order must give the same doubles.
      EXPECT_EQ(q.real(1), replayed->quantity) << "material " << q.int64(0);
      EXPECT_EQ(q.real(2), replayed->averagePrice) << "material " << q.int64(0);
      belowMinimum += static_cast<int>(q.int64(3));
    }
  });
  EXPECT_GE(belowMinimum, 2);
}

TEST_F(StockServiceTest, TheBooksCheckNamesEveryMaterialWhoseFiguresAreNotItsReplay) {
  ASSERT_TRUE(seed::seedIfEmpty(*db_));
  // The opening 10 at 8 and 5 at 11 average (80 + 55) / 15 = 9, and the write-off of 15 empties
  // the stock while the average stays at 9.
  std::int64_t paper = material("Папір", std::nullopt, 10, 8);
  service_.book(op("IN", paper, 5, 11));
  service_.book(op("OUT", paper, 15));
  // Covers the seeded materials as well, so the names expected later can only come from the two
  // edits.
  EXPECT_EQ(service_.balancesOffHistory(), std::vector<std::string>{});

  std::int64_t tampered = material("Плівка", std::nullopt, 4, 2);
  service_.book(op("OUT", tampered, 1));
  db_->write([&](Tx& tx) {
    // The history gives 4 - 1 = 3, so a stored 2 is off in quantity.
    tx.exec("UPDATE materials SET quantity = 2 WHERE id = ?1", tampered);
    // Only the average is wrong here, on a stock of 0: the check has to compare both figures, even
    // for an empty material.
    tx.exec("UPDATE materials SET average_price = 7 WHERE id = ?1", paper);
  });
  // The order of the names is part of the expectation.
  EXPECT_EQ(service_.balancesOffHistory(), (std::vector<std::string>{"Папір", "Плівка"}));
}

// Random receipts, write-offs, changes and removals from four threads, each
// over its own connection to the file as separate processes would have; then
// every material's figures must be what a replay of its history gives.
TEST_F(StockServiceTest, ConcurrentBookingKeepsEveryBalanceEqualToAReplayOfItsHistory) {
  std::vector<std::int64_t> materials;
  // Opening balances are 0, 10, 20 and 30, low enough for some write-offs to be refused. Width 1.0
  // lets a receipt of 0.33 go to a variant.
  for (int i = 0; i < 4; ++i) materials.push_back(material("Матеріал " + std::to_string(i), 1.0, i * 10.0, 7.0));
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Database and service belong to the thread, so the threads meet only in the file and
      // nothing in memory orders their writes.
      auto db = korvant::store::Database::open(dir_.path() / "korvant.db");
      StockService service(*db);
      // The seeds are fixed per thread, but how the threads interleave still varies from run to
      // run.
      std::mt19937 random(1234 + t);
      // Ids stay here after their entry is removed, so a later pick may name one that is gone and
      // get not_found.
      std::vector<std::int64_t> booked;
      // The remainder needs a list that isn't empty, which is why changes and removals test booked
      // first.
      auto pick = [&](const auto& list) { return list[random() % list.size()]; };
      for (int i = 0; i < kEach; ++i) {
        std::int64_t m = pick(materials);
        // The remainder is taken before the division, so amounts run from 1 to 100.75 in quarters:
        // a draw of 402 gives 1 + 2 / 4.0 = 1.5.
        double amount = 1 + random() % 400 / 4.0;
        // 5 to 29.875 in steps of an eighth.
        double price = 5 + random() % 200 / 8.0;
        double width = random() % 8 == 0 ? 0.33 : 0;  // now and then a variant
        // An exception leaving a thread function would end the whole program, so the expected
        // refusals are caught here and other errors of these two types become test failures.
        // SQLite keeps the primary code in the low byte of an extended one, hence the mask before
        // the comparison with SQLITE_BUSY.
        try {
          // Of ten draws four are receipts, three write-offs, two changes and one a removal.
          switch (random() % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
              booked.push_back(service.book(op("IN", m, amount, price, width))["HistoryId"]);
              break;
            case 4:
            case 5:
            case 6:
              booked.push_back(service.book(op("OUT", m, amount))["HistoryId"]);
              break;
            case 7:
            case 8:
              // A change may also turn a receipt into a write-off and move it to another material,
              // so two balances can shift in one call.
              if (!booked.empty()) service.change(pick(booked), op(random() % 2 ? "IN" : "OUT", m, amount, price));
              break;
            default:
              if (!booked.empty()) service.removeEntry(pick(booked));
          }
        } catch (const HttpError& e) {
          // Overdrafts, and entries another thread has removed meanwhile.
          if (e.status() != Status::conflict && e.status() != Status::not_found) ADD_FAILURE() << e.what();
        } catch (const korvant::store::StoreError& e) {
          // Four connections are four writers, as four processes would be:
          // on a slow disk one may wait past the busy timeout. Its booking is
          // then refused whole, never acknowledged, so the replay still holds.
          if ((e.code() & 0xFF) != SQLITE_BUSY) ADD_FAILURE() << e.what();
        }
      }
    });
  }
  // The threads use materials by reference, and the figures are final only once they have all
  // finished.
  for (auto& thread : threads) thread.join();

  // The replay, written out here on its own terms.
  std::map<std::int64_t, std::pair<double, double>> replayed;
  std::size_t entries = 0;
  db_->read([&](Tx& tx) {
    // The comparison with 'OPENING' is 1 or 0, so DESC puts the opening balance first whatever its
    // id; the rest follow by id.
    auto q = tx.query(
        "SELECT material_id, operation_type, quantity, price FROM stock_history "
        "ORDER BY material_id, operation_type = 'OPENING' DESC, id");
    while (q.next()) {
      ++entries;
      // A material's first entry creates its pair as 0 and 0, and the references write straight
      // into the map.
      auto& [quantity, average] = replayed[q.int64(0)];
      std::string type = q.text(1);
      double amount = q.real(2), price = q.real(3);
      if (type == "OPENING") {
        quantity += amount;
        average = price;
      } else if (type == "IN") {
        // Must come before quantity is raised, since it weighs the old balance: 10 at 7 plus 30 at
        // 11 gives (70 + 330) / 40 = 10.
        average = (quantity * average + amount * price) / (quantity + amount);
        quantity += amount;
      } else {
        // A write-off leaves the average alone. The balance is checked after each one, so a dip
        // below zero is found even if a later receipt covers it.
        quantity -= amount;
        EXPECT_GE(quantity, -1e-6) << "material " << q.int64(0) << " overdrawn";
      }
    }
  });
  // Out of 2000 attempts, so the comparison can't pass merely because nearly everything was
  // refused.
  EXPECT_GT(entries, 500u);
  int checked = 0;
  db_->read([&](Tx& tx) {
    auto q = tx.query("SELECT id, coalesce(quantity, 0), coalesce(average_price, 0) FROM materials");
    while (q.next()) {
      auto [quantity, average] = replayed.contains(q.int64(0)) ? replayed[q.int64(0)] : std::pair(0.0, 0.0);
      // A material without entries that still holds its inserted quantity has nothing to replay,
      // so its own figures are taken as expected.
      if (!replayed.contains(q.int64(0)) && q.real(1) != 0) average = q.real(2), quantity = q.real(1);
      EXPECT_NEAR(q.real(1), quantity, 1e-6) << "material " << q.int64(0);
      EXPECT_NEAR(q.real(2), average, 1e-6) << "material " << q.int64(0);
      ++checked;
    }
  });
  EXPECT_GE(checked, 5);  // the four materials and at least one width variant
}

}  // namespace
}  // namespace korvant::stock
