// A database made by the build before the write limits: it opens, keeps its
// records as they were, reports those that break today's rules, and marks the
// requests it already substituted so they are never substituted again.
#include <gtest/gtest.h>

#include <limits>

#include "audit/existing_data.h"
#include "orders/order_workflow.h"
#include "procurement/procurement_service.h"
#include "reference/reference_service.h"
#include "refusal.h"
#include "repeats/repeats_service.h"
#include "stock/stock_service.h"
#include "store/database.h"
#include "test_support.h"

namespace korvant::audit {
namespace {

using http::Json;
using korvant::store::Database;
using korvant::store::Tx;

// The schema as the earlier build left it: every step before this change's.
constexpr std::size_t kEarlierSteps = 10;

// The constructor writes a database with only the earlier migrations and a few bad rows, and each
// test then opens the same file with the default steps, so the upgrade runs inside the test body.
// GoogleTest builds a new fixture object for each test, so what one test changes is not seen by
// the other.
class ExistingDataTest : public ::testing::Test {
 protected:
  ExistingDataTest() {
    // The slice holds entries 0 to 9. Steps added at the end of the list leave it as it is, while
    // a step inserted among the first ten would change the schema the rows below are written for.
    std::vector<korvant::store::Migration> earlier(korvant::store::migrations().begin(),
                                                   korvant::store::migrations().begin() + kEarlierSteps);
    auto old = Database::open(file(), earlier);
    old->write([](Tx& tx) {
      // Material 1 lies below the lower limit and material 2 above the upper one. Material 3 is
      // within the limits and is the donor in the substitution test. Infinity is bound as ?1, so
      // it reaches SQLite as a double and not as SQL text.
      tx.exec(
          "INSERT INTO materials (id, name, category, unit, price_per_unit, min_quantity, quantity, width) VALUES "
          "(1, 'Папір', 'Самоклейка', 'м.кв', 10, 0, -500, 1), (2, 'Плівка', 'Самоклейка', 'м.кв', 10, 0, ?1, 1), "
          "(3, 'Донор', 'Самоклейка', 'м.кв', 10, 0, 1000, 1)",
          std::numeric_limits<double>::infinity());
      tx.exec(
          "INSERT INTO stock_history (operation_type, operation_date, material_id, material_name, quantity, unit) "
          "VALUES ('OPENING', '2025-01-01T00:00:00.000Z', 1, 'Папір', -500, 'м.кв')");
      // The order's own quantity and price are in range. The bad amount sits inside the JSON text,
      // so a check of the numeric columns alone would miss it.
      tx.exec(
          "INSERT INTO calculated_orders (order_number, order_date, client_name, order_name, quantity, final_price, "
          "materials_json) VALUES ('2025-00007', '2025-01-02T00:00:00.000Z', 'ТОВ', 'Етикетка', 1000, 900, "
          "'[{\"MaterialId\":3,\"MaterialName\":\"Донор\",\"CalculatedQuantity\":-1000000,\"Unit\":\"м.кв\"}]')");
      // char(8203) is U+200B, the zero width space. Building it in SQL keeps the invisible
      // character visible in this source.
      tx.exec("INSERT INTO racks (name, barcode) VALUES ('A' || char(8203) || '-1-1', 'RACK-00000001')");
      // The two requests differ only in id and in the second line of the first one's notes. Both
      // have the same status, so that line is what tells a substituted request from an open one.
      tx.exec(
          "INSERT INTO purchase_requests (id, created_at, material_id, material_name, required_quantity, status, "
          "notes) VALUES (1, '2025-01-03T00:00:00.000Z', 1, 'Папір', 10, 'Нова', "
          "'Потрібно 10' || char(10) || 'Замінено: Донор: 10 м.п. (10 м.кв)'), "
          "(2, '2025-01-03T00:00:00.000Z', 1, 'Папір', 10, 'Нова', 'Потрібно 10')");
    });
  }

  // The constructor body may call this, because members are built before the body runs.
  std::filesystem::path file() const { return dir_.path() / "korvant.db"; }

  testing::TempDir dir_;
};

TEST_F(ExistingDataTest, AnEarlierDatabaseOpensKeepsItsRecordsAndReportsWhatBreaksTheRules) {
  auto db = Database::open(file());
  // The version equals the number of steps because numbering starts at 1 and has no gaps, so a new
  // migration needs no change here.
  EXPECT_EQ(db->schemaVersion(), static_cast<int>(korvant::store::migrations().size()));

  std::vector<std::string> report = db->read([](Tx& tx) { return ruleBreaches(tx); });
  std::string all;
  for (const std::string& line : report) all += line + "\n";
  // Each entry is a fragment of a line, not the whole of it, so wording after the fragment is free
  // to change.
  for (const char* expected : {
           "materials 1 (Папір): quantity -500 is outside 0..1000000000",
           "materials 2 (Плівка): quantity inf is outside",
           "stock_history 1 (Папір): quantity -500 is outside",
           "calculated_orders 1 (2025-00007): material line Донор quantity -1000000 is outside",
           "racks 1: name містить невидимий символ U+200B",
       }) {
    EXPECT_NE(all.find(expected), std::string::npos) << expected << " in\n" << all;
  }
  // Two materials, one history row, one order and one rack make five. The count also proves that
  // material 3 and the purchase requests are not reported.
  EXPECT_EQ(report.size(), 5u) << all;

  // Reported, not changed; and the lists still serve them.
  db->read([](Tx& tx) {
    // A failed ASSERT here leaves only the lambda, and the checks after the read still run.
    auto q = tx.query("SELECT quantity FROM materials ORDER BY id");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.real(0), -500);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.real(0), std::numeric_limits<double>::infinity());
  });
  reference::ReferenceService reference(*db);
  // The indexes below rely on the list coming in id order, and on the size check stopping the test
  // before a missing element is touched.
  Json materials = Json::parse(reference.list(reference::resource("Materials"))->json());
  ASSERT_EQ(materials.size(), 3u);
  EXPECT_EQ(materials[0]["quantity"], -500);
  EXPECT_TRUE(materials[1]["quantity"].is_null()) << "infinity has no JSON form";
}

TEST_F(ExistingDataTest, RequestsSubstitutedBeforeTheMarkAreNeverSubstitutedAgain) {
  auto db = Database::open(file());
  repeats::RepeatsService repeats(*db);
  stock::StockService stock(*db);
  procurement::ProcurementService procurement(*db, stock);
  const http::SignedInUser buyer{1, "buyer", "Постачальник"};
  auto substitute = [&](std::int64_t request) {
    // The outermost braces of the substitutions value make an array holding one object. With one
    // pair fewer, the two fields would form a plain object instead of a list.
    Json body = {{"requestId", request}, {"substitutions", {{{"materialId", 3}, {"allocatedMeters", 1}}}}};
    return testing::refusal([&] { procurement.substitute(body, buyer); });
  };
  // Its note says it was substituted, though its status was set back to "Нова".
  EXPECT_EQ(substitute(1), http::Status::conflict);
  // The other one was not: once, then never again.
  EXPECT_EQ(substitute(2), http::Status::ok);
  // The donor began with 1000 and one metre was asked for, so what refuses this call is the
  // earlier success and not a lack of stock.
  EXPECT_EQ(substitute(2), http::Status::conflict);
}

}  // namespace
}  // namespace korvant::audit
