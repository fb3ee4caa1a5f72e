// Drafts, repeat orders and templates against a real SQLite file, and the
// manager section's demo records.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include "drafts/drafts_service.h"
#include "orders/calculator_snapshot.h"
#include "orders/orders_service.h"
#include "refusal.h"
#include "repeats/repeats_service.h"
#include "seed/demo_seed.h"
#include "store/database.h"
#include "test_support.h"

namespace korvant::repeats {
namespace {

using http::Json;

using korvant::testing::refusal;

// Members are built in the order they are declared: dir_ gives db_ its path, and the three
// services are constructed from *db_. They are torn down in reverse, so the folder outlives the
// open database. Keep that order when adding a member.
class RepeatsServiceTest : public ::testing::Test {
 protected:
  // The two fixed clocks differ on purpose of telling times apart: a date taken from 1'790'000'000
  // came from the repeats service, while 1'780'000'000 would mean the order's launch time had
  // leaked through. The drafts service is given no clock.
  RepeatsServiceTest()
      : db_(korvant::store::Database::open(dir_.path() / "korvant.db")),
        orders_(*db_, [] { return 1'780'000'000; }),
        repeats_(*db_, [] { return 1'790'000'000; }),
        drafts_(*db_) {}

  // Goes through the ready-made JSON text that list() hands out and parses it again, so the checks
  // see what a client would receive.
  Json listed(Kind kind) { return Json::parse(repeats_.list(kind)->json()); }

  testing::TempDir dir_;
  std::unique_ptr<korvant::store::Database> db_;
  orders::OrdersService orders_;
  RepeatsService repeats_;
  drafts::DraftsService drafts_;
};

TEST_F(RepeatsServiceTest, AFinishedOrderBecomesOneRepeatOrderCarryingItsForm) {
  Json snapshot = {{"selectedClient", "ТОВ «Смачна полиця»"},
                   {"orderName", "Етикетка соку"},
                   {"quantity", 25000},
                   {"lengthRepeat", 100},
                   {"heightFormat", 70},
                   {"labelsAcross", 2},
                   {"colorsCount", 4},
                   {"chkOrthotecHotFoil", true}};
  // The material list names the paper twice, with quantities 1 and 3, to show below that a
  // repeated name is written once.
  Json order = orders_.launch({{"clientName", "ТОВ «Смачна полиця»"},
                               {"orderName", "Етикетка соку"},
                               {"quantity", 25000},
                               {"finalPrice", 27800},
                               {"manager", "Коваль Ірина Олегівна"},
                               {"calculatorSnapshot", snapshot},
                               {"materialRequirements",
                                {{{"materialId", 0}, {"materialName", "Папір / 0.160"}, {"calculatedQuantity", 1}},
                                 {{"materialId", 0}, {"materialName", "Фарба УФ Чорна"}, {"calculatedQuantity", 2}},
                                 {{"materialId", 0}, {"materialName", "Папір / 0.160"}, {"calculatedQuantity", 3}}}}});

  Json repeat = repeats_.recordFinishedOrder(order["id"].get<std::int64_t>());
  EXPECT_EQ(repeat["orderNumber"], order["orderNumber"]);
  // The date is the moment the repeat was recorded, taken from the second clock, and not the
  // order's launch time.
  EXPECT_EQ(repeat["creationDate"], korvant::store::isoDateTime(1'790'000'000));
  EXPECT_EQ(repeat["clientName"], "ТОВ «Смачна полиця»");
  EXPECT_EQ(repeat["orderName"], "Етикетка соку");
  EXPECT_EQ(repeat["quantity"], 25000);
  EXPECT_EQ(repeat["finalPrice"], 27800);
  EXPECT_EQ(repeat["manager"], "Коваль Ірина Олегівна");
  // Derived from the snapshot: lengthRepeat 100, heightFormat 70 and labelsAcross 2.
  EXPECT_EQ(repeat["formatName"], "100x70 (Z-2)");
  // Names are joined by line breaks in order of first appearance; the second paper row adds
  // nothing and the quantities are dropped.
  EXPECT_EQ(repeat["usedMaterials"], "Папір / 0.160\nФарба УФ Чорна");
  // Also derived from the snapshot: colorsCount 4 gives the printing entry and chkOrthotecHotFoil
  // gives the foil entry.
  EXPECT_EQ(repeat["processes"], "Друк 4 фарби, Гаряча фольга");
  // jsonData is a string holding JSON, so it has to be parsed before it can be compared with the
  // snapshot.
  EXPECT_EQ(Json::parse(repeat["jsonData"].get<std::string>()), snapshot);

  // Finishing the same order again keeps the one record.
  EXPECT_EQ(repeats_.recordFinishedOrder(order["id"].get<std::int64_t>()), repeat);
  Json list = listed(Kind::Repeat);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], repeat);
  EXPECT_TRUE(listed(Kind::Template).empty());
  // No order has id 999, and refusal() yields the HTTP status that the call was refused with.
  EXPECT_EQ(refusal([&] { repeats_.recordFinishedOrder(999); }), http::Status::not_found);
}

TEST_F(RepeatsServiceTest, AnOrderLaunchedWithoutAFormStillLoadsItsCustomerJobAndRunLength) {
  // There is no calculatorSnapshot and no materialRequirements here, so the record has to be
  // filled from the order's own fields.
  Json order = orders_.launch({{"clientName", "ПП «Медова пасіка»"}, {"orderName", "Кришка"}, {"quantity", 5000}});
  Json repeat = repeats_.recordFinishedOrder(order["id"].get<std::int64_t>());
  Json data = Json::parse(repeat["jsonData"].get<std::string>());
  // Comparing the whole object also proves that no further keys are made up for a form that was
  // not there.
  EXPECT_EQ(data, Json({{"selectedClient", "ПП «Медова пасіка»"}, {"orderName", "Кришка"}, {"quantity", 5000}}));
  // Without label dimensions the format stays an empty string instead of a text with zeros in it.
  EXPECT_EQ(repeat["formatName"], "");
  EXPECT_EQ(repeat["usedMaterials"], "");
}

TEST_F(RepeatsServiceTest, ListsAreKeptUntilTheirOwnKindChangesWhoeverChangesIt) {
  Json order = orders_.launch({{"clientName", "ТОВ «Зелений лан»"}, {"orderName", "Олія"}, {"quantity", 1000}});
  std::int64_t repeatId = repeats_.recordFinishedOrder(order["id"].get<std::int64_t>())["id"];
  // Builds a record from a blank order and turns it into a template by changing its kind and
  // clearing the link to a source order. It is inserted straight through the store, before the
  // first list() call in this test.
  RepeatOrder kept = repeatOf(orders::Order{}, "2025-01-01T00:00:00Z");
  kept.kind = Kind::Template;
  kept.sourceOrderId.reset();
  std::int64_t templateId = db_->write([&](korvant::store::Tx& tx) { return store::insert(tx, kept); });

  // The handles returned by list() are kept, not the text. The EXPECT_EQ checks on them compare
  // identity, so they pass when the same body is served again and fail when an equal one has been
  // rebuilt.
  auto repeatsBody = repeats_.list(Kind::Repeat), templatesBody = repeats_.list(Kind::Template);
  EXPECT_EQ(repeats_.list(Kind::Repeat), repeatsBody) << "served again without rebuilding";
  // remove() gets just an id, without a kind. Deleting the template must refresh the template list
  // and leave the cached repeat list in place.
  repeats_.remove(templateId);
  EXPECT_EQ(repeats_.list(Kind::Repeat), repeatsBody) << "a template's delete leaves the repeat list";
  EXPECT_EQ(repeats_.list(Kind::Template)->json(), "[]");

  // Another connection to the file (another process) deletes the repeat order.
  auto other = korvant::store::Database::open(dir_.path() / "korvant.db");
  // This delete bypasses repeats_, which therefore gets no call that could drop its cached list.
  // The next list() has to notice the change through the database itself.
  other->write([&](korvant::store::Tx& tx) { store::remove(tx, repeatId); });
  EXPECT_EQ(repeats_.list(Kind::Repeat)->json(), "[]");
  EXPECT_EQ(refusal([&] { repeats_.remove(repeatId); }), http::Status::not_found);
}

TEST_F(RepeatsServiceTest, DraftsAreCreatedListedNewestFirstAndDeleted) {
  Json body = {{"clientName", "ТОВ «Зелений лан»"},
               {"orderName", "Етикетка гірчиці"},
               {"formatName", "70x50 (Z-2)"},
               {"quantity", 20000},
               {"finalPrice", 12400.5},
               {"jsonData", R"({"quantity":20000})"}};
  Json first = drafts_.create(body);
  body["orderName"] = "Етикетка кетчупу";
  Json second = drafts_.create(body);
  // The two drafts are created back to back, so newest first has to hold even when their creation
  // times are very close.
  Json list = Json::parse(drafts_.list()->json());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], second);
  EXPECT_EQ(list[1], first);
  // The price keeps its fraction, and the form comes back as the text that was sent, not as a
  // nested object.
  EXPECT_EQ(first["finalPrice"], 12400.5);
  EXPECT_EQ(first["jsonData"], R"({"quantity":20000})");

  drafts_.remove(first["id"].get<std::int64_t>());
  EXPECT_EQ(Json::parse(drafts_.list()->json()), Json::array({second}));
  EXPECT_EQ(refusal([&] { drafts_.remove(first["id"].get<std::int64_t>()); }), http::Status::not_found);

  // Each row but the last spoils one field of a body that otherwise has what it needs; the last is
  // not an object at all. The oversized form is one byte above kMaxSnapshotBytes. All must end in
  // 400.
  const std::pair<const char*, Json> refused[] = {
      {"form as object", {{"clientName", "К"}, {"orderName", "Н"}, {"quantity", 1}, {"jsonData", Json::object()}}},
      {"no form", {{"clientName", "К"}, {"orderName", "Н"}, {"quantity", 1}}},
      {"oversized form",
       {{"clientName", "К"},
        {"orderName", "Н"},
        {"quantity", 1},
        {"jsonData", std::string(orders::kMaxSnapshotBytes + 1, ' ')}}},
      {"blank customer", {{"clientName", " "}, {"orderName", "Н"}, {"quantity", 1}, {"jsonData", "{}"}}},
      {"negative quantity", {{"clientName", "К"}, {"orderName", "Н"}, {"quantity", -1}, {"jsonData", "{}"}}},
      {"format as number",
       {{"clientName", "К"}, {"orderName", "Н"}, {"quantity", 1}, {"formatName", 7}, {"jsonData", "{}"}}},
      {"list body", Json::array()},
  };
  for (const auto& [name, bad] : refused) {
    EXPECT_EQ(refusal([&] { drafts_.create(bad); }), http::Status::bad_request) << name;
  }
  // Still just the second draft: a refused body leaves no row behind.
  EXPECT_EQ(Json::parse(drafts_.list()->json()).size(), 1u);
}

// The demo records load into a calculation that succeeds: every record they
// name exists, the label fits its repeat, and an existing die has the label's size.
class ManagerSeedTest : public RepeatsServiceTest {
 protected:
  // The base constructor has already opened a new database in a fresh folder, so seedIfEmpty meets
  // the empty state it needs.
  ManagerSeedTest() { seed::seedIfEmpty(*db_); }

  bool exists(const std::string& sql, const std::string& key) {
    return db_->read([&](korvant::store::Tx& tx) { return tx.query(sql, key).next(); });
  }
  // An unknown id gives 0.0, which the caller's check for a length above zero then reports as a
  // missing repeat.
  double repeatLength(const std::string& raportId) {
    return db_->read([&](korvant::store::Tx& tx) {
      auto q = tx.query("SELECT repeat_length FROM raports WHERE id = ?1", raportId);
      return q.next() ? q.real(0) : 0.0;
    });
  }
  // An empty name means that no existing die was chosen and passes. Otherwise name, length and
  // height must all match in one row, since a die of the right name but another size would not cut
  // this label.
  void expectDieFits(const std::string& name, double length, double height, const std::string& what) {
    if (name.empty()) return;
    bool found = db_->read([&](korvant::store::Tx& tx) {
      auto q = tx.query("SELECT 1 FROM working_dies WHERE name = ?1 AND length_repeat = ?2 AND height_format = ?3",
                        name, length, height);
      return q.next();
    });
    EXPECT_TRUE(found) << what << ": die " << name;
  }

  void expectSnapshotCosts(const Json& s, const std::string& what) {
    // These ids are optional: an absent or empty one is skipped, and one that is set must name a
    // stored material. material1Id is the exception and is required just below.
    for (const char* field : {"material1Id", "material2Id", "coldFoilId", "foil2Id", "boppId", "bopetId",
                              "orthotecScreenInkId", "orthotecHotFoilMatId"}) {
      std::string id = s.value(field, "");
      if (!id.empty()) {
        EXPECT_TRUE(exists("SELECT 1 FROM materials WHERE id = ?1", id)) << what << ": " << field;
      }
    }
    EXPECT_FALSE(s.value("material1Id", "").empty()) << what;
    double length = s.value("lengthRepeat", 0.0), gap = s.value("gapRepeat", 0.0);
    double height = s.value("heightFormat", 0.0);
    EXPECT_GT(height, 0) << what;
    EXPECT_GT(s.value("labelsAcross", 0), 0) << what;
    double repeat = repeatLength(s.value("selectedRaportId", ""));
    // A failed ASSERT leaves this helper at once, so the division below does not run with a zero
    // repeat. The calling test goes on to its next record.
    ASSERT_GT(repeat, 0) << what << ": repeat";
    // The number of labels around the cylinder is rounded to the nearest whole. A repeat of 200
    // with length plus gap 150 gives 1.33, so 1 label; with 500 it gives 0.4, so 0, and the record
    // fails.
    EXPECT_GE(std::lround(repeat / (length + gap)), 1) << what << ": labels around";
    // A missing chkNewDie counts as true, a new die, for which there is nothing to look up.
    if (!s.value("chkNewDie", true)) expectDieFits(s.value("selectedExistingDieName", ""), length, height, what);
    for (const Json& row : s.value("inkRows", Json::array())) {
      EXPECT_TRUE(exists("SELECT 1 FROM materials WHERE id = ?1", row["inkId"])) << what;
      EXPECT_TRUE(exists("SELECT 1 FROM aniloxes WHERE id = ?1", row["aniloxId"])) << what;
    }
  }

  // Work orders refer to materials, dies and aniloxes by name or printed text where snapshots
  // mostly use ids, so the lookups here go by those texts.
  void expectWorkOrderCosts(const Json& w, const std::string& what) {
    EXPECT_TRUE(exists("SELECT 1 FROM materials WHERE name = ?1", w["Material1"])) << what;
    std::smatch z;
    // The match results point into this string, so it must be a named local that outlives them.
    std::string raport = w["Raport"];
    ASSERT_TRUE(std::regex_search(raport, z, std::regex("[Zz] *([0-9]+)"))) << what;
    EXPECT_TRUE(exists("SELECT 1 FROM raports WHERE z = ?1", z[1])) << what;
    for (const Json& ink : w["Inks"]) {
      EXPECT_TRUE(exists("SELECT 1 FROM materials WHERE name = ?1", ink["Ink"])) << what;
      std::smatch anilox;
      std::string text = ink["Anilox"];
      // The whole text must have the form of a number and a volume in brackets: "360 (4.5)" is
      // split into lineature 360 and volume 4.5.
      ASSERT_TRUE(std::regex_match(text, anilox, std::regex("([0-9]+) \\(([0-9.]+)\\)"))) << what;
      bool found = db_->read([&](korvant::store::Tx& tx) {
        // The volume is compared with a tolerance because the text may be rounded: 4.5 finds a
        // stored 4.45.
        auto q = tx.query("SELECT 1 FROM aniloxes WHERE lineature = ?1 AND abs(volume - ?2) < 0.1",
                          static_cast<std::int64_t>(std::stoll(anilox[1])), std::stod(anilox[2]));
        return q.next();
      });
      EXPECT_TRUE(found) << what << ": anilox " << text;
    }
    EXPECT_EQ(w["Colors"], w["Inks"].size()) << what;
    expectDieFits(w["DieName"], w["LengthRepeat"], w["HeightFormat"], what);
  }
};

TEST_F(ManagerSeedTest, DemoRecordsLoadIntoACalculationThatSucceeds) {
  Json templates = listed(Kind::Template), repeats = listed(Kind::Repeat);
  Json drafts = Json::parse(drafts_.list()->json());
  ASSERT_GE(templates.size(), 5u);
  ASSERT_GE(repeats.size(), 3u);
  ASSERT_GE(drafts.size(), 3u);

  int workOrders = 0;
  std::set<std::string> customers, groups;
  for (const Json& list : {templates, repeats, drafts}) {
    for (const Json& record : list) {
      std::string what = record["orderName"];
      Json data = Json::parse(record["jsonData"].get<std::string>());
      // The form comes in two shapes. A "Client" key marks a work order; anything else is treated
      // as a calculator snapshot, whose stored formatName must equal the one computed from it.
      if (data.contains("Client")) {
        ++workOrders;
        expectWorkOrderCosts(data, what);
      } else {
        expectSnapshotCosts(data, what);
        EXPECT_EQ(record["formatName"], orders::formatNameOf(data)) << what;
      }
    }
  }
  for (const Json& t : templates) {
    customers.insert(t["clientName"]);
    std::string name = t["orderName"];
    // The first word of the name serves as the group: "Етикетка соку" counts as "Етикетка". A name
    // without a space is its own group.
    groups.insert(name.substr(0, name.find(' ')));
  }
  // Guards against a seed without work orders, which would leave expectWorkOrderCosts unexercised
  // while the test still passed.
  EXPECT_GE(workOrders, 1);
  EXPECT_GE(customers.size(), 4u);
  EXPECT_GE(groups.size(), 3u);
}

}  // namespace
}  // namespace korvant::repeats
