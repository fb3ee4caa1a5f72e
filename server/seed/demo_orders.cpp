/*
 * Turns a fixed table of eleven orders into register rows, one pass per order in table order. Each
 * pass numbers the order, builds its details text and material lines, stores it, and only then
 * adds what needs the new id: the mockup and, for the order waiting for materials, its purchase
 * requests. Materials are found by exact name, so their rows must be stored before this runs.
 * Nothing here checks for an earlier run; the caller decides whether to seed.
 */
#include "seed/demo_orders.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "http/body_fields.h"
#include "orders/orders_service.h"
#include "orders/orders_store.h"
#include "orders/workflow_rules.h"
#include "procurement/procurement_service.h"
#include "procurement/procurement_store.h"
#include "seed/mockup_png.h"

namespace korvant::seed {

namespace {

using http::Json;
using korvant::store::Tx;
namespace status = orders::status;

// The quantity is in the unit of the material's own row, such as square metres for webs and foils
// and kilograms for inks. Nothing converts it.
struct Line {
  // Compared with materials.name as a whole, so a slit roll needs its width suffix with three
  // decimals, as in " / 0.330". A misspelt name raises no error: the line is stored with id 0 and
  // an empty name, while the details text still prints what stands here.
  const char* material;
  double quantity;
};

// Rows are filled by position. Those that stop after the mockup take the defaults below; a row
// that names a press has to spell out both approvals first.
struct DemoOrder {
  const char* date;  // creation time, UTC
  const char* client;
  const char* job;
  int quantity;
  double price;
  std::string_view status;  // empty: launched elsewhere without one
  const char* manager;
  // Without a value the order gets no estimate, and its details text has no line for the printing
  // metres.
  std::optional<double> printMeters;
  // Tested by its first character, so it must point to a string and never be null. The same holds
  // for press.
  const char* shipDate;  // "" for none
  std::vector<Line> lines;
  std::optional<LabelArt> mockup;
  bool techApproved = false;
  bool finApproved = false;
  const char* press = "";
};

// Orders keep their manager as text, not as an id, so these must be spelled as in the seeded
// employees.
const char* const kKoval = "Коваль Ірина Олегівна";
const char* const kBondar = "Бондар Максим Ігорович";
const char* const kSavchuk = "Савчук Наталія Вікторівна";

// In the order they were launched; first-come reservations follow it.
std::vector<DemoOrder> demoOrders() {
  // The same text as machineName in the seeded machine profile. Orders store the press by name, so
  // a change here has to be made there too.
  const char* press = "Флексодрук ФД-330, 8 секцій";
  return {
      {"2026-11-03T08:20:00Z",
       "ТОВ «Смачна полиця»",
       "Етикетка соку яблучного 1 л",
       20000,
       18450,
       status::kDone,
       kKoval,
       2860,
       "2026-11-14",
       {{"Напівглянець Стандарт / 0.330", 1010}, {"Фарба УФ Жовта", 0.9}, {"Фарба УФ Чорна", 0.4}},
       LabelArt{0xFFF8E7, 0x3E8E41, 0xE53935},
       true,
       true,
       press},
      {"2026-11-05T09:05:00Z",
       "ПП «Медова пасіка»",
       "Кришка банки меду 58 мм",
       30000,
       12900,
       status::kShipped,
       kBondar,
       1940,
       "2026-11-18",
       {{"Термо-папір ЕКО / 0.220", 620}},
       LabelArt{0xFFF3C4, 0xF2A900, 0x8D5A00, true},
       true,
       true,
       press},
      {"2026-11-06T13:40:00Z",
       "ТОВ «Чиста оселя»",
       "Етикетка засобу для скла 500 мл",
       15000,
       16300,
       status::kArchived,
       kSavchuk,
       2350,
       "",
       {{"Плівка ПП прозора на паперовій підкладці / 0.330", 780}},
       std::nullopt,
       true,
       true},
      {"2026-11-10T10:15:00Z",
       "ТОВ «Зелений лан»",
       "Наліпка на ящик овочів",
       50000,
       9800,
       status::kRejected,
       kKoval,
       std::nullopt,
       "2026-11-28",
       {{"Напівглянець ВО / 0.330", 900}},
       std::nullopt,
       false,
       false},
      {"2026-11-24T07:55:00Z",
       "ТОВ «Пекарня Колосок»",
       "Етикетка хліба «Житній»",
       40000,
       21400,
       status::kPrinting,
       kBondar,
       3650,
       "2026-12-19",
       {{"Напівглянець Стандарт / 0.330", 880},
        {"Фарба УФ Блакитна", 1.1},
        {"Фарба УФ Пурпурова", 0.8},
        {"Фарба УФ Чорна", 0.6}},
       LabelArt{0xFAF0DC, 0xA0522D, 0xF4C430},
       true,
       true,
       press},
      {"2026-11-27T12:30:00Z",
       "ТОВ «Молочна долина»",
       "Кришка йогурту 95 мм",
       60000,
       27650,
       status::kPrintPlan,
       kSavchuk,
       4100,
       "2026-12-22",
       {{"РЕ білий 85", 1350}, {"Фарба УФ Блакитна", 1.4}, {"Лак УФ матовий", 2.2}},
       LabelArt{0xFFFFFF, 0x1E88E5, 0x90CAF9, true},
       true,
       true,
       press},
      {"2026-12-02T09:10:00Z",
       "ТОВ «Косметика Ромашка»",
       "Етикетка крему для рук 75 мл",
       12000,
       19850,
       status::kApproved,
       kKoval,
       1720,
       "2026-12-23",
       {{"РР металізована срібна", 500}, {"Фарба УФ Біла непрозора", 1.6}, {"Фольга золото глянцеве", 420}},
       LabelArt{0xF3E5F5, 0x8E24AA, 0xFFD54F},
       true,
       true},
      {"2026-12-04T14:45:00Z",
       "ПП «Сирна майстерня»",
       "Етикетка сиру «Витриманий»",
       8000,
       14200,
       status::kWaitingForMaterials,
       kBondar,
       1180,
       "2026-12-28",
       {{"Дизайнерський папір Верже", 320}, {"Праймер для плівок", 1.5}, {"Фарба УФ Чорна", 0.3}},
       LabelArt{0xFDF6E3, 0x6D4C41, 0xC62828},
       true,
       false},
      {"2026-12-09T08:00:00Z",
       "ТОВ «Напої Джерельце»",
       "Етикетка води 0,5 л",
       100000,
       31200,
       status::kNew,
       kSavchuk,
       std::nullopt,
       "2027-01-12",
       {{"Clear on Clear ПП 50 / 0.330", 360}, {"Фарба УФ Блакитна", 0.7}},
       std::nullopt},
      {"2026-12-10T11:25:00Z",
       "ТОВ «Кавовий ранок»",
       "Стікер на пакет кави 250 г",
       25000,
       11750,
       "",
       "",
       std::nullopt,
       "",
       {{"Напівглянець Стандарт / 0.160", 410}, {"Фарба УФ Чорна", 0.5}},
       std::nullopt},
      {"2026-12-14T15:50:00Z",
       "ТОВ «Хрумкий сухарик»",
       "Наліпка на пачку сухариків",
       45000,
       17300,
       status::kNew,
       kKoval,
       2480,
       "2027-01-08",
       {{"РР металізована срібна", 600}, {"Фарба УФ Червона", 0}, {"Фарба УФ Пурпурова", 1.2}},
       LabelArt{0xFFEBEE, 0xD32F2F, 0xFFC107},
       false,
       false},
  };
}

struct Material {
  std::int64_t id;
  std::string name;
  std::string unit;
};

// Answers nothing when no row has the name, and callers must test for that. The query sets no
// order, so if two rows shared a name either could be taken.
std::optional<Material> materialNamed(Tx& tx, const char* name) {
  korvant::store::Query q = tx.query("SELECT id, name, unit FROM materials WHERE name = ?1", std::string_view(name));
  if (!q.next()) return std::nullopt;
  return Material{q.int64(0), q.text(1), q.text(2)};
}

// A line names a seeded material; one that is not there stands for an ink row
// with no ink chosen (id 0), as the calculator sends it.
std::string materialLines(Tx& tx, const std::vector<Line>& lines) {
  Json out = Json::array();
  for (const Line& line : lines) {
    // Name and unit come from the stored row, so they agree with the id. If the last order's red
    // ink has no row, its line becomes id 0, an empty name and unit, and quantity 0.
    auto material = materialNamed(tx, line.material);
    out.push_back({{"MaterialId", material ? material->id : 0},
                   {"MaterialName", material ? material->name : std::string()},
                   {"CalculatedQuantity", http::wireNumber(line.quantity)},
                   {"Unit", material ? material->unit : std::string()}});
  }
  return out.dump();
}

// Rounds to a whole number and spaces the thousands. Values must not be negative: the minus sign
// would be counted as a digit, and -100 would come out as "- 100".
std::string grouped(double value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.0f", value);
  std::string text = digits, out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A space goes in when the digits left, this one included, divide by three. 18450 has five
    // digits, so at i = 2 three are left and the result is "18 450". The test i > 0 keeps 100000
    // from starting with a space.
    if (i > 0 && (text.size() - i) % 3 == 0) out += ' ';
    out += text[i];
  }
  return out;
}

std::string detailsOf(const DemoOrder& o) {
  std::string text = "Замовлення: " + std::string(o.job) + "\nТираж: " + grouped(o.quantity) + " шт.\n";
  if (o.printMeters) text += "Метраж друку: " + grouped(*o.printMeters) + " пог.м\n";
  text += "Матеріали:\n";
  for (const Line& line : o.lines) {
    // A line with quantity 0 is left out of this text but stays in the stored material lines.
    if (line.quantity > 0)
      text += "  " + std::string(line.material) + " — " + http::wireNumber(line.quantity).dump() + "\n";
  }
  text += "Ціна для клієнта: " + grouped(o.price) + " грн";
  return text;
}

// What the waiting order is short of: everything it needs of a material no
// earlier order holds (the demo keeps those materials to that order alone).
void requestShortfalls(Tx& tx, const orders::Order& order, const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    auto material = materialNamed(tx, line.material);
    if (!material) continue;
    auto stock = orders::store::materialStock(tx, material->id);
    // A stock equal to the need is enough and makes no request. The stock is compared in full,
    // without subtracting what other orders reserve.
    if (!stock || stock->quantity >= line.quantity) continue;
    procurement::PurchaseRequest request =
        procurement::shortfallOf({.order = {order.id, order.orderNumber, order.clientName, order.orderName},
                                  .materialId = material->id,
                                  .materialName = material->name,
                                  .unit = material->unit,
                                  .need = line.quantity,
                                  .free = stock->quantity});
    // The request takes the order's date, so the demo reads the same whenever it is seeded.
    request.createdAt = order.orderDate;
    procurement::store::insert(tx, request);
  }
}

}  // namespace

