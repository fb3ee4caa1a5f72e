// Launching orders into production against a real SQLite file: numbering,
// what a launch body may hold, and what is kept of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <thread>
#include <vector>

#include "orders/calculator_snapshot.h"
#include "orders/orders_service.h"
#include "orders/orders_store.h"
#include "seed/demo_seed.h"
#include "store/database.h"
#include "test_support.h"

namespace korvant::orders {
namespace {

using http::Json;

// Mid-June, so the year is the same in every time zone.
std::int64_t midJune(int year) {
  // tm_year counts from 1900 and tm_mon from 0, so 2026 becomes 126 and June is 5. timegm reads
  // the fields as UTC whatever the machine's zone, which is why a launch at midJune(2027) is dated
  // 2027-06-15T12:00:00Z.
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = 5;
  parts.tm_mday = 15;
  parts.tm_hour = 12;
  return timegm(&parts);
}

// Each test gets its own directory and database file, so numbering starts at 1 and ids are
// predictable. The service asks the lambda for the time, and the lambda reads now_ at that moment,
// so assigning now_ moves the service to another year.
class OrdersServiceTest : public ::testing::Test {
 protected:
  OrdersServiceTest()
      : db_(korvant::store::Database::open(dir_.path() / "korvant.db")), service_(*db_, [this] { return now_; }) {}

  // The smallest body a launch accepts: taking away any of these three fields gets it refused.
  // Tests add or replace one field at a time.
  static Json launchBody() {
    return {{"clientName", "ТОВ «Смачна полиця»"}, {"orderName", "Етикетка соку"}, {"quantity", 10000}};
  }

  // Reads the table through the store, past the service, so it shows what was really written. The
  // newest order comes first.
  std::vector<Order> stored() {
    return db_->read([](korvant::store::Tx& tx) { return store::list(tx); });
  }

  // The order of these members matters. The directory must exist before the database opens in it,
  // and the service holds a reference to the database; destruction runs in reverse, so the file is
  // closed before its directory goes.
  testing::TempDir dir_;
  std::unique_ptr<korvant::store::Database> db_;
  std::int64_t now_ = midJune(2026);
  OrdersService service_;
};

TEST_F(OrdersServiceTest, NumbersCountWithinTheYearAndStartAgainInTheNext) {
  EXPECT_EQ(service_.launch(launchBody())["orderNumber"], "2026-00001");
  EXPECT_EQ(service_.launch(launchBody())["orderNumber"], "2026-00002");
  // The same service carries on into the new year, so the count must follow the clock and not a
  // counter that merely grows.
  now_ = midJune(2027);
  Json next = service_.launch(launchBody());
  EXPECT_EQ(next["orderNumber"], "2027-00001");
  EXPECT_EQ(next["orderDate"], "2027-06-15T12:00:00Z");
  // Five digits are a minimum width: 1 is padded to 00001, and 123456 is written whole, not cut.
  EXPECT_EQ(orderNumber(2027, 123456), "2027-123456");
}

// Launches from several threads and through a second connection to the same
// file (as another process would): every number distinct, and numbers sort
// as the orders were stored.
TEST_F(OrdersServiceTest, TheKeptListFollowsLaunchesChangesAndRemovals) {
  // A service built on the spot has no list from earlier calls, so its answer comes from the
  // database and serves as the reference for the long-lived service.
  auto fresh = [&] { return OrdersService(*db_, [this] { return now_; }).list()->json(); };
  // Writes straight to the table without calling service_, so the service has to notice the change
  // by other means.
  auto sql = [&](const char* statement) { db_->write([&](korvant::store::Tx& tx) { tx.exec(statement); }); };
  for (int i = 0; i < 4; ++i) service_.launch(launchBody());
  // This call matters beyond its check: it makes the service produce its list before the changes,
  // so that an outdated one would show up below.
  EXPECT_EQ(service_.list()->json(), fresh());
  service_.launch(launchBody());
  sql("UPDATE calculated_orders SET order_status = 'В роботі' WHERE id = 2");
  sql("DELETE FROM calculated_orders WHERE id = 3");
  // Changing an id also moves the order in the list. The ids were 1 to 5; after the removal and
  // this change they are 9, 5, 4 and 2, newest first.
  sql("UPDATE calculated_orders SET id = 9 WHERE id = 1");
  EXPECT_EQ(service_.list()->json(), fresh());
  // Four launches, one more, one removed: 4 + 1 - 1 = 4.
  EXPECT_EQ(Json::parse(service_.list()->json()).size(), 4u);
}

TEST_F(OrdersServiceTest, ConcurrentLaunchesNeverShareANumber) {
  // Opens the same file again, so the two services share no Database object and can only agree on
  // numbers through the file.
  auto otherDb = korvant::store::Database::open(dir_.path() / "korvant.db");
  OrdersService other(*otherDb, [this] { return now_; });
  constexpr int kThreads = 8, kEach = 15;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&, t] {
      // Odd threads use the second connection and even ones the first, four each.
      OrdersService& service = t % 2 ? other : service_;
      for (int i = 0; i < kEach; ++i) service.launch(launchBody());
    });
  }
  for (auto& thread : threads) thread.join();

  std::vector<Order> orders = stored();
  // Must stop the test on a mismatch: begin() and rbegin() below may not be dereferenced on an
  // empty set.
  ASSERT_EQ(orders.size(), std::size_t{kThreads * kEach});
  std::set<std::string> numbers;
  for (const Order& o : orders) numbers.insert(o.orderNumber);
  // A set drops duplicates, so equal sizes mean that no number was given twice.
  EXPECT_EQ(numbers.size(), orders.size());
  EXPECT_EQ(*numbers.begin(), "2026-00001");
  // 8 threads by 15 launches make 120. With 120 distinct numbers running from 00001 to 00120, none
  // was skipped either. The padding makes text order agree with numeric order here.
  EXPECT_EQ(*numbers.rbegin(), "2026-00120");
  // The list is newest first: by id, and so by number.
  EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end(),
                             [](const Order& a, const Order& b) { return a.orderNumber > b.orderNumber; }));
}

