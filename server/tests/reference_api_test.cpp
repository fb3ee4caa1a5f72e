// The reference resources over real HTTP against a real korvant-server with
// its own SQLite database (seeded with the demo plant on its first start).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "test_support.h"

namespace korvant::testing {
namespace {

using Json = nlohmann::ordered_json;

// Drives the list, read, create, update and delete endpoints of a running server and checks status
// codes, JSON bodies and headers. One signed-in server serves the whole suite through a static
// pointer, so records left by one test are visible to the next, and tests find their own records
// by the id that create returned. Requests mostly go through call, which picks the account from
// the path; list and create on top of it check the status and parse the body, while put and del
// hand back the raw reply so that a test can expect a refusal. The compression, tag and session
// tests build their requests directly because they need their own headers.
constexpr const char* kUser = "Технолог";
constexpr const char* kManager = "Менеджер";
constexpr const char* kPassword = "пароль для довідників";

class ReferenceApiTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the server is started a single time. Both
  // accounts get the same password.
  static void SetUpTestSuite() {
    server_ = new SignedInServer({{kUser, "Технолог"}, {kManager, "Менеджер"}}, kPassword);
  }
  static void TearDownTestSuite() { delete server_; }

  // The directories are the technologist's to change; customers are the managers'.
  static Reply call(http::verb method, const std::string& path, const std::string& body = "") {
    // The prefix also covers paths with an id: "/api/Clients/7" goes out as the manager,
    // "/api/Employees/7" as the technologist.
    return server_->call(method, path, body, path.starts_with("/api/Clients") ? kManager : kUser);
  }
  static Json list(const std::string& resource) {
    Reply reply = call(http::verb::get, "/api/" + resource);
    // EXPECT and not ASSERT, because an ASSERT macro cannot be used in a function that returns a
    // value. After a failed status the parse still runs, and a body that is not JSON then throws
    // and fails the test.
    EXPECT_EQ(reply.result(), http::status::ok) << reply.body();
    return Json::parse(reply.body());
  }
  // Fetches the list anew on each call, so it shows what the server holds now and not what an
  // earlier reply claimed. A missing id gives JSON null, which callers check with is_null().
  static Json listed(const std::string& resource, std::int64_t id) {
    for (const Json& record : list(resource)) {
      if (record["id"] == id) return record;
    }
    return nullptr;
  }
  static Json create(const std::string& resource, const Json& record) {
    Reply reply = call(http::verb::post, "/api/" + resource, record.dump());
    EXPECT_EQ(reply.result(), http::status::created) << resource << ": " << reply.body();
    return Json::parse(reply.body());
  }
  static Reply put(const std::string& resource, std::int64_t id, const Json& record) {
    return call(http::verb::put, "/api/" + resource + "/" + std::to_string(id), record.dump());
  }
  static Reply del(const std::string& resource, std::int64_t id) {
    return call(http::verb::delete_, "/api/" + resource + "/" + std::to_string(id));
  }