void addOrdersDemo(Tx& tx) {
  for (const DemoOrder& d : demoOrders()) {
    orders::Order order;
    order.orderDate = d.date;
    // The first four characters of the date are the year, here 2026, which is used both in the
    // number and to pick the sequence.
    order.orderNumber = orders::orderNumber(std::stoi(std::string(d.date, 4)),
                                            orders::store::nextSequence(tx, std::stoi(std::string(d.date, 4))));
    order.clientName = d.client;
    order.orderName = d.job;
    order.quantity = d.quantity;
    order.finalPrice = d.price;
    order.orderStatus = d.status;
    order.orderDetailsText = detailsOf(d);
    order.manager = d.manager;
    if (*d.shipDate) order.desiredShipDate = d.shipDate;
    order.estimatedPrintMeters = d.printMeters;
    if (*d.press) order.printMachine = d.press;
    // There is no separate flag for this approval in the table: an order with a mockup counts as
    // approved by prepress, one without does not.
    order.isPrepressApproved = d.mockup.has_value();
    order.isTechApproved = d.techApproved;
    order.isFinApproved = d.finApproved;
    order.materialsJson = materialLines(tx, d.lines);
    // The id must be set on the order before the next two steps: the mockup is stored under it,
    // and the purchase requests copy it.
    order.id = orders::store::insert(tx, order);
    if (d.mockup) orders::store::setMockup(tx, order.id, labelMockupDataUrl(*d.mockup));
    if (d.status == status::kWaitingForMaterials) requestShortfalls(tx, order, d.lines);
  }
}

}  // namespace korvant::seed
