// The stock routes over real HTTP against a real korvant-server seeded with
// the demo plant: the answers and codes the warehouse reads, and the
// materials list following every booking.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "test_support.h"

namespace korvant::testing {
namespace {

using Json = nlohmann::ordered_json;

// Checks the stock routes from the client side. Each test sends requests through call, which picks
// the signed-in user from the path, and reads the answers as JSON through get and materialNamed.
// operation builds the booking body that the receipts and write-offs share. The tests run against
// one server_ started for the whole suite, so what one test books is still there for the next.
// Within a test the order of requests matters, because each expected balance follows from the
// bookings before it.
class StockApiTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, not before each test. The raw pointer is owned
  // by the suite and freed in TearDownTestSuite.
  static void SetUpTestSuite() {
    server_ = new SignedInServer({{"Комірник", "Комірник"}, {"Технолог", "Технолог"}}, "пароль для тестів");
  }
  static void TearDownTestSuite() { delete server_; }

  // Materials are the technologist's; the stock is the storekeeper's.
  static Reply call(http::verb method, const std::string& path, const Json& body = nullptr) {
    // A null body is sent as an empty string, not as the text "null". Only the start of the path
    // decides the user, so "/api/Stock/materials/5" still goes out as the storekeeper.
    return server_->call(method, path, body.is_null() ? "" : body.dump(),
                         path.starts_with("/api/Materials") ? "Технолог" : "Комірник");
  }
  static Json get(const std::string& path) {
    Reply reply = call(http::verb::get, path);
    // EXPECT rather than ASSERT, because an ASSERT macro can't be used in a function that returns
    // a value. A body that isn't JSON then throws from parse and fails the test.
    EXPECT_EQ(reply.result(), http::status::ok) << path << ": " << reply.body();
    return Json::parse(reply.body());
  }
  static Json materialNamed(const std::string& name) {
    for (const Json& m : get("/api/Materials")) {
      if (m["name"] == name) return m;
    }
    // The caller gets an empty object after the failure is recorded, so a later lookup such as
    // ["quantity"] yields null and fails its own comparison.
    ADD_FAILURE() << "no material " << name;
    return Json::object();
  }
  static Json operation(const Json& material, const char* type, double quantity, double price, double width) {
    return {{"MaterialId", material["id"]},
            {"SupplierId", nullptr},
            {"OperationType", type},
            {"Quantity", quantity},
            {"Price", price},
            {"Width", width},
            {"Comment", "API"},
            {"Manager", "Комірник"},
            {"InvoiceNumber", nullptr},
            {"InvoiceDate", nullptr}};
  }

