// The manager section's routes over real HTTP against a real korvant-server
// with its own SQLite database (seeded with the demo plant on its first start).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "test_support.h"

namespace korvant::testing {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kUser = "Менеджер";
constexpr const char* kPassword = "пароль менеджера";

// All tests here share one server and its database, started before the first test and deleted
// after the last. What one test adds or deletes stays for the others, so they compare with lists
// they read themselves and do not rely on fixed totals.
class ManagerApiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new SignedInServer({{kUser, "Менеджер"}}, kPassword); }
  static void TearDownTestSuite() { delete server_; }

  static Reply call(http::verb method, const std::string& path, const std::string& body = "") {
    return server_->call(method, path, body);
  }
  static Json list(const std::string& path) {
    Reply reply = call(http::verb::get, path);
    // EXPECT lets the function go on after a wrong status. If the body is then not JSON, the parse
    // throws, but the path and the reply have already been reported.
    EXPECT_EQ(reply.result(), http::status::ok) << path << ": " << reply.body();
    return Json::parse(reply.body());
  }
  // Every record must have an "id": `r` is const, and reading a missing key from a const JSON
  // object is undefined behaviour.
  static std::set<std::int64_t> ids(const Json& records) {
    std::set<std::int64_t> out;
    for (const Json& r : records) out.insert(r["id"].get<std::int64_t>());
    return out;
  }

  static SignedInServer* server_;
};
SignedInServer* ManagerApiTest::server_ = nullptr;

TEST_F(ManagerApiTest, EveryRouteNeedsASession) {
  const std::pair<http::verb, const char*> routes[] = {
      {http::verb::get, "/api/CalculatedOrders"},       {http::verb::post, "/api/CalculatedOrders"},
      {http::verb::get, "/api/ColdCalculations"},       {http::verb::post, "/api/ColdCalculations"},
      {http::verb::delete_, "/api/ColdCalculations/1"}, {http::verb::get, "/api/RepeatOrders"},
      {http::verb::get, "/api/RepeatOrders/templates"}, {http::verb::delete_, "/api/RepeatOrders/1"},
  };
  for (const auto& [method, path] : routes) {
    // Uses the bare `request` instead of `call`, so no session goes with it. The deletes of id 1
    // must answer 401 as well, whether or not such a record exists.
    Reply reply = request(server_->port(), method, path, "{}", {{"Content-Type", "application/json"}});
    EXPECT_EQ(reply.result(), http::status::unauthorized) << path;
  }
}

TEST_F(ManagerApiTest, ALaunchIsListedWithItsNumberAndMaterialLines) {
  // The extra braces around the material make "materialRequirements" an array with one object in
  // it; with one pair fewer it would be a plain object.
  Json body = {{"clientName", "ТОВ «Смачна полиця»"},
               {"orderName", "Етикетка соку вишневого"},
               {"quantity", 10000},
               {"finalPrice", 12540},
               {"orderStatus", "Новий"},
               {"orderDetailsText", "Розрахунок"},
               {"manager", kUser},
               {"desiredShipDate", "2026-06-22"},
               {"materialRequirements",
                {{{"materialId", 1},
                  {"materialName", "Напівглянець Стандарт"},
                  {"calculatedQuantity", 123.36},
                  {"linearMeters", 771}}}},
               {"estimatedPrintMeters", 771}};
  Reply launched = call(http::verb::post, "/api/CalculatedOrders", body.dump());
  ASSERT_EQ(launched.result(), http::status::created) << launched.body();
  Json order = Json::parse(launched.body());
  Json listed = list("/api/CalculatedOrders");
  ASSERT_FALSE(listed.empty());
  // The whole record is compared, so the reply to the launch and the entry in the list must agree
  // in every field.
  EXPECT_EQ(listed[0], order) << "newest first";
  EXPECT_EQ(order["orderStatus"], "Новий");
  // "materialsJson" is a string that holds JSON, hence the second parse. The request gave no unit
  // for the material; the server filled it in.
  EXPECT_EQ(Json::parse(order["materialsJson"].get<std::string>())[0]["Unit"], "м.кв");

  // The body is otherwise the one just accepted, so the missing client name is the only reason for
  // the refusal.
  body.erase("clientName");
  Reply refused = call(http::verb::post, "/api/CalculatedOrders", body.dump());
  EXPECT_EQ(refused.result(), http::status::bad_request);
  EXPECT_EQ(refused.body(), "Поле «clientName» обов'язкове");
  EXPECT_EQ(refused[http::field::content_type], "text/plain; charset=utf-8");
  // The refused launch must have stored nothing: the list is as long as after the first one.
  EXPECT_EQ(list("/api/CalculatedOrders").size(), listed.size());
}

