// The procurement routes over real HTTP against a real korvant-server seeded
// with the demo plant: the names and codes the procurement screen reads, and
// a substitution showing in the warehouse's history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "test_support.h"

namespace korvant::testing {
namespace {

using Json = nlohmann::ordered_json;

// Escapes every byte that is not a letter or digit, so UTF-8 text goes into a query byte by byte:
// "Н" becomes %D0%9D and a space %20.
std::string urlEncoded(const std::string& text) {
  std::string out;
  // The bytes are read as unsigned because isalnum is undefined for negative values, which
  // Cyrillic bytes would give where char is signed.
  for (unsigned char c : text) {
    if (std::isalnum(c)) {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the terminating zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// One server serves the whole suite, so what one test changes in the data stays for the next. The
// helpers are static because the server is started before any test object exists.
class ProcurementApiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new SignedInServer({{"Постачальник", "Менеджер з постачання"}}, "пароль для тестів");
  }
  static void TearDownTestSuite() { delete server_; }

  // A null body, which is the default, is sent as an empty string and not as the JSON text "null".
  static Reply call(http::verb method, const std::string& path, const Json& body = nullptr) {
    return server_->call(method, path, body.is_null() ? "" : body.dump());
  }
  // A status other than 200 fails the test but does not stop it; the body is still parsed, and one
  // that is not JSON throws.
  static Json answer(http::verb method, const std::string& path, const Json& body = nullptr) {
    Reply reply = call(method, path, body);
    EXPECT_EQ(reply.result(), http::status::ok) << path << ": " << reply.body();
    return Json::parse(reply.body());
  }
  static Json requestFor(const std::string& materialName) {
    for (const Json& r : answer(http::verb::get, "/api/Procurement")) {
      if (r["MaterialName"] == materialName) return r;
    }
    ADD_FAILURE() << "no request for " << materialName;
    // The empty object has no Id, so a caller that reads one as a number throws instead of going
    // on with a wrong request.
    return Json::object();
  }

  static SignedInServer* server_;
};
SignedInServer* ProcurementApiTest::server_ = nullptr;

TEST_F(ProcurementApiTest, TheDemoRequestsAndTheRulesAnswerUnderTheScreensNames) {
  // Kept as the list before the scan; the growth check below compares against its size.
  Json all = answer(http::verb::get, "/api/Procurement");
  std::set<std::string> statuses;
  // An empty OrderNumber marks a request made without an order, and the demo data must hold both
  // kinds.
  bool fromOrder = false, withoutOrder = false;
  for (const Json& r : all) {
    statuses.insert(r["Status"].get<std::string>());
    (r["OrderNumber"] == "" ? withoutOrder : fromOrder) = true;
  }
  EXPECT_EQ(statuses, (std::set<std::string>{"Нова", "Замовлено", "В роботі", "Отримано", "Виконано (Заміна)"}));
  EXPECT_TRUE(fromOrder && withoutOrder);

  Json scanned = answer(http::verb::post, "/api/Procurement/predictive-scan");
  ASSERT_TRUE(scanned.contains("CreatedRequests")) << scanned;
  EXPECT_EQ(answer(http::verb::get, "/api/Procurement").size(), all.size() + scanned["CreatedRequests"].get<size_t>());
  // The first scan's requests are still open, so a second one straight after it has nothing to
  // add.
  EXPECT_EQ(answer(http::verb::post, "/api/Procurement/predictive-scan"), Json({{"CreatedRequests", 0}}));
  EXPECT_TRUE(answer(http::verb::post, "/api/Procurement/auto-resolve").contains("resolvedCount"));

  std::string id = std::to_string(all[0]["Id"].get<std::int64_t>());
  // One status a user may set, one that a substitution sets and a user may not, and one that does
  // not exist.
  const std::pair<std::string, http::status> cases[] = {{"Замовлено", http::status::ok},
                                                        {"Виконано (Заміна)", http::status::bad_request},
                                                        {"Готово", http::status::bad_request}};
  for (const auto& [status, expected] : cases) {
    EXPECT_EQ(call(http::verb::put, "/api/Procurement/" + id + "/status?status=" + urlEncoded(status)).result(),
              expected)
        << status;
  }
  // The status here is a valid one, so the refusal can only come from the unknown id.
  EXPECT_EQ(call(http::verb::put, "/api/Procurement/99999/status?status=" + urlEncoded("Нова")).result(),
            http::status::not_found);
}

TEST_F(ProcurementApiTest, ASubstitutionByTheOfferedRollsShowsInTheWarehouseHistory) {
  Json request = requestFor("Дизайнерський папір Верже");
  std::string id = std::to_string(request["Id"].get<std::int64_t>());
  Json offer = answer(http::verb::get, "/api/Procurement/substitutes/" + id);
  ASSERT_FALSE(offer["Candidates"].empty()) << offer;
  // Both widths come from the same answer and share a unit, so they compare directly.
  for (const Json& c : offer["Candidates"]) {
    EXPECT_GE(c["Width"].get<double>(), offer["OriginalWidth"].get<double>()) << c;
    EXPECT_GT(c["AvailableMeters"].get<double>(), 0) << c;
  }
  // A reference into the offer, which must stay alive and unchanged until the last use of the
  // donor.
  const Json& donor = offer["Candidates"][0];
  // The smaller of the two lengths, so the substitution asks for no more than is free and no more
  // than was requested.
  double metres = std::min(donor["AvailableMeters"].get<double>(), offer["OriginalMeters"].get<double>());
  // The extra pair of braces makes substitutions an array holding one object.
  Json body = {{"requestId", request["Id"]},
               {"substitutions", {{{"materialId", donor["MaterialId"]}, {"allocatedMeters", metres}}}}};
  answer(http::verb::post, "/api/Procurement/substitute", body);

  for (const Json& r : answer(http::verb::get, "/api/Procurement")) {
    if (r["Id"] == request["Id"]) {
      EXPECT_EQ(r["Status"], "Виконано (Заміна)");
    }
  }
  Json history = answer(http::verb::get,
                        "/api/Stock/history?materialId=" + std::to_string(donor["MaterialId"].get<std::int64_t>()));
  ASSERT_FALSE(history.empty());
  // The write-off just booked is expected at the head of the donor's history, ahead of older
  // entries.
  EXPECT_EQ(history[0]["OperationType"], "OUT");
  EXPECT_NE(history[0]["Comment"].get<std::string>().find("#" + id), std::string::npos);
  // The same body again meets a request that is already closed.
  EXPECT_EQ(call(http::verb::post, "/api/Procurement/substitute", body).result(), http::status::conflict);
  EXPECT_EQ(call(http::verb::post, "/api/Procurement/substitute", Json{{"requestId", 1}}).result(),
            http::status::bad_request);
}

}  // namespace
}  // namespace korvant::testing
