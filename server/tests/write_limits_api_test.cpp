// Every write route over real HTTP refuses numbers and texts the books cannot
// hold (infinite or huge figures, negative quantities, prices and widths,
// texts past their length, names with invisible characters) with 400 and
// stores nothing, while what the client legitimately sends still goes in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "test_support.h"

namespace korvant::testing {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kCode = "13579";

// One server serves the whole suite, so what a test stores is still there for the next. Tests
// therefore compare with a state read beforehand instead of fixed totals.
class WriteLimitsApiTest : public ::testing::Test {
 protected:
  // The order matters: created() sends through server_, and operation() puts material_ into the
  // body, so the server and then the material must exist before the receipt of 100 is booked.
  static void SetUpTestSuite() {
    server_ = new SignedInServer({{"Адмін", "Адміністратор"}}, "пароль для меж", {"--wms-code", kCode});
    material_ = created("/api/Materials", {{"name", "Межовий папір"},
                                           {"category", "Самоклейка"},
                                           {"unit", "м.кв"},
                                           {"pricePerUnit", 10},
                                           {"minQuantity", 0},
                                           {"width", 0.33}})["id"];
    receipt_ = created("/api/Stock/operation", operation(100))["HistoryId"];
  }
  static void TearDownTestSuite() { delete server_; }

  // The session cookie and the warehouse code go with each request, so one helper serves the
  // office and the warehouse routes. JSON headers are added only when there is a body.
  static Reply send(http::verb method, const std::string& path, const std::string& body = "") {
    std::map<std::string, std::string> headers{{"Cookie", server_->cookie()}, {"X-WMS-Auth", kCode}};
    if (!body.empty()) headers.insert(kJsonHeaders.begin(), kJsonHeaders.end());
    return request(server_->port(), method, path, body, headers);
  }
  // Routes may answer a creation with 201 or 200, so both pass. EXPECT is used because ASSERT
  // cannot leave a function that returns a value; after a refusal the reply is still parsed.
  static Json created(const std::string& path, const Json& body) {
    Reply reply = send(http::verb::post, path, body.dump());
    EXPECT_TRUE(reply.result() == http::status::created || reply.result() == http::status::ok)
        << path << ": " << reply.body();
    return Json::parse(reply.body());
  }
  static std::string listed(const std::string& path) {
    Reply reply = send(http::verb::get, path);
    EXPECT_EQ(reply.result(), http::status::ok) << path;
    return reply.body();
  }
  static Json operation(Json quantity, Json width = 0.33, Json price = 11) {
    return {{"MaterialId", material_}, {"SupplierId", nullptr}, {"OperationType", "IN"}, {"Quantity", quantity},
            {"Price", price},          {"Width", width},        {"Comment", ""},         {"Manager", "Склад"},
            {"InvoiceNumber", "ПН-7"}, {"InvoiceDate", nullptr}};
  }
  static double balance() {
    for (const Json& m : Json::parse(listed("/api/Materials"))) {
      if (m["id"] == material_) return m["quantity"].get<double>();
    }
    return -1;
  }