TEST_F(ManagerApiTest, DraftsAreSavedListedAndDeletedOnce) {
  Json body = {{"clientName", "ПП «Медова пасіка»"},
               {"orderName", "Кришка"},
               {"formatName", "58x40 (Z-3)"},
               {"quantity", 20000},
               {"finalPrice", 14350},
               {"jsonData", R"({"quantity":20000})"}};
  Reply saved = call(http::verb::post, "/api/ColdCalculations", body.dump());
  ASSERT_EQ(saved.result(), http::status::created) << saved.body();
  Json draft = Json::parse(saved.body());
  EXPECT_EQ(list("/api/ColdCalculations")[0], draft);

  std::string one = "/api/ColdCalculations/" + std::to_string(draft["id"].get<std::int64_t>());
  EXPECT_EQ(call(http::verb::delete_, one).result(), http::status::no_content);
  // The second delete finds nothing and says so with 404, instead of repeating the 204.
  EXPECT_EQ(call(http::verb::delete_, one).result(), http::status::not_found);
  EXPECT_FALSE(ids(list("/api/ColdCalculations")).contains(draft["id"].get<std::int64_t>()));
  // An id that is not a number is a malformed request (400), unlike a well-formed id that is not
  // there (404).
  EXPECT_EQ(call(http::verb::delete_, "/api/ColdCalculations/abc").result(), http::status::bad_request);
}

TEST_F(ManagerApiTest, TemplatesAndRepeatOrdersAreSeparateListsSharingTheDelete) {
  Json templates = list("/api/RepeatOrders/templates"), repeats = list("/api/RepeatOrders");
  // Both lists must have rows before `templates[0]` and `templateIds.begin()` are used below.
  ASSERT_FALSE(templates.empty());
  ASSERT_FALSE(repeats.empty());
  std::set<std::int64_t> templateIds = ids(templates), repeatIds = ids(repeats);
  // Both kinds are deleted through the same path by id alone, so an id found in both lists would
  // leave it unclear which record is meant.
  for (std::int64_t id : repeatIds) EXPECT_FALSE(templateIds.contains(id));
  for (const char* field : {"id", "orderNumber", "creationDate", "clientName", "orderName", "formatName", "quantity",
                            "finalPrice", "usedMaterials", "processes", "manager", "jsonData"}) {
    EXPECT_TRUE(templates[0].contains(field)) << field;
  }

  std::int64_t gone = *templateIds.begin();
  EXPECT_EQ(call(http::verb::delete_, "/api/RepeatOrders/" + std::to_string(gone)).result(), http::status::no_content);
  // Exactly one template fewer, and the repeat orders untouched, although the path names them.
  EXPECT_EQ(ids(list("/api/RepeatOrders/templates")).size(), templateIds.size() - 1);
  EXPECT_EQ(ids(list("/api/RepeatOrders")), repeatIds);
  EXPECT_EQ(call(http::verb::delete_, "/api/RepeatOrders/" + std::to_string(gone)).result(), http::status::not_found);
}

}  // namespace
}  // namespace korvant::testing
