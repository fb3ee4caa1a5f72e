// The orders register's routes over real HTTP against a real korvant-server
// seeded with the demo plant: the workflow's answers and codes as the client
// sees them, and the demo orders they act on.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "test_support.h"

namespace korvant::testing {
namespace {

using Json = nlohmann::ordered_json;

// One password is handed over along with the whole account list. It is Cyrillic, so it also
// exercises sign-in with multi-byte UTF-8 text.
constexpr const char* kPassword = "пароль для тестів";

// One server serves the whole suite, so what a test changes stays changed for the tests after it.
// The tests keep out of each other's way by naming different demo orders. Googletest runs them in
// written order unless told to shuffle, so the first sees the demo before the others launch,
// release or delete anything.
class OrdersApiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // These names are the values that the user argument of call() selects from; a test that gives
    // none acts as "Технолог".
    server_ =
        new SignedInServer({{"Технолог", "Технолог"}, {"Менеджер", "Менеджер"}, {"Комірник", "Комірник"}}, kPassword);
  }
  static void TearDownTestSuite() { delete server_; }

  // No body and no Content-Type, as the client sends these PUTs.
  static Reply call(http::verb method, const std::string& path, const std::string& user = "Технолог") {
    return server_->call(method, path, "", user);
  }
  // EXPECT does not stop here, so after a wrong status the body is still parsed. If it is not
  // JSON, the parse throws and the test ends there, with the body already in the failure message.
  static Json list(const std::string& path) {
    Reply reply = call(http::verb::get, path);
    EXPECT_EQ(reply.result(), http::status::ok) << path << ": " << reply.body();
    return Json::parse(reply.body());
  }
  // Fetches the full list on each call, so a test can call it again to see the state after a
  // change. The first order with the name wins, and the copy returned outlives the list. A missing
  // name records a failure and gives an empty object.
  static Json orderNamed(const std::string& job) {
    for (const Json& o : list("/api/CalculatedOrders")) {
      if (o["orderName"] == job) return o;
    }
    ADD_FAILURE() << "no demo order " << job;
    return Json::object();
  }
  // The rest is appended as it stands, so a query in it must already be URL-encoded. For id 7 and
  // "/mockup" the result is "/api/CalculatedOrders/7/mockup".
  static std::string path(const Json& order, const std::string& rest = "") {
    return "/api/CalculatedOrders/" + std::to_string(order["id"].get<std::int64_t>()) + rest;
  }

  static SignedInServer* server_;
};
SignedInServer* OrdersApiTest::server_ = nullptr;

TEST_F(OrdersApiTest, TheDemoHoldsEveryStatusMockupsAndReservations) {
  Json orders = list("/api/CalculatedOrders");
  std::set<std::string> statuses, managers;
  int withoutStatus = 0, withoutMetres = 0;
  for (const Json& o : orders) {
    // The null test has to come first, because get<std::string>() throws on a null.
    if (o["orderStatus"].is_null())
      ++withoutStatus;
    else
      statuses.insert(o["orderStatus"].get<std::string>());
    if (o["estimatedPrintMeters"].is_null()) ++withoutMetres;
    managers.insert(o["manager"].get<std::string>());
  }
  // The sets must match exactly: a status missing from the demo fails, and so does a tenth one.
  EXPECT_EQ(statuses, (std::set<std::string>{"Новий", "Затверджено", "Очікування матеріалів", "План друку", "В друці",
                                             "Виконаний", "Відвантажений", "Відхилено", "Архів"}));
  EXPECT_GE(withoutStatus, 1);
  EXPECT_GE(withoutMetres, 1);
  EXPECT_GE(managers.size(), 3u);

  Json reserved = list("/api/CalculatedOrders/reserved-materials");
  ASSERT_FALSE(reserved.empty());
  // MaterialsJson is a string that itself holds JSON, so it needs a second parse before its
  // emptiness means anything.
  EXPECT_FALSE(Json::parse(reserved[0]["MaterialsJson"].get<std::string>()).empty());
  Json waiting = orderNamed("Етикетка сиру «Витриманий»");
  std::set<std::string> requested;
  // Requests are tied to the order by its number, not its id. The set folds repeated materials
  // into one.
  for (const Json& r : list("/api/Procurement")) {
    if (r["OrderNumber"] == waiting["orderNumber"]) requested.insert(r["MaterialName"].get<std::string>());
  }
  EXPECT_EQ(requested, (std::set<std::string>{"Дизайнерський папір Верже", "Праймер для плівок"}));
}

