// The warehouse-location routes over real HTTP against a real korvant-server
// seeded with the demo plant: the warehouse code gate, the location rules,
// bulk creation of rolls and their removal, and the refusal to remove a
// material whose rolls are in stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <thread>

#include "cli.h"
#include "test_support.h"
#include "wms/wms_service.h"

namespace korvant::testing {
namespace {

using Json = nlohmann::ordered_json;

// Not the build's default, so the tests also show that --wms-code replaces it.
constexpr const char* kCode = "24680";

// One server and one database serve all tests of this suite, so what a test creates stays for
// those after it. Tests therefore use names and barcodes of their own and compare counts with a
// number taken beforehand, not with fixed totals.
class WmsApiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The order matters: the first user's cookie is the default, so requests that name no user act
    // as the storekeeper.
    server_ = new SignedInServer({{"Комірник", "Комірник"}, {"Технолог", "Технолог"}}, "пароль для тестів",
                                 {"--wms-code", kCode});
  }
  // Destroying the object stops the server before its folder is removed, since the members go in
  // reverse order of declaration.
  static void TearDownTestSuite() { delete server_; }

  // A warehouse request as the client sends it; `code` absent leaves the header out.
  static Reply wms(http::verb method, const std::string& path, const Json& body = nullptr,
                   std::optional<std::string> code = kCode, bool signedIn = true,
                   const std::string& fromAddress = "127.0.0.1") {
    std::map<std::string, std::string> headers;
    if (signedIn) headers["Cookie"] = server_->cookie();
    // An absent code sends no header at all, while an empty string sends the header with an empty
    // value; the server has to refuse both.
    if (code) headers["X-WMS-Auth"] = *code;
    // A null body stands for no body: neither content nor the JSON media type is sent. An empty
    // array is not null and goes out as "[]".
    if (!body.is_null()) headers.insert(kJsonHeaders.begin(), kJsonHeaders.end());
    return request(server_->port(), method, path, body.is_null() ? "" : body.dump(), headers, fromAddress);
  }
  static Json list(const std::string& path) {
    Reply reply = wms(http::verb::get, path);
    // An EXPECT does not stop the helper, so a refusal is reported with its text first and may
    // then throw in the parse, which fails the test as well.
    EXPECT_EQ(reply.result(), http::status::ok) << path << ": " << reply.body();
    return Json::parse(reply.body());
  }
  static Json post(const std::string& path, const Json& body) {
    // Materials are the technologist's; the rest is the storekeeper's.
    Reply reply = server_->call(http::verb::post, path, body.dump(),
                                path.starts_with("/api/Materials") ? "Технолог" : "Комірник");
    // Creating routes may answer 200 or 201, and this helper serves both kinds.
    EXPECT_EQ(reply.result() == http::status::ok || reply.result() == http::status::created, true)
        << path << ": " << reply.body();
    return Json::parse(reply.body());
  }
  // A new material with one receipt booked: {material id, receipt id}.
  static std::pair<std::int64_t, std::int64_t> receivedMaterial(const std::string& name) {
    // A roll needs both a material and a receipt of that same material, so the two are made
    // together. Width and unit given here come back later in the fields of the rolls.
    Json material = post("/api/Materials", {{"name", name},
                                            {"category", "Самоклейка"},
                                            {"unit", "м.кв"},
                                            {"pricePerUnit", 10},
                                            {"minQuantity", 1},
                                            {"width", 0.33}});
    Json booked = post("/api/Stock/operation", {{"MaterialId", material["id"]},
                                                {"SupplierId", nullptr},
                                                {"OperationType", "IN"},
                                                {"Quantity", 990},
                                                {"Price", 11},
                                                {"Width", 0.33},
                                                {"Comment", ""},
                                                {"Manager", "Комірник"},
                                                {"InvoiceNumber", "ПН-1"},
                                                {"InvoiceDate", nullptr}});
    // The receipt is known by the HistoryId of its stock operation; newRoll sends that number as
    // InvoiceId.
    return {material["id"].get<std::int64_t>(), booked["HistoryId"].get<std::int64_t>()};
  }
  // A roll the server accepts as it stands, full and not yet placed in a location. Tests change
  // single fields of it to get their special cases.
  static Json newRoll(std::int64_t material, std::int64_t invoice, double quantity = 330) {
    return {{"MaterialId", material}, {"InitialQuantity", quantity}, {"CurrentQuantity", quantity},
            {"Status", "На складі"},  {"RackId", nullptr},           {"InvoiceId", invoice}};
  }
  static std::size_t rollCount() { return list("/api/Wms/rolls").size(); }