  static SignedInServer* server_;
  static std::int64_t material_;
  static std::int64_t receipt_;
};
SignedInServer* WriteLimitsApiTest::server_ = nullptr;
std::int64_t WriteLimitsApiTest::material_ = 0;
std::int64_t WriteLimitsApiTest::receipt_ = 0;

// Starts from a complete material and replaces or adds a single field: pricePerUnit overwrites the
// 10, while quantity and width are new to the body. A refusal can then be put down to that field.
Json materialWith(const char* field, Json value) {
  Json m = {{"name", "Новий папір"}, {"category", "Самоклейка"}, {"pricePerUnit", 10}, {"minQuantity", 0}};
  m[field] = std::move(value);
  return m;
}

Json launchWith(const char* field, Json value) {
  Json body = {{"clientName", "ТОВ «Межа»"}, {"orderName", "Етикетка"}, {"quantity", 1000},
               {"finalPrice", 500},          {"orderDetailsText", ""},  {"materialRequirements", Json::array()}};
  body[field] = std::move(value);
  return body;
}

// Json::array is spelled out so that a single line still makes an array. The case that needs two
// lines takes element 0 of two such arrays and wraps them again.
Json lineOf(Json quantity) {
  return Json::array({{{"materialId", 1}, {"materialName", "Папір"}, {"calculatedQuantity", std::move(quantity)}}});
}

Json rackNamed(Json name, std::string description = "") {
  return {{"Name", std::move(name)}, {"Barcode", "RACK-0000BEEF"}, {"Description", std::move(description)}};
}

// E2 80 8B is the UTF-8 form of U+200B, the zero-width space, written as bytes because it cannot
// be seen in the source. The result for "A" looks like A-1-1 on screen yet is three bytes longer.
std::string zeroWidth(const char* around) { return std::string(around) + "\xE2\x80\x8B" + "-1-1"; }

TEST_F(WriteLimitsApiTest, BadNumbersAndTextsAreRefusedWith400AndNothingIsStored) {
  const std::string huge(15 * 1024 * 1024, 'x');
  const std::string name201(201, 'N');
  struct Case {
    const char* what;
    http::verb method;
    std::string path;
    Json body;
    const char* list;  // what must read the same afterwards
  };
  // The id of a receipt that really exists, so the change is refused for its figure and not
  // because the entry is unknown.
  const std::string history = "/api/Stock/history/" + std::to_string(receipt_);
  // JSON has no infinity, so 1e308, a finite double near the top of the range, serves as the huge
  // figure. A width of 330 is 0.33 m given in millimetres. Two lines of 6e8 for one material add
  // up to 1.2e9, so totals are checked and not just single lines. E2 80 AE and E2 80 8F are U+202E
  // and U+200F, which steer text direction without showing.
  const Case cases[] = {
      {"receipt of 1e308", http::verb::post, "/api/Stock/operation", operation(1e308), "/api/Stock/history"},
      {"receipt at a width of 1e300", http::verb::post, "/api/Stock/operation", operation(5, 1e300), "/api/Materials"},
      {"receipt at a negative price", http::verb::post, "/api/Stock/operation", operation(5, 0.33, -1),
       "/api/Stock/history"},
      {"receipt changed to 1e308", http::verb::put, history, operation(1e308), "/api/Stock/history"},
      {"opening quantity -500", http::verb::post, "/api/Materials", materialWith("quantity", -500), "/api/Materials"},
      {"material price 1e308", http::verb::post, "/api/Materials", materialWith("pricePerUnit", 1e308),
       "/api/Materials"},
      {"material width in millimetres", http::verb::post, "/api/Materials", materialWith("width", 330),
       "/api/Materials"},
      {"material named with a zero-width space", http::verb::post, "/api/Materials",
       materialWith("name", zeroWidth("Папір")), "/api/Materials"},
      {"material named with a Latin i", http::verb::post, "/api/Materials", materialWith("name", "Напiвглянець"),
       "/api/Materials"},
      {"material name of 201 characters", http::verb::post, "/api/Materials", materialWith("name", name201),
       "/api/Materials"},
      {"anilox of negative volume",
       http::verb::post,
       "/api/Aniloxes",
       {{"lineature", 360}, {"volume", -4}, {"quantity", 1}},
       "/api/Aniloxes"},
      {"die web width 1e308",
       http::verb::post,
       "/api/WorkingDies",
       {{"name", "z88 1"}, {"z", 88}, {"lengthRepeat", 40}, {"heightFormat", 30}, {"webWidth", 1e308}},
       "/api/WorkingDies"},
      {"customer named with a right-to-left override",
       http::verb::post,
       "/api/Clients",
       {{"name",
         "\xE2\x80\xAE"
         "ТОВ Лан"},
        {"clientCode", 77}},
       "/api/Clients"},
      {"employee at a negative rate",
       http::verb::post,
       "/api/Employees",
       {{"name", "Особа"}, {"hourlyRate", -5}},
       "/api/Employees"},
      {"order line of -1000000", http::verb::post, "/api/CalculatedOrders",
       launchWith("materialRequirements", lineOf(-1000000)), "/api/CalculatedOrders"},
      {"order line of 1e308", http::verb::post, "/api/CalculatedOrders",
       launchWith("materialRequirements", lineOf(1e308)), "/api/CalculatedOrders"},
      {"order lines of one material summing past the range", http::verb::post, "/api/CalculatedOrders",
       launchWith("materialRequirements", Json::array({lineOf(6e8)[0], lineOf(6e8)[0]})), "/api/CalculatedOrders"},
      {"order price 1e308", http::verb::post, "/api/CalculatedOrders", launchWith("finalPrice", 1e308),
       "/api/CalculatedOrders"},
      {"order description of 15 MB", http::verb::post, "/api/CalculatedOrders", launchWith("orderDetailsText", huge),
       "/api/CalculatedOrders"},
      {"draft at a negative price",
       http::verb::post,
       "/api/ColdCalculations",
       {{"clientName", "ТОВ"}, {"orderName", "Е"}, {"quantity", 1}, {"finalPrice", -1}, {"jsonData", "{}"}},
       "/api/ColdCalculations"},
      {"draft customer of 201 characters",
       http::verb::post,
       "/api/ColdCalculations",
       {{"clientName", name201}, {"orderName", "Е"}, {"quantity", 1}, {"finalPrice", 1}, {"jsonData", "{}"}},
       "/api/ColdCalculations"},
      {"rack name of 1 MB", http::verb::post, "/api/Wms/racks", rackNamed(std::string(1024 * 1024, 'A')),
       "/api/Wms/racks"},
      {"rack name with a zero-width space", http::verb::post, "/api/Wms/racks", rackNamed(zeroWidth("A")),
       "/api/Wms/racks"},
      {"rack name with a right-to-left mark", http::verb::post, "/api/Wms/racks", rackNamed("A-1-1\xE2\x80\x8F"),
       "/api/Wms/racks"},
      {"rack description over 64 KiB", http::verb::post, "/api/Wms/racks",
       rackNamed("Z-9-9", std::string(64 * 1024 + 1, 'd')), "/api/Wms/racks"},
      {"roll of 1e308", http::verb::post, "/api/Wms/rolls/bulk",
       Json::array({{{"MaterialId", material_}, {"InitialQuantity", 1e308}}}), "/api/Wms/rolls"},
      {"substitution summing past the range",
       http::verb::post,
       "/api/Procurement/substitute",
       {{"requestId", 1},
        {"substitutions",
         {{{"materialId", material_}, {"allocatedMeters", 6e8}},
          {{"materialId", material_}, {"allocatedMeters", 6e8}}}}},
       "/api/Procurement"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read anew for each case, because the list differs between cases and a case that did store
    // something should not fail the ones after it.
    std::string before = listed(c.list);
    Reply reply = send(c.method, c.path, c.body.dump());
    EXPECT_EQ(reply.result(), http::status::bad_request) << reply.body().substr(0, 300);
    // A 400 alone could come from some other check; the opening quote shows that the message names
    // a field. Replies are cut to 300 bytes to keep failure output readable.
    EXPECT_NE(reply.body().find("«"), std::string::npos) << "names the field: " << reply.body().substr(0, 300);
    EXPECT_EQ(listed(c.list), before);
  }
}

TEST_F(WriteLimitsApiTest, ReceiptsMayNotCarryABalancePastTheRangeOfQuantities) {
  // Other tests may have moved this balance already, so the sum is checked from here. From 100,
  // the first 6e8 gives 600000100 and is taken; the second would give 1200000100 and is refused,
  // though the same figure was just accepted.
  double start = balance();
  ASSERT_EQ(send(http::verb::post, "/api/Stock/operation", operation(6e8).dump()).result(), http::status::ok);
  Reply second = send(http::verb::post, "/api/Stock/operation", operation(6e8).dump());
  EXPECT_EQ(second.result(), http::status::bad_request) << second.body();
  EXPECT_EQ(balance(), start + 6e8);
}

TEST_F(WriteLimitsApiTest, NamesAreKeptTrimmedAndComposedAndLookAlikeScriptsStayApart) {
  // "Стелаж й" typed with a combining breve, with blanks around.
  Json rack = created("/api/Wms/racks", rackNamed("  Стелаж и\xCC\x86-1 ", ""));
  // CC 86 is U+0306, the combining breve, which composes with и to the single letter й. The two
  // blanks in front and the one behind are dropped, while the blank inside the name stays.
  EXPECT_EQ(rack["Name"], "Стелаж й-1");
  Reply again = send(http::verb::post, "/api/Wms/racks", rackNamed("стелаж Й-1").dump());
  EXPECT_EQ(again.result(), http::status::conflict) << "the same name once composed";

  // Latin A and Cyrillic А look the same but are different letters, U+0041 and U+0410, so both
  // names are stored. Unlike the refused Напiвглянець with its Latin i, neither name mixes
  // scripts. Separate barcodes leave the name as the one thing that could collide.
  Json latin = rackNamed("A-7-7");
  latin["Barcode"] = "RACK-00C0FFEE";
  Json cyrillic = rackNamed("А-7-7");
  cyrillic["Barcode"] = "RACK-00C0FFEF";
  EXPECT_EQ(created("/api/Wms/racks", latin)["Name"], "A-7-7");
  EXPECT_EQ(created("/api/Wms/racks", cyrillic)["Name"], "А-7-7");

  Json material = created("/api/Materials", materialWith("name", "Фольга зо\xCC\x81лота"));
  EXPECT_EQ(material["name"], "Фольга зо\xCC\x81лота") << "a stress mark has no composed form and stays";
}

TEST_F(WriteLimitsApiTest, WhatTheClientSendsForEmptyOptionalFieldsAndInkRowsStillGoesIn) {
  // An emptied optional number travels as "" or null.
  Json material = created("/api/Materials", {{"name", "Клей без ширини"},
                                             {"category", "Клей"},
                                             {"pricePerUnit", 1},
                                             {"minQuantity", 0},
                                             {"thickness", ""},
                                             {"width", nullptr}});
  EXPECT_TRUE(material["thickness"].is_null());
  // An ink row without an ink names material 0; a zero quantity is a line too.
  Json lines = {{{"materialId", 0}, {"materialName", "Фарба"}, {"calculatedQuantity", 0.5}},
                {{"materialId", material_}, {"materialName", "Межовий папір"}, {"calculatedQuantity", 0}}};
  Json order = created("/api/CalculatedOrders", launchWith("materialRequirements", lines));
  // materialsJson is a string that itself holds JSON, so it is parsed a second time. Two entries
  // show that neither the line for material 0 nor the one with a zero quantity was dropped.
  EXPECT_EQ(Json::parse(order["materialsJson"].get<std::string>()).size(), 2u);
  // A width of zero passes, and so does null for the comment and the price. The shared material
  // may already carry the 6e8 booked by another test; 5 more still fits.
  Json receipt = operation(5, 0);
  receipt["Comment"] = nullptr;
  receipt["Price"] = nullptr;
  EXPECT_EQ(send(http::verb::post, "/api/Stock/operation", receipt.dump()).result(), http::status::ok);
}

}  // namespace
}  // namespace korvant::testing