  static SignedInServer* server_;
};
SignedInServer* StockApiTest::server_ = nullptr;

TEST_F(StockApiTest, OperationsHistoryAndRemovalAnswerAsTheWarehouseReadsThem) {
  Json suppliers = get("/api/Stock/suppliers");
  ASSERT_TRUE(suppliers.is_array());
  ASSERT_FALSE(suppliers.empty());
  EXPECT_TRUE(suppliers[0].contains("Id") && suppliers[0].contains("Name"));
  Reply tagged = call(http::verb::get, "/api/Stock/suppliers");
  ASSERT_FALSE(tagged[http::field::etag].empty());
  // Sent with request directly, since call has no way to add headers; the session cookie therefore
  // has to be passed by hand.
  Reply again = request(server_->port(), http::verb::get, "/api/Stock/suppliers", "",
                        {{"Cookie", server_->cookie()}, {"If-None-Match", std::string(tagged[http::field::etag])}});
  EXPECT_EQ(again.result(), http::status::not_modified);

  Reply made = call(http::verb::post, "/api/Materials",
                    {{"name", "Фарба для тесту API"},
                     {"category", "Фарба"},
                     {"unit", "кг"},
                     {"pricePerUnit", 10},
                     {"minQuantity", 1}});
  ASSERT_EQ(made.result(), http::status::created) << made.body();
  Json ink = Json::parse(made.body());
  // 20 kg at 12.5 onto an empty stock makes 12.5 the average as well. The value is exact in
  // binary, so plain equality works below.
  Reply receipt = call(http::verb::post, "/api/Stock/operation", operation(ink, "IN", 20, 12.5, 0));
  ASSERT_EQ(receipt.result(), http::status::ok) << receipt.body();
  Json booked = Json::parse(receipt.body());
  EXPECT_EQ(booked["TargetMaterialId"], ink["id"]);
  // The materials list follows at once.
  Json after = materialNamed("Фарба для тесту API");
  EXPECT_EQ(after["quantity"], 20);
  EXPECT_EQ(after["averagePrice"], 12.5);

  // One more than the 20 in stock. The refusal must leave the balance alone, so that the write-off
  // of 5 after it succeeds and leaves 15.
  Reply overdraft = call(http::verb::post, "/api/Stock/operation", operation(ink, "OUT", 21, 0, 0));
  EXPECT_EQ(overdraft.result(), http::status::conflict);
  EXPECT_NE(overdraft.body().find("Недостатньо матеріалу"), std::string::npos) << overdraft.body();
  EXPECT_EQ(call(http::verb::post, "/api/Stock/operation", operation(ink, "OUT", 5, 0, 0)).result(), http::status::ok);

  std::string id = std::to_string(ink["id"].get<std::int64_t>());
  Json history = get("/api/Stock/history?materialId=" + id);
  // The receipt and the write-off; the refused overdraft left no entry.
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0]["OperationType"], "OUT");  // newest first
  // The unfiltered list starts with the same entry because the write-off is the latest booking on
  // the whole server.
  EXPECT_EQ(get("/api/Stock/history")[0]["Id"], history[0]["Id"]);
  EXPECT_EQ(call(http::verb::get, "/api/Stock/history?materialId=abc").result(), http::status::bad_request);

  std::string entry = "/api/Stock/history/" + std::to_string(booked["HistoryId"].get<std::int64_t>());
  // Raising the receipt from 20 to 30 replays as 30 - 5 = 25.
  Reply changed = call(http::verb::put, entry, operation(ink, "IN", 30, 12.5, 0));
  EXPECT_EQ(changed.result(), http::status::ok) << changed.body();
  EXPECT_EQ(materialNamed("Фарба для тесту API")["quantity"], 25);
  EXPECT_EQ(call(http::verb::delete_, entry).result(), http::status::conflict);  // the write-off would overdraw
  // The write-off has to go first: with it gone the balance is 30, and removing the receipt then
  // brings it to 0 without passing below zero.
  EXPECT_EQ(
      call(http::verb::delete_, "/api/Stock/history/" + std::to_string(history[0]["Id"].get<std::int64_t>())).result(),
      http::status::no_content);
  EXPECT_EQ(call(http::verb::delete_, entry).result(), http::status::no_content);
  EXPECT_EQ(materialNamed("Фарба для тесту API")["quantity"], 0);

  EXPECT_EQ(call(http::verb::delete_, "/api/Stock/materials/" + id).result(), http::status::no_content);
  EXPECT_EQ(call(http::verb::delete_, "/api/Stock/materials/" + id).result(), http::status::not_found);
  EXPECT_EQ(call(http::verb::post, "/api/Stock/operation", operation(ink, "IN", 1, 1, 0)).result(),
            http::status::not_found);
  EXPECT_EQ(call(http::verb::post, "/api/Stock/operation", {{"MaterialId", 1}}).result(), http::status::bad_request);
}

TEST_F(StockApiTest, AReceiptOfAnotherWidthAnswersItsVariant) {
  Json base;
  for (const Json& m : get("/api/Materials")) {
    // The type is tested before get<double>(), which throws on a null width. A name with '/' would
    // already be a width variant, and a width above 0.5 can't be mistaken for the 0.123 received
    // below.
    if (m["width"].is_number() && m["width"].get<double>() > 0.5 &&
        m["name"].get<std::string>().find('/') == std::string::npos) {
      base = m;
      break;
    }
  }
  ASSERT_FALSE(base.empty());
  Reply reply = call(http::verb::post, "/api/Stock/operation", operation(base, "IN", 100, 20, 0.123));
  ASSERT_EQ(reply.result(), http::status::ok) << reply.body();
  // The variant's name is the base name plus the width to three decimals.
  Json variant = materialNamed(base["name"].get<std::string>() + " / 0.123");
  EXPECT_EQ(Json::parse(reply.body())["TargetMaterialId"], variant["id"]);
  // Exactly 100 means the variant held nothing before this receipt.
  EXPECT_EQ(variant["quantity"], 100);
  EXPECT_EQ(variant["width"], 0.123);
}

}  // namespace
}  // namespace korvant::testing