  // Static because the suite hooks and the helpers are static. Created in SetUpTestSuite and
  // deleted in TearDownTestSuite, so it must not be used outside a running test of this suite.
  static SignedInServer* server_;
};
SignedInServer* ReferenceApiTest::server_ = nullptr;

// Puts the id first and then the fields in their given order. The order matters: ordered_json
// objects are equal only when their keys come in the same order, so a comparison with the result
// also checks the field order of the reply. An id inside the record would overwrite the one passed
// in.
Json withId(Json record, std::int64_t id) {
  Json out = {{"id", id}};
  for (auto& [key, value] : record.items()) out[key] = value;
  return out;
}

// A record of every writable resource with every field set, hidden ones
// included, and one visible field to edit.
struct FullRecord {
  // Path segment after /api/, also used as the trace label.
  const char* resource;
  Json record;
  // Must be a field that an update may change; quantity and averagePrice of a material would not
  // do, since an update leaves them as stored.
  const char* edited;
  Json newValue;
};

// Fields stand in the order in which the server sends them, because the comparison is sensitive to
// order. Some values are tied to server rules: supplierId has to name an existing supplier,
// managerId is null because a set manager adds managerName to the listed customer, and imageBase64
// is null because a list shows a marker in place of a stored drawing.
std::vector<FullRecord> fullRecords() {
  return {
      {"Materials",
       {{"name", "Тестовий папір"},
        {"category", "Самоклейка"},
        {"subCategory", "Напівглянець"},
        {"unit", "м.кв"},
        {"pricePerUnit", 15.25},
        {"minQuantity", 100},
        {"thickness", 0.018},
        {"width", 0.33},
        {"supplierId", 2},
        {"quantity", 1234.5},
        {"averagePrice", 14.75}},
       "pricePerUnit",
       16.5},
      {"Aniloxes", {{"lineature", 360}, {"volume", 4.5}, {"quantity", 2}, {"comment", "Комірка 9"}}, "volume", 5.0},
      {"WorkingDies",
       {{"name", "00999 z88 46x80"},
        {"z", 88},
        {"lengthRepeat", 46},
        {"heightFormat", 80},
        {"labelsAround", 5},
        {"labelsAcross", 1},
        {"gapRepeat", 9.88},
        {"gapFormat", 3},
        {"webWidth", 95},
        {"orderName", "Тест"},
        {"imageBase64", nullptr}},
       "webWidth",
       100},
      {"CalculatedDies",
       {{"name", "z96 58x40"},
        {"z", 96},
        {"lengthRepeat", 58.5},
        {"heightFormat", 40},
        {"labelsAround", 5},
        {"labelsAcross", 3},
        {"gapRepeat", 2.46},
        {"gapFormat", 3},
        {"webWidth", 140},
        {"orderName", ""}},
       "z",
       97},
      {"MachineProfiles",
       {{"machineName", "Тестовий верстат"},
        {"maxColors", 6},
        {"printSpeedMMin", 80},
        {"baseSetupTimeMin", 20},
        {"setupTimePerColorMin", 7},
        {"setupMetersPerColor", 40},
        {"rollChangeMeters", 25},
        {"clichePriceCm2", 0.8},
        {"electricityPriceKwh", 9.1},
        {"euroRate", 43.2},
        {"idlePowerKw", 18},
        {"lampPowerKw", 6.5},
        {"slitterPowerKw", 5},
        {"orthotecPowerKw", 14}},
       "euroRate",
       44.0},
      {"Clients",
       {{"name", "ТОВ «Тест»"},
        {"clientCode", 9001},
        {"contactPerson", "Іванна"},
        {"phone", "+380 00 000 0000"},
        {"email", "test@example.test"},
        {"address", "м. Тестове"},
        {"managerId", nullptr}},
       "phone",
       "+380 11 111 1111"},
      {"Employees",
       {{"name", "Тестова Особа"},
        {"position", "Різчик"},
        {"phone", "1"},
        {"email", "o@example.test"},
        {"hourlyRate", 150}},
       "hourlyRate",
       175},
  };
}

TEST_F(ReferenceApiTest, EveryResourceRoundTripsEveryFieldThroughCreateListAndUpdate) {
  for (const FullRecord& c : fullRecords()) {
    SCOPED_TRACE(c.resource);
    // An id in a create body is not the client's to choose.
    Json body = c.record;
    // Adds an id to the body only; c.record stays without one, so it can serve as the expected
    // value below.
    body["id"] = 424242;
    Json created = create(c.resource, body);
    std::int64_t id = created["id"].get<std::int64_t>();
    EXPECT_NE(id, 424242);
    // The create reply and the later list are compared separately: the first shows what the server
    // answered, the second what it kept.
    EXPECT_EQ(created, withId(c.record, id));
    EXPECT_EQ(listed(c.resource, id), withId(c.record, id));

    // The screens send the whole record back with one field edited.
    Json edited = withId(c.record, id);
    // Assigning to an existing key keeps its position, so the edited record can still be compared
    // with the reply in order.
    edited[c.edited] = c.newValue;
    Reply updated = put(c.resource, id, edited);
    ASSERT_EQ(updated.result(), http::status::ok) << updated.body();
    EXPECT_EQ(Json::parse(updated.body()), edited);
    EXPECT_EQ(listed(c.resource, id), edited);

    // Also takes the test record out of the shared database, so later tests do not meet it.
    ASSERT_EQ(del(c.resource, id).result(), http::status::no_content);
    EXPECT_TRUE(listed(c.resource, id).is_null());
  }
}

// Absent is not the same as empty here: an absent labelsAround becomes 1, while an empty text or
// null sent for it is stored as null.
TEST_F(ReferenceApiTest, CreateFillsAbsentOptionalFieldsAsANewRecordStarts) {
  Json profile = create("MachineProfiles", {{"machineName", "Мінімальний"},
                                            {"maxColors", 8},
                                            {"printSpeedMMin", 100},
                                            {"baseSetupTimeMin", 15},
                                            {"setupTimePerColorMin", 5},
                                            {"setupMetersPerColor", 50},
                                            {"clichePriceCm2", 0},
                                            {"electricityPriceKwh", 0},
                                            {"euroRate", 41}});
  // Absent fields of a profile start in two ways: roll change, idle power and lamp power get
  // numbers, slitter and Orthotec power stay null.
  EXPECT_EQ(profile["rollChangeMeters"], 10);
  EXPECT_EQ(profile["idlePowerKw"], 0);
  EXPECT_EQ(profile["lampPowerKw"], 0);
  EXPECT_TRUE(profile["slitterPowerKw"].is_null());
  EXPECT_TRUE(profile["orthotecPowerKw"].is_null());

  Json die = create("CalculatedDies",
                    {{"name", "z80 40x30"}, {"z", 80}, {"lengthRepeat", 40}, {"heightFormat", 30}, {"webWidth", 45}});
  EXPECT_EQ(die["labelsAround"], 1);
  EXPECT_EQ(die["labelsAcross"], 1);
  // The gap is a fixed 3 and is not worked out from the tooth count. Z 80 has a repeat of 80 ×
  // 3.175 = 254 mm, so one 40 mm label around would leave 214 mm.
  EXPECT_EQ(die["gapRepeat"], 3);
  EXPECT_EQ(die["gapFormat"], 3);

  Json employee = create("Employees", {{"name", "Новенький"}, {"hourlyRate", 100}});
  EXPECT_EQ(employee["position"], "Друкар");
  Json material =
      create("Materials", {{"name", "Без одиниці"}, {"category", "Клей"}, {"pricePerUnit", 1}, {"minQuantity", 0}});
  EXPECT_EQ(material["unit"], "м.кв");
}

// Two updates are made in turn: a full copy with an outdated balance, then a body with only the
// visible fields. The first must not touch quantity and averagePrice, the second must not clear
// what it omits.
TEST_F(ReferenceApiTest, UpdateKeepsWhatTheBodyLeavesOutAndTheStockBalanceTheBackEndKeeps) {
  Json material = create("Materials", {{"name", "Баланс"},
                                       {"category", "Фарба"},
                                       {"unit", "кг"},
                                       {"pricePerUnit", 900},
                                       {"minQuantity", 5},
                                       {"width", 0.33},
                                       {"supplierId", 1},
                                       {"quantity", 20},
                                       {"averagePrice", 880}});
  std::int64_t id = material["id"];
  // A form loaded before a receipt sends the old balance back: it must not win.
  Json stale = material;
  // Both balance fields differ from the stored 20 and 880, so a server that took them from the
  // body would show 3 and 1. The new name shows that the rest of the same body was applied.
  stale["quantity"] = 3;
  stale["averagePrice"] = 1;
  stale["name"] = "Баланс нова назва";
  ASSERT_EQ(put("Materials", id, stale).result(), http::status::ok);
  Json now = listed("Materials", id);
  EXPECT_EQ(now["name"], "Баланс нова назва");
  EXPECT_EQ(now["quantity"], 20);
  EXPECT_EQ(now["averagePrice"], 880);

  // A client that does not know the hidden fields leaves them as they were.
  ASSERT_EQ(put("Materials", id, {{"name", "Баланс"}, {"category", "Фарба"}, {"pricePerUnit", 950}, {"minQuantity", 5}})
                .result(),
            http::status::ok);
  now = listed("Materials", id);
  // The changed price proves that the second body was applied, so the checks after it show omitted
  // fields being kept and not an update that was ignored.
  EXPECT_EQ(now["pricePerUnit"], 950);
  EXPECT_EQ(now["width"], 0.33);
  EXPECT_EQ(now["supplierId"], 1);
  EXPECT_EQ(now["unit"], "кг");
}

// On an update imageBase64 can carry three things: the marker keeps the stored drawing, other text
// replaces it and an empty text removes it. On a create the marker is refused, because there is
// nothing stored for it to keep.
TEST_F(ReferenceApiTest, WorkingDieDrawingIsMarkedInListsWholeWhenReadAloneAndKeptByTheMarker) {
  const std::string drawing = "data:application/pdf;base64,JVBERi0xLjQKJSBkZW1v";
  Json die = {{"name", "00777 z96 58x40"}, {"z", 96},         {"lengthRepeat", 58},
              {"heightFormat", 40},        {"webWidth", 140}, {"imageBase64", drawing}};
  std::int64_t id = create("WorkingDies", die)["id"];
  // Reading one die by id returns the drawing itself, while the list returns the marker, so each
  // step below picks the route whose form it needs.
  const std::string one = "/api/WorkingDies/" + std::to_string(id);

  EXPECT_EQ(listed("WorkingDies", id)["imageBase64"], "HAS_IMAGE");
  EXPECT_EQ(Json::parse(call(http::verb::get, one).body())["imageBase64"], drawing);

  // Edited from its list copy: the marker keeps the stored drawing.
  Json fromList = listed("WorkingDies", id);
  // Changes another field along with the marker, so the test can tell a kept drawing from an
  // update that did nothing.
  fromList["orderName"] = "Нове замовлення";
  ASSERT_EQ(put("WorkingDies", id, fromList).result(), http::status::ok);
  Json read = Json::parse(call(http::verb::get, one).body());
  EXPECT_EQ(read["imageBase64"], drawing);
  EXPECT_EQ(read["orderName"], "Нове замовлення");

  // A new file replaces it; an empty text removes it.
  read["imageBase64"] = "iVBORw0KGgo=";
  ASSERT_EQ(put("WorkingDies", id, read).result(), http::status::ok);
  EXPECT_EQ(Json::parse(call(http::verb::get, one).body())["imageBase64"], "iVBORw0KGgo=");
  read["imageBase64"] = "";
  ASSERT_EQ(put("WorkingDies", id, read).result(), http::status::ok);
  // With the drawing gone the list must drop the marker too, and the single read must give null
  // and not the empty text that was sent.
  EXPECT_TRUE(listed("WorkingDies", id)["imageBase64"].is_null());
  EXPECT_TRUE(Json::parse(call(http::verb::get, one).body())["imageBase64"].is_null());

  // The marker is not a drawing a new die could start with.
  die["imageBase64"] = "HAS_IMAGE";
  Reply refused = call(http::verb::post, "/api/WorkingDies", die.dump());
  EXPECT_EQ(refused.result(), http::status::bad_request);
  EXPECT_NE(refused.body().find("imageBase64"), std::string::npos) << refused.body();
}

// Employees are created and deleted as the technologist and customers as the manager, since call
// chooses the account by path.
TEST_F(ReferenceApiTest, CustomersCarryTheirManagersNameAndLoseTheManagerWithTheEmployee) {
  std::int64_t manager =
      create("Employees", {{"name", "Менеджерка Тестова"}, {"position", "Менеджер"}, {"hourlyRate", 250}})["id"];
  Json customer = {{"name", "ТОВ «Керований»"}, {"clientCode", 777}, {"managerId", manager}};
  std::int64_t managed = create("Clients", customer)["id"];
  // A second customer with the same manager, so that the deletion has more than one reference to
  // clear. It also repeats clientCode 777, which the server accepts.
  std::int64_t other = create("Clients", customer)["id"];
  customer["managerId"] = nullptr;
  std::int64_t unmanaged = create("Clients", customer)["id"];

  EXPECT_EQ(listed("Clients", managed)["managerName"], "Менеджерка Тестова");
  // Without a manager the key is left out altogether; it is not sent as null.
  EXPECT_FALSE(listed("Clients", unmanaged).contains("managerName"));

  // The list copy goes back with managerName in it; the server ignores it.
  Json back = listed("Clients", managed);
  back["managerName"] = "Хтось інший";
  ASSERT_EQ(put("Clients", managed, back).result(), http::status::ok);
  // The name is read from the employee record that managerId points to, so the text sent back has
  // no effect.
  EXPECT_EQ(listed("Clients", managed)["managerName"], "Менеджерка Тестова");

  ASSERT_EQ(del("Employees", manager).result(), http::status::no_content);
  for (std::int64_t id : {managed, other}) {
    Json record = listed("Clients", id);
    // This has to come before the field checks: indexing a null Json with a key turns it into an
    // object with a null value, so a lost customer would otherwise pass the managerId check.
    ASSERT_FALSE(record.is_null()) << "the customer went with its manager";
    EXPECT_TRUE(record["managerId"].is_null());
    EXPECT_FALSE(record.contains("managerName"));
  }

  customer["managerId"] = manager;  // no longer exists
  Reply refused = call(http::verb::post, "/api/Clients", customer.dump());
  EXPECT_EQ(refused.result(), http::status::bad_request);
  // Being refused is not enough; the message has to name the field that points at the deleted
  // employee.
  EXPECT_NE(refused.body().find("managerId"), std::string::npos) << refused.body();
}

// Only optional numbers treat an empty text as no value. For a required number such as
// pricePerUnit the same empty text is refused.
TEST_F(ReferenceApiTest, OptionalNumbersTakeEmptyTextAndNullAsNoValue) {
  Json die = {{"name", "z100 50x50"}, {"z", 100},           {"lengthRepeat", 50}, {"heightFormat", 50},
              {"webWidth", 120},      {"labelsAround", ""}, {"gapRepeat", ""},    {"gapFormat", nullptr},
              {"orderName", ""}};
  Json created = create("CalculatedDies", die);
  EXPECT_TRUE(created["labelsAround"].is_null());
  EXPECT_TRUE(created["gapRepeat"].is_null());
  EXPECT_TRUE(created["gapFormat"].is_null());
  // orderName is a text field, so its empty text is a value and comes back unchanged.
  EXPECT_EQ(created["orderName"], "");

  Json material = create("Materials", {{"name", "Без товщини"},
                                       {"category", "Самоклейка"},
                                       {"pricePerUnit", 10},
                                       {"minQuantity", 0},
                                       {"thickness", ""},
                                       {"supplierId", ""}});
  EXPECT_TRUE(material["thickness"].is_null());
  EXPECT_TRUE(material["supplierId"].is_null());
}

TEST_F(ReferenceApiTest, BadBodiesAreRefusedWithAPlainTextNamingTheField) {
  const Json material = {{"name", "Папір"}, {"category", "Самоклейка"}, {"pricePerUnit", 10}, {"minQuantity", 1}};
  const Json die = {{"name", "z88 46x80"}, {"z", 88}, {"lengthRepeat", 46}, {"heightFormat", 80}, {"webWidth", 95}};
  struct Case {
    const char* resource;
    Json body;
    // A fragment expected in the reply. For the body that is an array it holds words about the
    // whole body, because no field can be named.
    const char* field;
    const char* problem;
  };
  // Takes the body by value, so each row starts from the same valid material or die and differs
  // from it in one place.
  auto without = [](Json body, const char* key) {
    body.erase(key);
    return body;
  };
  auto with = [](Json body, const char* key, Json value) {
    body[key] = std::move(value);
    return body;
  };
  // Text is not converted to a number even when it holds digits: "10" for a price and "88" for z
  // are both refused. A name of three spaces counts as missing, and 88.5 is refused where a whole
  // number is needed.
  const Case cases[] = {
      {"Materials", without(material, "name"), "«name»", "обов'язкове"},
      {"Materials", with(material, "name", "   "), "«name»", "обов'язкове"},
      {"Materials", with(material, "pricePerUnit", ""), "«pricePerUnit»", "обов'язкове"},
      {"Materials", with(material, "pricePerUnit", nullptr), "«pricePerUnit»", "обов'язкове"},
      {"Materials", with(material, "pricePerUnit", "10"), "«pricePerUnit»", "має бути числом"},
      {"Materials", with(material, "thickness", true), "«thickness»", "має бути числом"},
      {"Materials", with(material, "category", 5), "«category»", "має бути текстом"},
      {"Materials", with(material, "supplierId", 99999), "«supplierId»", "не існує"},
      {"WorkingDies", with(die, "z", 88.5), "«z»", "має бути цілим числом"},
      {"WorkingDies", with(die, "z", "88"), "«z»", "має бути цілим числом"},
      {"WorkingDies", with(die, "imageBase64", 12), "«imageBase64»", "має бути текстом"},
      {"Aniloxes", Json{{"lineature", 360}, {"volume", 4}}, "«quantity»", "обов'язкове"},
      {"Clients", Json{{"name", "ТОВ"}, {"clientCode", "00125"}}, "«clientCode»", "має бути цілим числом"},
      {"Employees", Json::array({1, 2}), "JSON-об'єктом", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.resource) + " " + c.body.dump());
    Reply reply = call(http::verb::post, std::string("/api/") + c.resource, c.body.dump());
    EXPECT_EQ(reply.result(), http::status::bad_request);
    EXPECT_EQ(reply[http::field::content_type], "text/plain; charset=utf-8");
    EXPECT_NE(reply.body().find(c.field), std::string::npos) << reply.body();
    // The array row has an empty problem, which find locates at position 0, so for that row this
    // check passes by itself and the one before it does the work.
    EXPECT_NE(reply.body().find(c.problem), std::string::npos) << reply.body();
  }