TEST_F(OrdersApiTest, TheWorkflowAnswersWithTheCodesTheClientExpects) {
  // Each new route is behind the session gate.
  Json order = orderNamed("Етикетка води 0,5 л");
  // These go out through request() without a cookie. Refusal must come before any work is done,
  // since the steps below still need this order, which the list also tries to delete.
  for (auto [method, target] : std::initializer_list<std::pair<http::verb, std::string>>{
           {http::verb::put, path(order, "/status?status=%D0%92%D1%96%D0%B4%D1%85%D0%B8%D0%BB%D0%B5%D0%BD%D0%BE")},
           {http::verb::put, path(order, "/approve?role=tech")},
           {http::verb::put, path(order, "/send-to-production")},
           {http::verb::get, path(order, "/mockup")},
           {http::verb::post, path(order, "/cancel-reserve")},
           {http::verb::delete_, path(order)},
           {http::verb::get, "/api/CalculatedOrders/reserved-materials"},
           {http::verb::get, "/api/Procurement"}}) {
    EXPECT_EQ(request(server_->port(), method, target).result(), http::status::unauthorized) << target;
  }

  // A refused approval is 409 with a reason, never 401 or 403.
  Reply refused = call(http::verb::put, path(order, "/approve?role=tech"), "Менеджер");
  EXPECT_EQ(refused.result(), http::status::conflict);
  EXPECT_EQ(refused[http::field::content_type], "text/plain; charset=utf-8");
  EXPECT_EQ(refused.body(), "Недостатньо прав: технічне затвердження замовлення");
  // The reverse of the refusal above: the technologist, who is the default user, may not give the
  // financial approval.
  EXPECT_EQ(call(http::verb::put, path(order, "/approve?role=fin")).result(), http::status::conflict);
  Reply approved = call(http::verb::put, path(order, "/approve?role=tech"));
  ASSERT_EQ(approved.result(), http::status::ok) << approved.body();
  EXPECT_EQ(Json::parse(approved.body())["isTechApproved"], true);
  // A role that does not exist is a bad request, while a real role the user lacks is a conflict.
  EXPECT_EQ(call(http::verb::put, path(order, "/approve?role=boss")).result(), http::status::bad_request);

  // The status travels URL-encoded ("Затверджено"; '+' reads as a blank).
  Reply status = call(http::verb::put,
                      path(order, "/status?status=%D0%97%D0%B0%D1%82%D0%B2%D0%B5%D1%80%D0%B4%D0%B6%D0%B5%D0%BD%D0%BE"));
  ASSERT_EQ(status.result(), http::status::ok) << status.body();
  // Read back through a new list request, which shows that the change was stored and not merely
  // echoed in the reply.
  EXPECT_EQ(orderNamed("Етикетка води 0,5 л")["orderStatus"], "Затверджено");
  Reply unknown = call(http::verb::put, path(order, "/status?status=%D0%93%D0%BE%D1%82%D0%BE%D0%B2%D0%BE"));
  EXPECT_EQ(unknown.result(), http::status::bad_request);
  // The message quotes the value after URL decoding.
  EXPECT_EQ(unknown.body(), "Невідомий статус замовлення: «Готово»");
  EXPECT_EQ(call(http::verb::put, path(order, "/status")).result(), http::status::bad_request);
  // An id with no order gives 404, apart from the 400 for a bad or absent status.
  EXPECT_EQ(call(http::verb::put, "/api/CalculatedOrders/999999/status?status=%D0%90%D1%80%D1%85%D1%96%D0%B2").result(),
            http::status::not_found);

  // The demo stocks too little of its film: it waits for materials.
  Reply sent = call(http::verb::put, path(order, "/send-to-production"));
  ASSERT_EQ(sent.result(), http::status::ok) << sent.body();
  EXPECT_EQ(Json::parse(sent.body())["orderStatus"], "Очікування матеріалів");
  // A second order takes the other branch of the same call; the status in the reply tells the
  // client which one was taken.
  Reply planned = call(http::verb::put, path(orderNamed("Етикетка крему для рук 75 мл"), "/send-to-production"));
  EXPECT_EQ(Json::parse(planned.body())["orderStatus"], "План друку");

  // A body on a PUT still has to be JSON.
  Reply form = request(server_->port(), http::verb::put, path(order, "/send-to-production"), "a=b",
                       {{"Cookie", server_->cookie()}, {"Content-Type", "application/x-www-form-urlencoded"}});
  // The cookie is passed by hand so that the session gate lets the request through and the content
  // type decides the answer.
  EXPECT_EQ(form.result(), http::status::unsupported_media_type);

  // Deleting comes last because everything above needs the order. The first call gives 204 with no
  // body, the repeat finds nothing, and an id that is not a number is refused before any lookup
  // could match.
  EXPECT_EQ(call(http::verb::delete_, path(order)).result(), http::status::no_content);
  EXPECT_EQ(call(http::verb::delete_, path(order)).result(), http::status::not_found);
  EXPECT_EQ(call(http::verb::delete_, "/api/CalculatedOrders/x").result(), http::status::bad_request);
}