TEST_F(OrdersServiceTest, MalformedBodiesAreRefusedAndNothingIsStored) {
  // Both helpers start from a valid body and touch one field, so a refusal can be put down to that
  // field.
  auto with = [](const char* field, Json value) {
    Json body = launchBody();
    body[field] = std::move(value);
    return body;
  };
  auto without = [](const char* field) {
    Json body = launchBody();
    body.erase(field);
    return body;
  };
  Json big = Json::object();
  // The text alone fills the limit, so the key, quotes and braces around it push the snapshot just
  // over.
  big["note"] = std::string(kMaxSnapshotBytes, 'x');
  // The first three cases replace the whole body, the rest spoil one field. "2026-02-30" has the
  // right form but is no real day, so checking the pattern alone would let it pass.
  const std::pair<const char*, Json> cases[] = {
      {"array body", Json::array({launchBody()})},
      {"text body", "order"},
      {"null body", nullptr},
      {"no customer", without("clientName")},
      {"blank customer", with("clientName", " \t ")},
      {"customer as number", with("clientName", 101)},
      {"no order name", without("orderName")},
      {"empty order name", with("orderName", "")},
      {"no quantity", without("quantity")},
      {"fractional quantity", with("quantity", 1.5)},
      {"negative quantity", with("quantity", -10)},
      {"quantity as text", with("quantity", "10000")},
      {"quantity as flag", with("quantity", true)},
      {"price as text", with("finalPrice", "1200")},
      {"description as number", with("orderDetailsText", 5)},
      {"manager as object", with("manager", Json::object())},
      {"date in another form", with("desiredShipDate", "12.03.2026")},
      {"no such day", with("desiredShipDate", "2026-02-30")},
      {"date as number", with("desiredShipDate", 20260312)},
      {"metres as text", with("estimatedPrintMeters", "771")},
      {"needs not a list", with("materialRequirements", Json::object())},
      {"need not an object", with("materialRequirements", Json::array({3}))},
      {"material id as text",
       with("materialRequirements", Json::parse(R"([{"materialId":"3","calculatedQuantity":1}])"))},
      {"fractional material id",
       with("materialRequirements", Json::parse(R"([{"materialId":1.5,"calculatedQuantity":1}])"))},
      {"negative material id",
       with("materialRequirements", Json::parse(R"([{"materialId":-1,"calculatedQuantity":1}])"))},
      {"need without quantity", with("materialRequirements", Json::parse(R"([{"materialId":3}])"))},
      {"need quantity as text",
       with("materialRequirements", Json::parse(R"([{"materialId":3,"calculatedQuantity":"1"}])"))},
      {"snapshot as text", with("calculatorSnapshot", "{}")},
      {"snapshot as list", with("calculatorSnapshot", Json::array())},
      {"oversized snapshot", with("calculatorSnapshot", big)},
  };
  for (const auto& [name, body] : cases) {
    try {
      service_.launch(body);
      ADD_FAILURE() << name << ": accepted";
    } catch (const http::HttpError& e) {
      EXPECT_EQ(e.status(), http::Status::bad_request) << name;
      EXPECT_FALSE(std::string(e.what()).empty()) << name;
    }
  }
  EXPECT_TRUE(stored().empty());
  // The refusals took no numbers either.
  EXPECT_EQ(service_.launch(launchBody())["orderNumber"], "2026-00001");
}

TEST_F(OrdersServiceTest, ABodyWithoutTheOptionalFieldsIsStoredWithDefaults) {
  Json answer = service_.launch(launchBody());
  EXPECT_EQ(answer["orderStatus"], "Новий");
  EXPECT_EQ(answer["finalPrice"], 0);
  EXPECT_EQ(answer["estimatedPrintMeters"], nullptr);
  EXPECT_EQ(answer["desiredShipDate"], nullptr);
  // The materials travel as a string of JSON, so having none is the text "[]", not an empty array.
  EXPECT_EQ(answer["materialsJson"], "[]");
  EXPECT_EQ(answer["isTechApproved"], false);
  Order order = stored().at(0);
  EXPECT_EQ(order.id, answer["id"]);
  EXPECT_FALSE(order.calculatorSnapshot);
  EXPECT_EQ(order.quantity, 10000);
}