  // An update is checked the same way, and nothing of a refused one is kept.
  std::int64_t id = create("Materials", material)["id"];
  // Pairs a valid new name with a bad minQuantity, so an update that stored fields one by one
  // would leave the new name behind.
  Json bad = with(with(material, "name", "Змінено"), "minQuantity", "багато");
  EXPECT_EQ(put("Materials", id, bad).result(), http::status::bad_request);
  EXPECT_EQ(listed("Materials", id)["name"], "Папір");
}

TEST_F(ReferenceApiTest, UnknownIdsAnswer404AndAMismatchedBodyIdIsRefused) {
  Json employee = {{"name", "Хтось"}, {"hourlyRate", 100}};
  for (const char* resource :
       {"Materials", "Aniloxes", "WorkingDies", "CalculatedDies", "MachineProfiles", "Clients", "Employees"}) {
    SCOPED_TRACE(resource);
    // The same employee body goes to each resource, because the answer has to follow from the
    // unknown id and not from the fields.
    EXPECT_EQ(put(resource, 987654, employee).result(), http::status::not_found);
    EXPECT_EQ(del(resource, 987654).result(), http::status::not_found);
  }
  EXPECT_EQ(call(http::verb::get, "/api/WorkingDies/987654").result(), http::status::not_found);
  EXPECT_EQ(call(http::verb::get, "/api/CalculatedDies/987654").result(), http::status::not_found);
  // An id that is not a number is a bad request, unlike a well-formed id that finds nothing.
  EXPECT_EQ(call(http::verb::get, "/api/WorkingDies/abc").result(), http::status::bad_request);

  std::int64_t id = create("Employees", employee)["id"];
  // The path says id and the body says id + 1. Neither record may be changed by such a request,
  // and the name check below covers the one in the path.
  Json other = withId(employee, id + 1);
  other["name"] = "Не той";
  EXPECT_EQ(put("Employees", id, other).result(), http::status::bad_request);
  EXPECT_EQ(listed("Employees", id)["name"], "Хтось");
}

