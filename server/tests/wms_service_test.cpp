// Warehouse locations and rolls against a real SQLite file: what removing a
// location, a material or a receipt does to the rolls, the rolls list
// following its materials, and the roll codes.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

#include "refusal.h"
#include "stock/stock_service.h"
#include "store/database.h"
#include "test_support.h"
#include "wms/codes.h"
#include "wms/warehouse_code.h"
#include "wms/wms_service.h"
#include "wms/wms_store.h"

namespace korvant::wms {
namespace {

using http::HttpError;
using http::Json;
using http::Status;
using korvant::store::Tx;
using korvant::testing::refusal;

// Both services work on one database, so what stock_ books or removes shows up in what wms_ reads.
// Their clock stands still at one second, which lets DateAdded and MovedAt be compared exactly.
// Helpers write rows directly where a test needs a state without the service's own steps.
class WmsServiceTest : public ::testing::Test {
 protected:
  WmsServiceTest()
      : db_(korvant::store::Database::open(dir_.path() / "korvant.db")),
        stock_(*db_, [] { return 1'790'000'000; }),
        wms_(*db_, "12345", [] { return 1'790'000'000; }) {}

  std::int64_t material(const std::string& name) {
    return db_->write([&](Tx& tx) {
      tx.exec(
          "INSERT INTO materials (name, category, unit, price_per_unit, min_quantity, thickness, width) "
          "VALUES (?1, 'Самоклейка', 'м.кв', 10, 100, 0.08, 0.33)",
          name);
      return tx.lastInsertId();
    });
  }
  std::int64_t receipt(std::int64_t materialId) {
    Json booked = stock_.book({{"MaterialId", materialId},
                               {"OperationType", "IN"},
                               {"Quantity", 990},
                               {"Price", 10},
                               {"Width", 0.33},
                               {"Manager", "Комірник"}});
    return booked["HistoryId"];
  }
  std::int64_t rack(const std::string& name, const std::string& barcode) {
    return wms_.createRack({{"Name", name}, {"Barcode", barcode}, {"Description", ""}})["Id"];
  }
  // A roll put straight into the store, in any status.
  std::int64_t roll(std::int64_t materialId, std::string_view status, std::optional<std::int64_t> rackId,
                    std::optional<std::int64_t> invoiceId = std::nullopt) {
    return db_->write([&](Tx& tx) {
      return store::insertRoll(tx,
                               {materialId, 100, 50, std::string(status), rackId, invoiceId, "2026-01-01T00:00:00Z"});
    });
  }
  Json rolls() { return Json::parse(wms_.rolls()->json()); }
  Json rollWithId(std::int64_t id) {
    for (const Json& r : rolls()) {
      if (r["Id"] == id) return r;
    }
    // A JSON null stands for a roll that is not listed. Indexing it by key gives null again
    // instead of failing, so a test expecting null fields has to check for the roll first.
    return nullptr;
  }
  std::optional<std::int64_t> invoiceOf(std::int64_t rollId) {
    return db_->read([&](Tx& tx) {
      auto q = tx.query("SELECT invoice_id FROM rolls WHERE id = ?1", rollId);
      EXPECT_TRUE(q.next());
      return q.isNull(0) ? std::nullopt : std::optional(q.int64(0));
    });
  }
  // Members are built top to bottom and destroyed bottom to top. The directory has to exist before
  // the database is opened in it, and the services work on the database, so they must go first.
  korvant::testing::TempDir dir_;
  std::unique_ptr<korvant::store::Database> db_;
  stock::StockService stock_;
  WmsService wms_;
};

TEST_F(WmsServiceTest, ALocationGoesOnlyWhenNoRollInStockLiesThere) {
  std::int64_t m = material("Напівглянець");
  std::int64_t place = rack("A-1-1", "RACK-0000A111");
  std::int64_t inStock = roll(m, status::kInStock, place);
  std::int64_t inProduction = roll(m, status::kInProduction, place);
  std::int64_t writtenOff = roll(m, status::kWrittenOff, place);

  EXPECT_EQ(refusal([&] { wms_.removeRack(place); }), Status::conflict);
  EXPECT_EQ(rollWithId(inStock)["RackName"], "A-1-1");
  // Changing the status in the table leaves the roll on the location, so the removal below meets
  // three rolls, none in stock.
  db_->write([&](Tx& tx) { tx.exec("UPDATE rolls SET status = ?2 WHERE id = ?1", inStock, status::kWrittenOff); });

  wms_.removeRack(place);
  EXPECT_EQ(refusal([&] { wms_.removeRack(place); }), Status::not_found);
  for (std::int64_t id : {inStock, inProduction, writtenOff}) {
    Json r = rollWithId(id);
    // This must come before the field checks: a roll deleted along with the location would read as
    // null, and its RackId and RackName would look properly cleared.
    ASSERT_FALSE(r.is_null()) << id;
    EXPECT_TRUE(r["RackId"].is_null() && r["RackName"].is_null()) << r.dump();
  }
}

TEST_F(WmsServiceTest, AMaterialGoesWithItsRollsOnlyWhenNoneIsInStock) {
  std::int64_t m = material("Плівка ПП");
  std::int64_t kept = material("Термо-папір");
  std::int64_t inStock = roll(m, status::kInStock, std::nullopt);
  roll(m, status::kInProduction, std::nullopt);
  roll(m, status::kWrittenOff, std::nullopt);
  std::int64_t other = roll(kept, status::kInStock, std::nullopt);

  EXPECT_EQ(refusal([&] { stock_.removeMaterial(m); }), Status::conflict);
  EXPECT_EQ(rolls().size(), 4u);
  // With the in-stock roll gone, m still has one in production and one written off; those do not
  // hold it back.
  db_->write([&](Tx& tx) { store::removeRoll(tx, rollBarcode(inStock)); });
  stock_.removeMaterial(m);
  Json left = rolls();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]["Id"], other);
}

TEST_F(WmsServiceTest, ARollKeepsItsReceiptThroughAChangeAndLosesItOnRemoval) {
  std::int64_t m = material("Фольга");
  std::int64_t booked = receipt(m);
  Json created = wms_.createRolls(Json::array({{{"MaterialId", m},
                                                {"InitialQuantity", 330},
                                                {"CurrentQuantity", 330},
                                                {"Status", "На складі"},
                                                {"RackId", nullptr},
                                                {"InvoiceId", booked}}}));
  std::int64_t id = created[0]["Id"];
  EXPECT_EQ(created[0]["DateAdded"], korvant::store::isoDateTime(1'790'000'000));
  EXPECT_EQ(invoiceOf(id), booked);

  // The quantity drops from 990 to 660 under the same receipt id. The roll must still point to it,
  // so a change may not clear the link on its way, for instance by deleting the entry and booking
  // it anew.
  stock_.change(booked, {{"MaterialId", m},
                         {"OperationType", "IN"},
                         {"Quantity", 660},
                         {"Price", 10},
                         {"Width", 0.33},
                         {"Manager", "Комірник"}});
  EXPECT_EQ(invoiceOf(id), booked);
  stock_.removeEntry(booked);
  EXPECT_EQ(invoiceOf(id), std::nullopt);
  EXPECT_FALSE(rollWithId(id).is_null());
}

TEST_F(WmsServiceTest, TheRollsListFollowsItsMaterialsAndLocations) {
  std::int64_t m = material("Старе ім'я");
  std::int64_t place = rack("B-1-1", "RACK-0000B111");
  std::int64_t id = roll(m, status::kInStock, place);
  EXPECT_EQ(rollWithId(id)["MaterialName"], "Старе ім'я");
  // The handle is kept and compared with later ones, not the JSON text, so a list rebuilt with the
  // same content would fail here.
  auto cached = wms_.rolls();
  EXPECT_EQ(wms_.rolls(), cached);  // served from the cache while nothing changes
  receipt(m);
  EXPECT_EQ(wms_.rolls(), cached);  // a booking moves the balance, which no roll shows

  // Both updates bypass the services, so the list has to notice them through the database and not
  // through a call to wms_. In SQL a doubled quote inside a literal is one quote: ім''я is stored
  // as ім'я.
  db_->write([&](Tx& tx) {
    tx.exec("UPDATE materials SET name = 'Нове ім''я', width = 0.5 WHERE id = ?1", m);
    tx.exec("UPDATE racks SET name = 'B-1-2' WHERE id = ?1", place);
  });
  Json r = rollWithId(id);
  EXPECT_EQ(r["MaterialName"], "Нове ім'я");
  EXPECT_EQ(r["MaterialWidth"], 0.5);
  EXPECT_EQ(r["RackName"], "B-1-2");
}

// The kept list is patched from the change log: after each kind of change it
// equals the list read whole by a service that never built it.
TEST_F(WmsServiceTest, TheKeptRollsListFollowsEveryChange) {
  auto fresh = [&] { return WmsService(*db_, "12345", [] { return 1'790'000'000; }).rolls()->json(); };
  std::int64_t m = material("Папір"), other = material("Плівка");
  std::int64_t a = rack("C-1-1", "RACK-0000C111"), b = rack("C-1-2", "RACK-0000C112");
  std::int64_t first = 0;
  // The steps build on one another, so their order matters: the first creates the rolls that later
  // ones place, rename around and remove. The lambdas capture by reference, so they read the id
  // that the first step puts into first, not the 0 it holds now.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"rolls added",
       [&] {
         first = roll(m, status::kInStock, a);
         // Seventy more writes pile up between two reads of the list. Odd i goes to m and even to
         // other; multiples of 3 lie on b, the rest on a. So i = 0 to 3 already gives other on b,
         // m on a, other on a and m on b, and later steps hit some rolls while sparing others.
         for (int i = 0; i < 70; ++i) roll(i % 2 ? m : other, status::kWrittenOff, i % 3 ? a : b);
       }},
      {"a roll placed", [&] { db_->write([&](Tx& tx) { store::setRollRack(tx, first, b); }); }},
      {"a material renamed",
       [&] { db_->write([&](Tx& tx) { tx.exec("UPDATE materials SET name = 'Папір 2' WHERE id = ?1", m); }); }},
      {"a location renamed",
       [&] { db_->write([&](Tx& tx) { tx.exec("UPDATE racks SET name = 'C-9' WHERE id = ?1", a); }); }},
      {"a balance booked, which no roll shows",
       [&] { db_->write([&](Tx& tx) { tx.exec("UPDATE materials SET quantity = 5 WHERE id = ?1", other); }); }},
      {"a location removed", [&] { db_->write([&](Tx& tx) { tx.exec("DELETE FROM racks WHERE id = ?1", a); }); }},
      {"a material removed with its rolls",
       [&] { db_->write([&](Tx& tx) { tx.exec("DELETE FROM materials WHERE id = ?1", other); }); }},
      {"a roll removed", [&] { db_->write([&](Tx& tx) { tx.exec("DELETE FROM rolls WHERE id = ?1", first); }); }},
  };
  // Builds the list before the first step, so that step too is met by a kept list and not by a
  // first full read.
  rolls();
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    step();
    EXPECT_EQ(wms_.rolls()->json(), fresh());
  }
}

TEST_F(WmsServiceTest, PlacingARollKeepsEachMoveNewestFirstAndBooksNoStock) {
  std::int64_t m = material("Напівглянець для полиць");
  receipt(m);
  std::int64_t first = rack("P-1-1", "RACK-0000F111");
  std::int64_t second = rack("P-1-2", "RACK-0000F112");
  std::int64_t id = roll(m, status::kInStock, std::nullopt);
  std::string code = rollBarcode(id);
  auto books = [&] {
    return db_->read([&](Tx& tx) {
      auto q = tx.query(
          "SELECT quantity, (SELECT count(*) FROM stock_history WHERE material_id = ?1) "
          "FROM materials WHERE id = ?1",
          m);
      EXPECT_TRUE(q.next());
      return std::make_pair(q.real(0), q.int64(1));
    });
  };
  auto before = books();

  // The answer is the roll as the list serves it.
  Json placed = wms_.placeRoll(code, {{"RackId", first}}, "Комірник");
  EXPECT_EQ(placed, rollWithId(id));
  EXPECT_EQ(placed["RackName"], "P-1-1");
  // Scanned twice onto the same place: nothing moves, nothing is kept.
  EXPECT_EQ(wms_.placeRoll(code, {{"RackId", first}}, "Комірник"), placed);
  wms_.placeRoll(code, {{"RackId", second}}, "Олена");
  Json off = wms_.placeRoll(code, {{"RackId", nullptr}}, "Олена");
  EXPECT_TRUE(off["RackId"].is_null() && off["RackName"].is_null()) << off.dump();
  EXPECT_EQ(wms_.placeRoll(code, {{"RackId", nullptr}}, "Олена"), off);
  EXPECT_EQ(books(), before);

  // The first place is removed: the history still names it.
  wms_.removeRack(first);
  std::string at = korvant::store::isoDateTime(1'790'000'000);
  // The expected form of one history entry. The time is the same in all three because the clock
  // stands still, so the newest-first order cannot come from the time alone.
  auto move = [&](int id, Json fromId, Json fromName, Json toId, Json toName, const char* user) {
    return Json{{"Id", id},         {"FromRackId", fromId}, {"FromRackName", fromName},
                {"ToRackId", toId}, {"ToRackName", toName}, {"Username", user},
                {"MovedAt", at}};
  };
  // Five placements ran, but two changed nothing, which leaves ids 1 to 3. Removing P-1-1 emptied
  // its id in entries 1 and 2 while its name stayed. Entry 1 has neither id nor name for the
  // origin because the roll lay nowhere.
  EXPECT_EQ(wms_.rollMoves(code), Json::array({move(3, second, "P-1-2", nullptr, nullptr, "Олена"),
                                               move(2, nullptr, "P-1-1", second, "P-1-2", "Олена"),
                                               move(1, nullptr, nullptr, nullptr, "P-1-1", "Комірник")}));

  // The moves go with the roll.
  wms_.removeRoll(code);
  // An unknown roll is refused, whereas a known one without moves gets an empty list. The refusal
  // hides what the table still holds, hence the count below.
  EXPECT_EQ(refusal([&] { wms_.rollMoves(code); }), Status::not_found);
  std::int64_t movesLeft = db_->read([](Tx& tx) {
    auto q = tx.query("SELECT count(*) FROM roll_moves");
    return q.next() ? q.int64(0) : -1;
  });
  EXPECT_EQ(movesLeft, 0);
}

TEST_F(WmsServiceTest, APlacementRefusedChangesNothing) {
  std::int64_t m = material("Плівка для відмов");
  std::int64_t place = rack("Q-1-1", "RACK-0000F121");
  std::int64_t shelved = roll(m, status::kInStock, place);
  std::int64_t inProduction = roll(m, status::kInProduction, place);
  std::int64_t writtenOff = roll(m, status::kWrittenOff, std::nullopt);
  // roll is the one watched for changes and barcode the one sent; they differ for the unknown
  // roll. A missing RackId is a bad request although a null one is valid and takes a roll down,
  // and a roll in production is refused even that.
  const struct {
    const char* what;
    std::int64_t roll;
    std::string barcode;
    Json body;
    Status status;
  } cases[] = {
      {"unknown roll", shelved, "R-999999", {{"RackId", place}}, Status::not_found},
      {"unknown location", shelved, rollBarcode(shelved), {{"RackId", 999999}}, Status::not_found},
      {"in production", inProduction, rollBarcode(inProduction), {{"RackId", nullptr}}, Status::conflict},
      {"written off", writtenOff, rollBarcode(writtenOff), {{"RackId", place}}, Status::conflict},
      {"no RackId", shelved, rollBarcode(shelved), Json::object(), Status::bad_request},
      {"RackId as a name", shelved, rollBarcode(shelved), {{"RackId", "Q-1-1"}}, Status::bad_request},
      {"RackId 0", shelved, rollBarcode(shelved), {{"RackId", 0}}, Status::bad_request},
      {"RackId fractional", shelved, rollBarcode(shelved), {{"RackId", 1.5}}, Status::bad_request},
      {"not an object", shelved, rollBarcode(shelved), Json::array({place}), Status::bad_request},
  };
  for (const auto& c : cases) {
    Json before = rollWithId(c.roll);
    EXPECT_EQ(refusal([&] { wms_.placeRoll(c.barcode, c.body, "Комірник"); }), c.status) << c.what;
    EXPECT_EQ(rollWithId(c.roll), before) << c.what;
    // The rolls were put straight into the store, so their history starts empty and an entry here
    // would mean a refused placement was recorded.
    EXPECT_EQ(wms_.rollMoves(rollBarcode(c.roll)), Json::array()) << c.what;
  }
}

TEST(RollCodesTest, CodesAreZeroPaddedIdsInTheQrAlphanumericAlphabet) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {1, "R-000001"}, {123, "R-000123"}, {999999, "R-999999"}, {1234567, "R-1234567"}};
  for (const auto& [id, code] : cases) EXPECT_EQ(rollBarcode(id), code);
  // The largest id has 19 digits, which with the R- prefix makes 21 characters;
  // kLongestRollBarcode has to equal that.
  std::string longest = rollBarcode(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(longest, "R-9223372036854775807");
  EXPECT_EQ(longest.size(), kLongestRollBarcode);
}

TEST(WarehouseCodeTest, AdmitsOnlyTheExactCode) {
  WarehouseCode code("40571");
  EXPECT_TRUE(code.admits("40571"));
  // Near misses: nothing, a digit short, a digit too many, a wrong last or first digit, and a
  // trailing blank, which must not be trimmed away.
  for (const char* wrong : {"", "4057", "405710", "40572", "50571", "40571 "}) {
    EXPECT_FALSE(code.admits(wrong)) << wrong;
  }
  // The explicit length of 6 keeps the zero byte in the view. A comparison that stops there, as C
  // strings do, would see the right five digits and let it in.
  EXPECT_FALSE(code.admits(std::string_view("40571\0", 6)));
}

}  // namespace
}  // namespace korvant::wms
