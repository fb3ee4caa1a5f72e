// Removing reference records against a real SQLite file: a material,
// customer, die or anilox that the books still need is refused with its
// reasons and left as it was, with everything that names it; a removal that
// is allowed takes nothing else along.
#include <gtest/gtest.h>

#include <functional>

#include "orders/order_workflow.h"
#include "orders/orders_service.h"
#include "procurement/procurement_service.h"
#include "reference/reference_service.h"
#include "refusal.h"
#include "repeats/repeats_service.h"
#include "repeats/repeats_store.h"
#include "stock/stock_service.h"
#include "store/database.h"
#include "test_support.h"
#include "wms/wms_service.h"

namespace korvant::reference {
namespace {

using http::Json;
using korvant::store::Tx;

// Checks when ReferenceService refuses to remove a record, using a temporary SQLite file that the
// order, template, stock, purchasing and roll code writes to as well. The first test runs a table
// of uses that block a removal: it creates a record, brings it into use, tries to remove it, then
// checks the reason, the list and the row count of the dependent table. The second shows that
// finished or closed uses do not block and that their rows stay. The services are called directly,
// with no HTTP between.
const http::SignedInUser kAdmin{1, "admin", "Адміністратор"};

class RemovalGuardsTest : public ::testing::Test {
 protected:
  RemovalGuardsTest()
      : db_(korvant::store::Database::open(dir_.path() / "korvant.db")),
        reference_(*db_),
        orders_(*db_),
        repeats_(*db_),
        stock_(*db_),
        procurement_(*db_, stock_),
        workflow_(*db_, repeats_, procurement_),
        wms_(*db_, "12345") {}

  std::int64_t create(const char* resource, const Json& body) {
    return reference_.create(reference::resource(resource), body)["id"].get<std::int64_t>();
  }
  // A minimum above zero, such as 10, on a material without stock makes predictiveScan open a
  // purchase request for it; the default 0 keeps a material out of that.
  static Json material(const char* name, double minQuantity = 0) {
    return {{"name", name}, {"category", "Самоклейка"}, {"pricePerUnit", 10}, {"minQuantity", minQuantity}};
  }
  static Json die(const char* name) {
    return {{"name", name}, {"z", 88}, {"lengthRepeat", 40}, {"heightFormat", 30}, {"webWidth", 45}};
  }
  // Keys in extra replace the defaults, so a case can set its own clientName and still get a
  // complete order.
  std::int64_t launch(Json extra) {
    Json body = {{"clientName", "ТОВ «Полиця»"}, {"orderName", "Етикетка"}, {"quantity", 1000}};
    body.update(extra);
    return orders_.launch(body)["id"].get<std::int64_t>();
  }
  // Writes the template through the store in its own transaction, with the form kept as JSON text.
  // The order name set here is the one the refusal quotes.
  void keepTemplate(const Json& form) {
    repeats::RepeatOrder t;
    t.kind = repeats::Kind::Template;
    t.orderNumber = "Ш-1";
    t.creationDate = "2026-01-01T00:00:00.000Z";
    t.clientName = "ТОВ «Полиця»";
    t.orderName = "Шаблон етикетки";
    t.jsonData = form.dump();
    db_->write([&](Tx& tx) { repeats::store::insert(tx, t); });
  }
  bool listed(const char* resource, std::int64_t id) {
    for (const Json& r : Json::parse(reference_.list(reference::resource(resource))->json())) {
      if (r["id"] == id) return true;
    }
    return false;
  }
  // The reason of a 409, or the status of another outcome.
  std::string outcome(const std::function<void()>& call) {
    // Only an HttpError counts as a refusal; another exception passes through and fails the test.
    auto refused = testing::refusalOf(call);
    if (!refused) return "removed";
    // A conflict gives its message and other refusals give "status 404" and the like, so a wrong
    // kind of refusal cannot match an expected reason.
    return refused->status() == http::Status::conflict ? refused->what()
                                                       : "status " + std::to_string(int(refused->status()));
  }
  std::int64_t count(const std::string& table) {
    return db_->read([&](Tx& tx) {
      // The table name is joined into the text because SQL cannot bind one as a parameter. A count
      // gives exactly one row, so a single next is enough.
      auto q = tx.query("SELECT count(*) FROM " + table);
      q.next();
      return q.int64(0);
    });
  }