TEST_F(ReferenceApiTest, RaportsAreReadOnlyAndListedInToothOrder) {
  Json raports = list("Raports");
  ASSERT_EQ(raports.size(), 81u);
  // The 81 rows run without gaps from Z 64 to Z 144, and each repeat is z × 3.175.
  int z = 64;
  for (const Json& r : raports) {
    EXPECT_EQ(r["z"], z);
    EXPECT_NEAR(r["repeatLength"].get<double>(), z * 3.175, 1e-9);
    ++z;
  }
  // Row 24 is Z 64 + 24 = 88, and 88 × 3.175 = 279.4. Comparing the printed text catches stray
  // binary digits that the tolerance above lets through.
  EXPECT_EQ(raports[24]["repeatLength"].dump(), "279.4");  // Z 88
  // The body obeys the rule (150 × 3.175 = 476.25) and its Z is not in the table, so the refusal
  // can only come from the method.
  EXPECT_EQ(call(http::verb::post, "/api/Raports", R"({"z":150,"repeatLength":476.25})").result(),
            http::status::method_not_allowed);
  EXPECT_EQ(list("Raports").size(), 81u);
}

TEST_F(ReferenceApiTest, ListsAreGzippedOnlyForClientsThatAcceptIt) {
  const std::string plain = call(http::verb::get, "/api/Materials").body();
  struct Case {
    const char* acceptEncoding;
    bool gzipped;
  };
  // Encoding names are matched as whole tokens without regard to case, so GZIP counts and x-gzip2
  // does not. A weight of zero, written as 0 or 0.000, means the client refuses gzip even though
  // it names it.
  const Case cases[] = {
      {"gzip, deflate, br", true}, {"br;q=1.0, GZIP;q=0.5", true}, {"gzip;q=0", false},
      {"gzip; q=0.000", false},    {"deflate, br", false},         {"x-gzip2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acceptEncoding);
    Reply reply = request(server_->port(), http::verb::get, "/api/Materials", "",
                          {{"Cookie", server_->cookie()}, {"Accept-Encoding", c.acceptEncoding}});
    ASSERT_EQ(reply.result(), http::status::ok);
    // Expected on uncompressed replies as well, so that a cache does not hand one client's form to
    // another.
    EXPECT_EQ(reply[http::field::vary], "Accept-Encoding");
    // A header that is absent reads as an empty string, which is what the uncompressed rows
    // expect.
    EXPECT_EQ(reply[http::field::content_encoding], c.gzipped ? "gzip" : "");
    EXPECT_EQ(c.gzipped ? gunzip(reply.body()) : reply.body(), plain);
  }
}

// The order of steps matters: the tags are taken first, the table relies on the list staying
// unchanged, and only then is an employee added to make the old tag stale.
TEST_F(ReferenceApiTest, ListsAreNotSentAgainToAClientThatHoldsTheirCurrentTag) {
  auto get = [](const std::string& acceptEncoding, const std::string& ifNoneMatch) {
    std::map<std::string, std::string> headers{{"Cookie", server_->cookie(kUser)}, {"Accept-Encoding", acceptEncoding}};
    // An empty argument means that no If-None-Match header is sent, which differs from sending an
    // empty one.
    if (!ifNoneMatch.empty()) headers["If-None-Match"] = ifNoneMatch;
    return request(server_->port(), http::verb::get, "/api/Employees", "", headers);
  };
  Reply plain = get("identity", "");
  Reply gzipped = get("gzip", "");
  ASSERT_EQ(plain.result(), http::status::ok);
  const std::string tag(plain[http::field::etag]);
  const std::string gzipTag(gzipped[http::field::etag]);
  EXPECT_EQ(tag.front(), '"');
  EXPECT_EQ(tag.back(), '"');
  EXPECT_NE(tag, gzipTag) << "the two forms are different bytes";
  // Only the client keeps a list (as its tag says): the browser's cache never holds API answers.
  EXPECT_EQ(plain[http::field::cache_control], "no-store");
  EXPECT_EQ(get("identity", "").body(), plain.body());
  EXPECT_EQ(get("identity", "")[http::field::etag], tag) << "an unchanged list keeps its tag";

  struct Case {
    const char* acceptEncoding;
    std::string ifNoneMatch;
    bool unchanged;
  };
  // A tag matches anywhere in a comma-separated list and with the weak W/ prefix, and * matches
  // whatever is current. The tag of the gzip form does not match a request for the plain form, nor
  // the other way round.
  const Case cases[] = {
      {"identity", tag, true},          {"gzip", gzipTag, true}, {"identity", "\"other\", W/" + tag, true},
      {"identity", "*", true},          {"gzip", tag, false},    {"identity", gzipTag, false},
      {"identity", "\"other\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.acceptEncoding) + " / " + c.ifNoneMatch);
    Reply reply = get(c.acceptEncoding, c.ifNoneMatch);
    if (c.unchanged) {
      EXPECT_EQ(reply.result(), http::status::not_modified);
      EXPECT_EQ(reply.body(), "");
      // A 304 still carries the tag of the form that was asked for, with no body.
      EXPECT_EQ(reply[http::field::etag], std::string(c.acceptEncoding) == "gzip" ? gzipTag : tag);
    } else {
      EXPECT_EQ(reply.result(), http::status::ok);
      EXPECT_FALSE(reply.body().empty());
    }
  }

  Json employee = create("Employees", {{"name", "Позначений тегом"}, {"hourlyRate", 100}});
  // Sends the tag taken before the employee was added, so the server has to answer with the full
  // new list and a new tag.
  Reply changed = get("identity", tag);
  ASSERT_EQ(changed.result(), http::status::ok);
  EXPECT_NE(changed[http::field::etag], tag);
  EXPECT_NE(changed.body().find("Позначений тегом"), std::string::npos);
  EXPECT_EQ(get("identity", std::string(changed[http::field::etag])).result(), http::status::not_modified);
  // The employee is deleted through the id from its create reply, which leaves the shared list
  // without it.
  EXPECT_EQ(del("Employees", employee["id"]).result(), http::status::no_content);
}

TEST_F(ReferenceApiTest, ListsNeedASession) {
  // Calls request directly with no Cookie header; server_->call would sign the request in.
  Reply reply = request(server_->port(), http::verb::get, "/api/Materials");
  EXPECT_EQ(reply.result(), http::status::unauthorized);
}

}  // namespace
}  // namespace korvant::testing