TEST_F(OrdersApiTest, ReleasingAReservationTwiceAnswers200AndAnUnknownOrder404) {
  Json reserved = list("/api/CalculatedOrders/reserved-materials");
  ASSERT_FALSE(reserved.empty());
  // This list spells the key "Id", whereas path() reads "id", so the target is put together here.
  std::string target =
      "/api/CalculatedOrders/" + std::to_string(reserved[0]["Id"].get<std::int64_t>()) + "/cancel-reserve";
  for (int attempt = 0; attempt < 2; ++attempt) {
    Reply reply = call(http::verb::post, target, "Комірник");
    EXPECT_EQ(reply.result(), http::status::ok) << attempt << ": " << reply.body();
  }
  Json after = list("/api/CalculatedOrders/reserved-materials");
  // Two successful calls remove one entry: the repeat is accepted but releases nothing more.
  EXPECT_EQ(after.size(), reserved.size() - 1);
  for (const Json& o : after) EXPECT_NE(o["Id"], reserved[0]["Id"]);
  EXPECT_EQ(call(http::verb::post, "/api/CalculatedOrders/999999/cancel-reserve", "Комірник").result(),
            http::status::not_found);
}

TEST_F(OrdersApiTest, MockupsAreServedAsPictureDataUrls) {
  Reply drawn = call(http::verb::get, path(orderNamed("Кришка йогурту 95 мм"), "/mockup"));
  ASSERT_EQ(drawn.result(), http::status::ok) << drawn.body();
  std::string url = Json::parse(drawn.body())["mockupBase64"];
  // Checks the media type and the characters with which base64 PNG data begins. A failure prints
  // 40 characters, not the whole picture.
  EXPECT_TRUE(url.starts_with("data:image/png;base64,iVBORw0KGgo")) << url.substr(0, 40);
  // An order that exists but has no mockup also answers 404, not an empty URL.
  Reply none = call(http::verb::get, path(orderNamed("Наліпка на ящик овочів"), "/mockup"));
  EXPECT_EQ(none.result(), http::status::not_found);
}

}  // namespace
}  // namespace korvant::testing