TEST_F(OrdersServiceTest, KeepsMaterialLinesWithUnitsTheMetresAndTheForm) {
  // Seeding supplies the materials whose units the launch looks up.
  seed::seedIfEmpty(*db_);
  // Looks ids up by name, so the test does not depend on the order in which the seed inserts them.
  // next() has to step onto the row before a column is read.
  auto idOf = [&](const char* name) {
    return db_->read([&](korvant::store::Tx& tx) {
      auto q = tx.query("SELECT id FROM materials WHERE name = ?1", std::string_view(name));
      q.next();
      return q.int64(0);
    });
  };
  std::int64_t paper = idOf("Напівглянець Стандарт / 0.160"), black = idOf("Фарба УФ Чорна");
  // The note leaves 300 bytes for the remaining fields, which need about a hundred, so this form
  // is large yet within the limit.
  Json snapshot = {{"selectedClient", "ТОВ «Смачна полиця»"},
                   {"quantity", 10000},
                   {"lengthRepeat", 100},
                   {"note", std::string(kMaxSnapshotBytes - 300, 'x')}};
  Json body = launchBody();
  body["orderStatus"] = "Виконаний";
  body["finalPrice"] = 12540;
  body["desiredShipDate"] = "2026-06-22";
  body["estimatedPrintMeters"] = 771.5;
  body["calculatorSnapshot"] = snapshot;
  // The outer braces hold objects, not key and value pairs, so the JSON library builds an array
  // here.
  body["materialRequirements"] = {
      {{"materialId", paper},
       {"materialName", "Напівглянець Стандарт / 0.160"},
       {"calculatedQuantity", 123.36},
       {"linearMeters", 771}},
      {{"materialId", black}, {"materialName", "Фарба УФ Чорна"}, {"calculatedQuantity", 0.42}},
      // An ink row with no ink chosen, and a material deleted since the calculation.
      {{"materialId", 0}, {"materialName", "Фарба для розрахунку"}, {"calculatedQuantity", 0.1}},
      {{"materialId", 999999}, {"materialName", "Видалений"}, {"calculatedQuantity", 2}},
  };
  Json answer = service_.launch(body);
  EXPECT_EQ(answer["orderStatus"], "Новий") << "the status a launch sends is not taken";
  EXPECT_EQ(answer["estimatedPrintMeters"], 771.5);
  EXPECT_EQ(answer["desiredShipDate"], "2026-06-22");
  Json lines = Json::parse(answer["materialsJson"].get<std::string>());
  // What is kept differs from what was sent: keys get a capital letter, Unit is added from the
  // material's record, and LinearMeters appears only where it was given. Lines with id 0 or an
  // unknown id are kept, with an empty unit.
  Json expected = Json::parse(R"([
    {"MaterialId":0,"MaterialName":"Напівглянець Стандарт / 0.160","CalculatedQuantity":123.36,"Unit":"м.кв","LinearMeters":771},
    {"MaterialId":0,"MaterialName":"Фарба УФ Чорна","CalculatedQuantity":0.42,"Unit":"кг"},
    {"MaterialId":0,"MaterialName":"Фарба для розрахунку","CalculatedQuantity":0.1,"Unit":""},
    {"MaterialId":999999,"MaterialName":"Видалений","CalculatedQuantity":2,"Unit":""}])");
  // The real ids are known only at run time, so the zeros in the text are replaced after parsing.
  expected[0]["MaterialId"] = paper;
  expected[1]["MaterialId"] = black;
  EXPECT_EQ(lines, expected);
  // The form is kept with the order; the list reads the orders without it.
  Order listedFirst = stored().at(0);
  EXPECT_FALSE(listedFirst.calculatorSnapshot);
  std::optional<Order> order = db_->read([&](korvant::store::Tx& tx) { return store::find(tx, listedFirst.id); });
  // Both levels are checked before they are dereferenced: the order may not be found, and its form
  // may be absent.
  ASSERT_TRUE(order && order->calculatorSnapshot);
  // Compared after parsing, so spacing in the stored text does not matter.
  EXPECT_EQ(Json::parse(*order->calculatorSnapshot), snapshot);
  // The list serves what was stored, the form excepted; newest first.
  Json listed = Json::parse(service_.list()->json());
  ASSERT_FALSE(listed.empty());
  // The whole object is compared, so the list and the launch answer must have the same fields and
  // values.
  EXPECT_EQ(listed[0], answer);
  EXPECT_FALSE(listed[0].contains("calculatorSnapshot"));
}

}  // namespace
}  // namespace korvant::orders