  static SignedInServer* server_;
};
SignedInServer* WmsApiTest::server_ = nullptr;

TEST_F(WmsApiTest, EveryWarehouseRouteWantsTheSessionAndTheCode) {
  // Paths with an id or a barcode need no such record to exist, as the refusal has to come before
  // anything is looked up.
  const std::vector<std::pair<http::verb, std::string>> routes = {{http::verb::get, "/api/Wms/racks"},
                                                                  {http::verb::post, "/api/Wms/racks"},
                                                                  {http::verb::delete_, "/api/Wms/racks/1"},
                                                                  {http::verb::get, "/api/Wms/rolls"},
                                                                  {http::verb::post, "/api/Wms/rolls/bulk"},
                                                                  {http::verb::delete_, "/api/Wms/rolls/R-000001"},
                                                                  {http::verb::put, "/api/Wms/rolls/R-000001/location"},
                                                                  {http::verb::get, "/api/Wms/rolls/R-000001/moves"}};
  // No header, an empty one, a wrong last digit, one digit short, one too many, another number, a
  // letter O for the zero, and the right code percent-encoded, which must not be decoded in a
  // header.
  const std::vector<std::optional<std::string>> wrongCodes = {std::nullopt, "",      "24681", "2468",
                                                              "246800",     "40571", "2468O", "%32%34%36%38%30"};
  // Taken before any refused request, to show at the end that none of them changed the data.
  std::size_t racks = list("/api/Wms/racks").size(), rolls = rollCount();
  int address = 10;
  for (const auto& [method, path] : routes) {
    // The bodies only have to suit the method; what they hold must not matter while the code is
    // wrong.
    Json body = method == http::verb::post  ? Json::array()
                : method == http::verb::put ? Json{{"RackId", nullptr}}
                                            : Json(nullptr);
    // Each route from an address of its own, and a right code between them,
    // keeps the wrong ones below what locks the session or an address.
    std::string from = "127.0.0." + std::to_string(address++);
    // Eight wrong codes for each route stay under the ten that lock, as the throttle test below
    // shows.
    for (const auto& code : wrongCodes) {
      Reply refused = wms(method, path, body, code, true, from);
      EXPECT_EQ(refused.result(), http::status::forbidden) << path << " with " << code.value_or("(none)");
      // One text for all the wrong codes, so the answer does not tell a missing code from a nearly
      // right one.
      EXPECT_EQ(refused.body(), "Невірний код доступу до складу");
    }
    list("/api/Wms/racks");
    // Without a session the code is never looked at.
    EXPECT_EQ(wms(method, path, body, kCode, false).result(), http::status::unauthorized) << path;
  }
  // The routes above include creations and removals, so equal counts mean that no refused one got
  // through to the data.
  EXPECT_EQ(list("/api/Wms/racks").size(), racks);
  EXPECT_EQ(rollCount(), rolls);
}