  // Members are built in this order and destroyed in reverse: the directory must exist before the
  // database opens in it, and the database must outlive the services that refer to it. stock_ and
  // repeats_ likewise come before the services that take them.
  testing::TempDir dir_;
  std::unique_ptr<korvant::store::Database> db_;
  ReferenceService reference_;
  orders::OrdersService orders_;
  repeats::RepeatsService repeats_;
  stock::StockService stock_;
  procurement::ProcurementService procurement_;
  orders::OrderWorkflow workflow_;
  wms::WmsService wms_;
};

TEST_F(RemovalGuardsTest, ARecordTheBooksStillNeedStaysWithWhatNamesIt) {
  auto receipt = [&](std::int64_t id) {
    return stock_.book({{"MaterialId", id}, {"OperationType", "IN"}, {"Quantity", 10}, {"Price", 1}});
  };
  auto line = [](std::int64_t id) {
    // The extra level of braces makes a JSON array holding one object, that is, one material line.
    return Json{{"materialRequirements", {{{"materialId", id}, {"materialName", "М"}, {"calculatedQuantity", 5}}}}};
  };
  struct Case {
    const char* what;
    const char* resource;
    Json record;
    // Brings the new record into use. The id goes unused where the link is made by name, as for
    // customers and dies, or where the scan finds the material itself.
    std::function<void(std::int64_t)> use;
    const char* reason;
    const char* table;  // what the removal would have taken along
  };
  const Case cases[] = {
      {"material with stock history", "Materials", material("Папір з історією"), [&](auto id) { receipt(id); },
       "бо є: історія складських операцій. Матеріал разом з його історією видаляють на складі", "stock_history"},
      {"material with a roll taken to production", "Materials", material("Папір у рулоні"),
       [&](auto id) {
         wms_.createRolls(Json::array({{{"MaterialId", id}, {"InitialQuantity", 5}}}));
         // Has no WHERE and so changes each roll in the table; only this case creates one, which
         // is why the reason says (1).
         db_->write([](Tx& tx) { tx.exec("UPDATE rolls SET status = 'У виробництві'"); });
       },
       "бо є: рулони (1)", "rolls"},
      {"material on a line of an active order", "Materials", material("Папір замовлення"),
       [&](auto id) { launch(line(id)); }, "рядки в активних замовленнях ", "calculated_orders"},
      {"material with an open purchase request", "Materials", material("Папір нижче мінімуму", 10),
       [&](auto) { procurement_.predictiveScan(); }, "відкриті заявки на закупівлю #", "purchase_requests"},
      {"customer with an order",
       "Clients",
       {{"name", "ТОВ «Гарант»"}, {"clientCode", 5}},
       [&](auto) {
         // The name differs from the customer's in letter case and outer spaces, yet the order
         // must still be found as theirs.
         launch({{"clientName", " ТОВ «гарант» "}});
       },
       "бо є: замовлення ",
       "calculated_orders"},
      {"working die an order's form uses", "WorkingDies", die("z88 Гард"),
       [&](auto) {
         // With chkNewDie false the form uses the named die, and the name matches despite its
         // lower-case letter.
         launch({{"calculatorSnapshot", {{"chkNewDie", false}, {"selectedExistingDieName", "z88 гард"}}}});
       },
       "замовлення, що його використовують: ", "calculated_orders"},
      {"working die a template's work order uses", "WorkingDies", die("z96 Шаблон"),
       [&](auto) {
         // A work order form uses other keys than a calculator snapshot for the same facts,
         // NewDieChecked and DieName, and both have to be understood.
         keepTemplate({{"NewDieChecked", false}, {"DieName", "z96 Шаблон"}});
       },
       "шаблони, що його використовують: «Шаблон етикетки»", "repeat_orders"},
      {"anilox an order's ink row names",
       "Aniloxes",
       {{"lineature", 360}, {"volume", 3.5}, {"quantity", 1}},
       [&](auto id) {
         // Here the anilox id is stored as text, while the template case below stores a number;
         // either form must count as a use.
         launch({{"calculatorSnapshot", {{"inkRows", {{{"inkId", ""}, {"aniloxId", std::to_string(id)}}}}}}});
       },
       "Анілокс 360 (3.5) не можна видалити, бо є: замовлення",
       "calculated_orders"},
      {"anilox a template screens with",
       "Aniloxes",
       {{"lineature", 120}, {"volume", 15}, {"quantity", 1}},
       [&](auto id) {
         keepTemplate({{"chkOrthotecScreen", true}, {"orthotecScreenMeshId", id}});
       },
       "шаблони",
       "repeat_orders"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::int64_t id = create(c.resource, c.record);
    c.use(id);
    // Counted after the use is in place, so a removal that dragged the dependent row along would
    // lower the number. The cases share one database, so an absolute count would depend on the
    // earlier ones.
    std::int64_t along = count(c.table);
    std::string reason = outcome([&] { reference_.remove(reference::resource(c.resource), id); });
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_TRUE(listed(c.resource, id));
    EXPECT_EQ(count(c.table), along);
  }
}

TEST_F(RemovalGuardsTest, AnAllowedRemovalTakesNothingElseAlong) {
  // A finished order's line and a closed request name the material only as history.
  std::int64_t paper = create("Materials", material("Папір давнього замовлення"));
  std::int64_t order = launch(
      {{"materialRequirements", {{{"materialId", paper}, {"materialName", "Папір"}, {"calculatedQuantity", 5}}}}});
  workflow_.setStatus(order, "Виконаний", kAdmin);
  std::int64_t scanned = create("Materials", material("Папір з отриманою заявкою", 10));
  procurement_.predictiveScan();
  // Closes each request the scan opened, so that none is left open to block the removal.
  db_->write([](Tx& tx) { tx.exec("UPDATE purchase_requests SET status = 'Отримано'"); });
  // A form that makes a new die does not use the one it still names.
  std::int64_t unused = create("WorkingDies", die("z80 Вільний"));
  launch({{"calculatorSnapshot", {{"chkNewDie", true}, {"selectedExistingDieName", "z80 Вільний"}}}});
  // Taken just before the removals, so equal counts afterwards mean that the finished order and
  // the closed request outlive the material they name.
  std::int64_t orders = count("calculated_orders"), requests = count("purchase_requests");

  const std::pair<const char*, std::int64_t> removals[] = {
      {"Materials", paper}, {"Materials", scanned}, {"WorkingDies", unused}};
  for (auto [resource, id] : removals) {
    EXPECT_EQ(outcome([&] { reference_.remove(reference::resource(resource), id); }), "removed") << id;
    EXPECT_FALSE(listed(resource, id));
  }
  EXPECT_EQ(count("calculated_orders"), orders);
  EXPECT_EQ(count("purchase_requests"), requests);
}

}  // namespace
}  // namespace korvant::reference