TEST_F(WmsApiTest, LocationsKeepTheirCodeRuleAndUniqueNames) {
  // The rule is "RACK-" and exactly eight hex digits in capitals. The bad ones each break one part
  // of it: letter case, length, a letter past F, a space in front, an underscore, a full-width
  // zero that only looks like a digit, and nothing at all.
  const struct {
    const char* barcode;
    bool good;
  } codes[] = {{"RACK-0123ABCD", true},
               {"RACK-FFFFFFFF", true},
               {"RACK-0123abcd", false},
               {"RACK-0123ABC", false},
               {"RACK-0123ABCDE", false},
               {"rack-0123ABCD", false},
               {"RACK-0123ABCG", false},
               {" RACK-0123ABCD", false},
               {"RACK_0123ABCD", false},
               {"RACK-０123ABCD", false},
               {"", false}};
  int n = 0;
  for (const auto& c : codes) {
    // A new name for each entry, from K-1-1 to K-11-1, leaves the barcode as the only reason for a
    // refusal.
    std::string name = "K-" + std::to_string(++n) + "-1";
    Reply reply =
        wms(http::verb::post, "/api/Wms/racks", {{"Name", name}, {"Barcode", c.barcode}, {"Description", ""}});
    EXPECT_EQ(reply.result(), c.good ? http::status::created : http::status::bad_request) << c.barcode;
    EXPECT_FALSE(reply.body().empty());
    if (c.good) {
      // The barcode comes back just as it was sent, not rewritten into another form.
      EXPECT_EQ(Json::parse(reply.body())["Barcode"], c.barcode);
    }
  }

  // The demo plant has D-2-1; names compare trimmed and ignoring letter case,
  // Cyrillic letters included.
  ASSERT_EQ(wms(http::verb::post, "/api/Wms/racks", {{"Name", "Ж-1-1"}, {"Barcode", "RACK-00C0FFEE"}}).result(),
            http::status::created);
  // The first three clash by name and bring an unused barcode; the fourth is the reverse, a free
  // name with the barcode stored just above. The last name is empty once trimmed, which makes it a
  // bad request and not a conflict.
  const struct {
    const char* name;
    const char* barcode;
    http::status status;
  } clashes[] = {{" d-2-1 ", "RACK-11111111", http::status::conflict},
                 {"ж-1-1", "RACK-22222222", http::status::conflict},
                 {"Ж-1-1\t", "RACK-33333333", http::status::conflict},
                 {"Ж-9-9", "RACK-00C0FFEE", http::status::conflict},
                 {"   ", "RACK-44444444", http::status::bad_request}};
  for (const auto& c : clashes) {
    Reply reply = wms(http::verb::post, "/api/Wms/racks", {{"Name", c.name}, {"Barcode", c.barcode}});
    EXPECT_EQ(reply.result(), c.status) << c.name;
    EXPECT_FALSE(reply.body().empty());
  }
  // The first clash once more, this time for the exact wording.
  EXPECT_EQ(wms(http::verb::post, "/api/Wms/racks", {{"Name", " d-2-1 "}, {"Barcode", "RACK-11111111"}}).body(),
            "Локація з такою назвою вже існує!");

  // Listed in natural order: shelf 10 after shelf 3.
  ASSERT_EQ(wms(http::verb::post, "/api/Wms/racks", {{"Name", "A-10-1"}, {"Barcode", "RACK-0000A101"}}).result(),
            http::status::created);
  std::vector<std::string> names;
  for (const Json& r : list("/api/Wms/racks")) {
    EXPECT_EQ(r.size(), 4u);
    names.push_back(r["Name"].get<std::string>());
  }
  // Gives the position in the list; a name that is missing counts as one past the last.
  auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  // Plain text order would put A-10-1 first, since "1" sorts before "3"; here the numbers inside
  // the names are compared as numbers.
  EXPECT_LT(at("A-3-3"), at("A-10-1"));
  EXPECT_LT(at("A-10-1"), at("B-1-1"));
}

TEST_F(WmsApiTest, BulkCreationIsAllOrNothingAndGivesQrFriendlyCodes) {
  auto [material, receipt] = receivedMaterial("Напівглянець для рулонів API");
  // Its receipt is a real one but belongs to the wrong material, which one of the bad elements
  // below needs.
  auto [other, otherReceipt] = receivedMaterial("Інший матеріал для рулонів API");
  Json rack =
      Json::parse(wms(http::verb::post, "/api/Wms/racks", {{"Name", "M-1-1"}, {"Barcode", "RACK-0000BEEF"}}).body());
  // Other tests on the shared server may have left rolls behind, so later counts are measured from
  // here.
  std::size_t before = rollCount();

  // Builds a good roll with one field overwritten. The value may be of any JSON type, so that
  // wrong types can be tried as well as wrong numbers.
  auto spoiled = [&](const char* field, Json value) {
    Json roll = newRoll(material, receipt);
    roll[field] = std::move(value);
    return roll;
  };
  // "Current above initial" misses by one: 331 against the 330 that newRoll sets. The unknown ids
  // are numbers far above what these tests create.
  const std::vector<std::pair<const char*, Json>> badElements = {
      {"zero quantity", spoiled("InitialQuantity", 0)},
      {"negative quantity", spoiled("InitialQuantity", -5)},
      {"quantity as text", spoiled("InitialQuantity", "330")},
      {"current above initial", spoiled("CurrentQuantity", 331)},
      {"unknown material", spoiled("MaterialId", 999999)},
      {"unknown location", spoiled("RackId", 999999)},
      {"unknown receipt", spoiled("InvoiceId", 999999)},
      {"receipt of another material", spoiled("InvoiceId", otherReceipt)},
      {"not in stock", spoiled("Status", "Списано")},
      {"not an object", Json(42)}};
  for (const auto& [what, bad] : badElements) {
    // The bad roll stands third, with good ones on both sides. A server that stored rolls as it
    // went would leave the first two behind, and the count after the loop would show it. Braces
    // round several objects make a JSON array.
    Json body = {newRoll(material, receipt), newRoll(material, receipt), bad, newRoll(material, receipt)};
    Reply reply = wms(http::verb::post, "/api/Wms/rolls/bulk", body);
    EXPECT_EQ(reply.result(), http::status::bad_request) << what << ": " << reply.body();
    EXPECT_FALSE(reply.body().empty()) << what;
  }
  EXPECT_EQ(rollCount(), before);
  Json tooMany = Json::array();
  // The loop runs up to and including the limit, so the list is one roll too long. Each roll is
  // good in itself, which leaves the length as the only thing to refuse.
  for (std::size_t i = 0; i <= wms::kMaxRollsPerCall; ++i) tooMany.push_back(newRoll(material, receipt, 1));
  EXPECT_EQ(wms(http::verb::post, "/api/Wms/rolls/bulk", tooMany).result(), http::status::payload_too_large);
  EXPECT_EQ(rollCount(), before);

  // This roll alone gets a location, so the answer shows both the filled and the null form of the
  // rack fields.
  Json placed = newRoll(material, receipt, 165);
  placed["RackId"] = rack["Id"];
  Json body = {newRoll(material, receipt), newRoll(material, receipt), placed};
  body[1].erase("Status");  // in stock by default
  Reply reply = wms(http::verb::post, "/api/Wms/rolls/bulk", body);
  ASSERT_EQ(reply.result(), http::status::created) << reply.body();
  Json created = Json::parse(reply.body());
  ASSERT_EQ(created.size(), 3u);
  // The order counts too: ordered_json keeps the fields as they arrived, and the vectors are
  // compared element by element.
  const std::vector<std::string> fields = {"Id",
                                           "Barcode",
                                           "MaterialId",
                                           "MaterialName",
                                           "MaterialUnit",
                                           "MaterialWidth",
                                           "MaterialThickness",
                                           "InitialQuantity",
                                           "CurrentQuantity",
                                           "Status",
                                           "RackId",
                                           "RackName",
                                           "DateAdded"};
  for (const Json& roll : created) {
    std::vector<std::string> names;
    for (const auto& [name, value] : roll.items()) names.push_back(name);
    EXPECT_EQ(names, fields);
    // Name, unit and width were never sent with the rolls; the server takes them from the
    // material.
    EXPECT_EQ(roll["MaterialName"], "Напівглянець для рулонів API");
    EXPECT_EQ(roll["MaterialUnit"], "м.кв");
    EXPECT_EQ(roll["MaterialWidth"], 0.33);
    EXPECT_EQ(roll["Status"], "На складі");
  }
  // Answers come in the order of the request, so index 2 is the roll that was placed and index 0
  // one without a location.
  EXPECT_EQ(created[2]["RackName"], "M-1-1");
  EXPECT_TRUE(created[0]["RackId"].is_null() && created[0]["RackName"].is_null());
  EXPECT_EQ(created[2]["InitialQuantity"], 165);

  // Every code in the list is unique and of the QR alphanumeric alphabet.
  Json all = list("/api/Wms/rolls");
  // Just the three good rolls were added; the refused lists left none.
  EXPECT_EQ(all.size(), before + 3);
  std::set<std::string> codes;
  for (const Json& roll : all) {
    std::string code = roll["Barcode"];
    // regex_match wants the whole string to fit: "R-" and 6 to 19 digits. Capitals, digits and the
    // hyphen all belong to the alphanumeric mode of QR codes, which packs them tighter than bytes.
    EXPECT_TRUE(std::regex_match(code, std::regex("R-[0-9]{6,19}"))) << code;
    // insert() answers false in `second` when the code is already in the set, which is how a
    // repeated one is found.
    EXPECT_TRUE(codes.insert(code).second) << code << " twice";
  }
  // Ties the answer to the creation to the list: the codes handed out are the ones stored.
  for (const Json& roll : created) EXPECT_TRUE(codes.contains(roll["Barcode"].get<std::string>()));

  // The gzip answer carries the same list.
  Reply gzip = request(server_->port(), http::verb::get, "/api/Wms/rolls", "",
                       {{"Cookie", server_->cookie()}, {"X-WMS-Auth", kCode}, {"Accept-Encoding", "gzip"}});
  EXPECT_EQ(gzip.result(), http::status::ok);
  EXPECT_EQ(gzip[http::field::content_encoding], "gzip");
}

// The order of removal is the point here: with the roll in place its location and material are
// both refused, and once it is gone the location can go, then the material with its history.
TEST_F(WmsApiTest, RollsLeaveByBarcodeAndHoldTheirLocationAndMaterial) {
  auto [material, receipt] = receivedMaterial("Матеріал з рулоном на складі");
  Json rack =
      Json::parse(wms(http::verb::post, "/api/Wms/racks", {{"Name", "S-1-1"}, {"Barcode", "RACK-5EED0001"}}).body());
  Json placed = newRoll(material, receipt);
  placed["RackId"] = rack["Id"];
  // The array is spelled out because bare braces round a single value can be taken as a copy of
  // that value instead of a list of one.
  Json created = Json::parse(wms(http::verb::post, "/api/Wms/rolls/bulk", Json::array({placed})).body());
  ASSERT_EQ(created.size(), 1u);
  std::string code = created[0]["Barcode"];
  std::string rackPath = "/api/Wms/racks/" + std::to_string(rack["Id"].get<std::int64_t>());
  // Two routes remove a material: this one under Stock, used by the storekeeper, and the one under
  // Materials, used by the technologist. Their rules differ, so both are tried, with the roll and
  // without it.
  std::string materialPath = "/api/Stock/materials/" + std::to_string(material);

  // A roll in stock holds its location and its material.
  Reply rackRefused = wms(http::verb::delete_, rackPath);
  EXPECT_EQ(rackRefused.result(), http::status::conflict);
  // The refusal names the location, so the user can tell which one still holds rolls.
  EXPECT_NE(rackRefused.body().find("S-1-1"), std::string::npos) << rackRefused.body();
  Reply materialRefused = server_->call(http::verb::delete_, materialPath);
  EXPECT_EQ(materialRefused.result(), http::status::conflict);
  EXPECT_NE(materialRefused.body().find("рулони на складі"), std::string::npos) << materialRefused.body();
  // The directories' removal refuses it too, naming all it would take along.
  std::string directoryPath = "/api/Materials/" + std::to_string(material);
  Reply directoryRefused = server_->call(http::verb::delete_, directoryPath, "", "Технолог");
  EXPECT_EQ(directoryRefused.result(), http::status::conflict);
  // The number in brackets counts the rolls of this material; just one was created.
  EXPECT_NE(directoryRefused.body().find("історія складських операцій; рулони (1)"), std::string::npos)
      << directoryRefused.body();

  // An unknown barcode or id is answered 404, unlike the 409 for a record that exists but is held.
  EXPECT_EQ(wms(http::verb::delete_, "/api/Wms/rolls/R-999999999").result(), http::status::not_found);
  EXPECT_EQ(wms(http::verb::delete_, "/api/Wms/racks/999999").result(), http::status::not_found);
  // The path segment is percent-decoded before the barcode is looked up.
  std::string encoded = "R%2D" + code.substr(2);
  // "R%2D" and the digits after the first two characters stand for the same barcode, as %2D is the
  // hyphen.
  EXPECT_EQ(wms(http::verb::delete_, "/api/Wms/rolls/" + encoded).result(), http::status::no_content);
  // The plain form finding nothing proves that the encoded request removed this very roll.
  EXPECT_EQ(wms(http::verb::delete_, "/api/Wms/rolls/" + code).result(), http::status::not_found);

  // The same request as the refused one above; the roll's removal is all that changed in between.
  EXPECT_EQ(wms(http::verb::delete_, rackPath).result(), http::status::no_content);
  // Without rolls its history still keeps it in the directory; the stock's
  // removal takes it with its history on purpose.
  EXPECT_EQ(server_->call(http::verb::delete_, directoryPath, "", "Технолог").result(), http::status::conflict);
  EXPECT_EQ(server_->call(http::verb::delete_, materialPath).result(), http::status::no_content);
}

TEST_F(WmsApiTest, APlacementKeepsWhoMovedTheRollAndAnUnknownRollIsToldApartFromAnUnknownRoute) {
  auto [material, receipt] = receivedMaterial("Матеріал для розміщення");
  Json rack =
      Json::parse(wms(http::verb::post, "/api/Wms/racks", {{"Name", "T-1-1"}, {"Barcode", "RACK-5EED0002"}}).body());
  // Created without a location, so the placement below is the roll's first move.
  Json created =
      Json::parse(wms(http::verb::post, "/api/Wms/rolls/bulk", Json::array({newRoll(material, receipt)})).body());
  std::string code = created[0]["Barcode"];

  Reply placed = wms(http::verb::put, "/api/Wms/rolls/" + code + "/location", {{"RackId", rack["Id"]}});
  ASSERT_EQ(placed.result(), http::status::ok) << placed.body();
  Json roll = Json::parse(placed.body());
  EXPECT_EQ(roll["RackName"], "T-1-1");
  Json listed = list("/api/Wms/rolls");
  // The whole object must match an entry of the list, so the answer to a placement and the list
  // cannot drift apart in any field.
  EXPECT_NE(std::find(listed.begin(), listed.end(), roll), listed.end()) << roll.dump();

  Json moves = list("/api/Wms/rolls/" + code + "/moves");
  // One entry for one placement: creating the roll without a location is not recorded as a move.
  ASSERT_EQ(moves.size(), 1u);
  // The request carried a RackId and nothing about a person, so the name can only come from the
  // session.
  EXPECT_EQ(moves[0]["Username"], "Комірник");
  EXPECT_EQ(moves[0]["ToRackName"], "T-1-1");
  // There was no location before, and the history says so with null.
  EXPECT_TRUE(moves[0]["FromRackId"].is_null());

  // The client tells "no such roll" (the reason) from a server that has no
  // such route (its generic text).
  Reply unknown = wms(http::verb::put, "/api/Wms/rolls/R-999999999/location", {{"RackId", rack["Id"]}});
  // Both cases answer 404, so the status alone cannot tell them apart; the texts are part of what
  // the client relies on and are compared in full.
  EXPECT_EQ(unknown.result(), http::status::not_found);
  EXPECT_EQ(unknown.body(), "Рулон зі штрихкодом R-999999999 не знайдено");
  Reply noRoute = wms(http::verb::put, "/api/Wms/rolls/" + code + "/shelf", {{"RackId", rack["Id"]}});
  EXPECT_EQ(noRoute.result(), http::status::not_found);
  EXPECT_EQ(noRoute.body(), "Ресурс не знайдено");
}

// Has a server of its own, because locking the shared one would refuse the requests of other
// tests.
TEST(WmsCodeThrottleTest, TenWrongCodesLockTheSessionAndTheAddressAndEachIsLogged) {
  // Declared before the server, so that it is destroyed after it and the log's folder outlives the
  // process writing there.
  TempDir logs;
  std::filesystem::path log = logs.path() / "server.log";
  SignedInServer server({{"Олена", "Комірник"}, {"Петро", "Комірник"}}, "пароль для тестів", {"--wms-code", kCode},
                        log);
  // User, code and source address vary separately, which lets the checks below tell a locked
  // session from a locked address.
  auto racks = [&](const std::string& user, const std::string& code, const std::string& from) {
    return request(server.port(), http::verb::get, "/api/Wms/racks", "",
                   {{"Cookie", server.cookie(user)}, {"X-WMS-Auth", code}}, from);
  };
  // Wrong codes that are easy to find in the log, were they written there.
  const std::string wrong = "97531";
  // All ten are still answered 403, the tenth included: the lock is felt by the request that comes
  // after it.
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(racks("Олена", wrong, "127.0.0.2").result(), http::status::forbidden) << i;
  }
  // The tenth locked the session and the address for 1 s; one more wrong
  // code after it doubles the lock, so the checks below fall well inside it.
  Reply locked = racks("Олена", kCode, "127.0.0.2");
  EXPECT_EQ(locked.result(), http::status::too_many_requests) << "even with the right code";
  EXPECT_EQ(locked.body(), "Забагато невірних кодів доступу до складу. Спробуйте пізніше.");
  // Waits 100 ms longer than the first lock of 1 s.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  // 403 and not 429 shows that the lock had run out and the code was looked at again. This
  // eleventh wrong code starts the lock of 2 s, and the next three requests have to be made within
  // it.
  ASSERT_EQ(racks("Олена", wrong, "127.0.0.2").result(), http::status::forbidden);

  EXPECT_EQ(racks("Олена", kCode, "127.0.0.3").result(), http::status::too_many_requests) << "the session, anywhere";
  EXPECT_EQ(racks("Петро", kCode, "127.0.0.2").result(), http::status::too_many_requests) << "the address, anyone";
  // Neither this session nor this address had a wrong code; Петро was refused a moment ago only
  // for the address he came from.
  EXPECT_EQ(racks("Петро", kCode, "127.0.0.4").result(), http::status::ok) << "another session elsewhere";

  std::ifstream in(log);
  // The extra parentheses round the first argument keep the line from being read as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t lines = 0;
  // Counts the matches; stepping `at` forward by one keeps find from returning the same match
  // again.
  for (std::size_t at = 0;
       (at = text.find("wrong warehouse code from user Олена at 127.0.0.2", at)) != std::string::npos; ++at) {
    ++lines;
  }
  // Ten wrong codes and the one after the pause. Requests turned away during a lock add no such
  // line, even from the same user and address.
  EXPECT_EQ(lines, 11u) << text;
  // The doubled lock: 1 s after the tenth wrong code, 2 s after the eleventh.
  EXPECT_NE(text.find("refused for 2 s"), std::string::npos) << text;
  EXPECT_EQ(text.find(wrong), std::string::npos) << "a tried code in the log";
  EXPECT_EQ(text.find(kCode), std::string::npos) << "the code in the log";
}

TEST(WmsCodeOptionTest, TakesFiveDigitsAndNeverEchoesThem) {
  // Just the two folders, so --wms-code is the one thing that changes between the calls.
  std::vector<std::string> base = {"--data", "d", "--client", "c"};
  auto parsed = [&](const std::string& code) {
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--wms-code", code});
    return parseCommandLine(args);
  };
  // std::get throws when the result holds another alternative, so a refused command line fails the
  // test here.
  auto fallback = std::get<ServeCommand>(parseCommandLine(base));
  // Only the length of the default is checked, which keeps its value out of the tests.
  EXPECT_EQ(fallback.wmsCode.size(), 5u);
  EXPECT_EQ(std::get<ServeCommand>(parsed("13579")).wmsCode, "13579");
  // Too short, too long, a letter at the end, five Arabic-Indic digits that are digits but not
  // ASCII ones, nothing at all, and a space in front.
  for (const char* bad : {"1234", "123456", "1234a", "١٢٣٤٥", "", " 1234"}) {
    Command command = parsed(bad);
    // get_if returns a pointer into `command`, so the result needs a variable that outlives the
    // checks.
    auto* error = std::get_if<UsageError>(&command);
    ASSERT_NE(error, nullptr) << bad;
    // The empty code is left out because an empty string is found in any text, and the check would
    // fail for every message.
    if (*bad) {
      EXPECT_EQ(error->message.find(bad), std::string::npos) << error->message;
    }
  }
}

}  // namespace
}  // namespace korvant::testing
