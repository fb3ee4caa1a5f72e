// korvant-bench-fill: grows a database to a given number of materials,
// working dies, repeat orders, label templates, launched orders, stock
// history entries, warehouse locations and rolls, for the list benchmarks.
// Not part of the product; the server's own first start seeds the demo plant
// the same way before this adds to it.
//
//   korvant-bench-fill --data DIR [--materials N] [--dies N]
//                      [--repeat-orders N] [--templates N] [--orders N]
//                      [--history N] [--racks N] [--rolls N]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "orders/calculator_snapshot.h"
#include "orders/orders_service.h"
#include "orders/orders_store.h"
#include "orders/workflow_rules.h"
#include "reference/reference_store.h"
#include "reference/resources.h"
#include "reference/wire.h"
#include "repeats/repeats_store.h"
#include "seed/demo_seed.h"
#include "stock/booking.h"
#include "stock/stock_store.h"
#include "store/database.h"
#include "wms/wms_store.h"

namespace {

using namespace korvant;
using reference::Json;

// Indexed with n % 6, so the length and that divisor must change together.
const char* const kCategories[] = {"Самоклейка", "Фарба", "Клей", "BOPET", "BOPP", "Фольга для тиснення"};

// Everything follows from n, so the same n gives the same record on any run. For n = 45 the width
// is 0.1 + 5 * 0.01 = 0.15, the category is entry 3 (BOPET), the price 10 + 45 * 0.25 = 21.25 and
// the quantity 67.5. The number in the name keeps names distinct although widths repeat every 40
// records.
Json material(int n) {
  char name[64];
  std::snprintf(name, sizeof name, "Матеріал для навантаження %05d / %.3f", n, 0.1 + (n % 40) * 0.01);
  return {{"name", name},
          {"category", kCategories[n % 6]},
          {"subCategory", "Тест"},
          {"unit", "м.кв"},
          {"pricePerUnit", 10 + n % 97 * 0.25},
          {"minQuantity", 100},
          {"thickness", nullptr},
          {"width", 0.1 + (n % 40) * 0.01},
          {"supplierId", 1},
          {"quantity", n * 1.5},
          {"averagePrice", 9.75}};
}

Json die(int n) {
  char name[64];
  // The name spells out the same three formulas as the fields below, so change them in both
  // places. n = 100 gives "00100 z83 40x20".
  std::snprintf(name, sizeof name, "%05d z%d %dx%d", n, 64 + n % 81, 30 + n % 90, 20 + n % 100);
  return {{"name", name},
          {"z", 64 + n % 81},
          {"lengthRepeat", 30 + n % 90},
          {"heightFormat", 20 + n % 100},
          {"labelsAround", 3},
          {"labelsAcross", 2},
          {"gapRepeat", 3.1},
          {"gapFormat", 3},
          {"webWidth", 120},
          {"orderName", "Навантаження"}};
}

// The divisors 11 and 7 used with these two lists are written out at each use, in repeatRecord and
// launchedOrder. They share no factor, so a pair of customer and product comes back only after 77
// records.
const char* const kCustomers[] = {"ТОВ «Смачна полиця»",     "ПП «Медова пасіка»",    "ТОВ «Чиста оселя»",
                                  "ТОВ «Зелений лан»",       "ТОВ «Пекарня Колосок»", "ТОВ «Молочна долина»",
                                  "ТОВ «Косметика Ромашка»", "ПП «Сирна майстерня»",  "ТОВ «Напої Джерельце»",
                                  "ТОВ «Кавовий ранок»",     "ТОВ «Хрумкий сухарик»"};
const char* const kProducts[] = {"Етикетка соку",   "Етикетка води",      "Кришка йогурту", "Наліпка на пачку",
                                 "Стікер на пакет", "Контретикетка вина", "Етикетка крему"};

// A repeat order or template of a label in the demo plant's sizes, with the
// calculator form it loads (ids of the seeded materials, repeat Z 96).
repeats::RepeatOrder repeatRecord(int n, repeats::Kind kind) {
  // For n = 61 this is a 41 by 41 label, two lanes across and one colour.
  double length = 40 + n % 60, height = 30 + n % 50;
  int lanes = 1 + n % 3, colours = n % 6;
  // The form is built first and the record's own columns are then read out of it, so the list and
  // the form it loads agree. Ids are strings, empty where nothing is picked, while sizes and
  // counts are numbers. The hot foil's flag and its material id hang on the same n % 7 test, so
  // neither is set without the other.
  Json form = {{"selectedClient", kCustomers[n % 11]},
               {"orderName", std::string(kProducts[n % 7]) + " " + std::to_string(n)},
               {"quantity", 5000 + n % 20 * 2500},
               {"material1Id", std::to_string(1 + n % 3)},
               {"material2Id", ""},
               {"selectedRaportId", "33"},
               {"coldFoilId", ""},
               {"colorsCount", colours},
               {"newClichesCount", colours},
               {"foil2Id", ""},
               {"boppId", ""},
               {"bopetId", ""},
               {"lengthRepeat", length},
               {"gapRepeat", 3},
               {"heightFormat", height},
               {"gapFormat", 3},
               {"labelsAcross", lanes},
               {"chkNewDie", true},
               {"selectedExistingDieName", ""},
               {"chkOrthotecCongreve", n % 5 == 0},
               {"chkOrthotecScreen", false},
               {"orthotecScreenInkId", ""},
               {"orthotecScreenMeshId", ""},
               {"orthotecScreenCov", 20},
               {"chkOrthotecHotFoil", n % 7 == 0},
               {"orthotecHotFoilMatId", n % 7 == 0 ? "39" : ""},
               {"marginPercent", 30},
               {"windingOrientation", 1 + n % 10},
               {"coreDiameter", "76 мм"},
               {"tubePrice", 70},
               {"labelsPerRoll", 1000}};
  char number[32];
  std::snprintf(number, sizeof number, "2025-%05d", n + 1);
  char date[32];
  // Days stop at 28, so the date is valid in any month, and hours run from 8 to 16. n = 30 gives
  // 2025-07-03T11:30:00Z. Dates cycle with n while order numbers rise, so sorting by one differs
  // from sorting by the other.
  std::snprintf(date, sizeof date, "2025-%02d-%02dT%02d:%02d:00Z", 1 + n % 12, 1 + n % 28, 8 + n % 9, n % 60);
  repeats::RepeatOrder r;
  r.kind = kind;
  r.orderNumber = number;
  r.creationDate = date;
  r.clientName = form["selectedClient"];
  r.orderName = form["orderName"];
  // This text and the processes come from the orders code applied to the form, so they follow its
  // rules instead of repeating them here.
  r.formatName = orders::formatNameOf(form);
  r.quantity = form["quantity"];
  // % and * bind equally, left to right: n = 301 gives 4000 + 1 * 97 = 4097.
  r.finalPrice = 4000 + n % 300 * 97;
  r.usedMaterials = "Напівглянець Стандарт\nФарба УФ Чорна\nЛак УФ глянцевий";
  r.processes = orders::processesOf(form);
  r.manager = "Коваль Ірина Олегівна";
  r.jsonData = form.dump();
  return r;
}

// Counting starts at the rows of this kind already there, so a rerun adds only the difference and
// a smaller `wanted` adds nothing. With 40 present and 100 wanted, n runs from 40 to 99 and the
// numbers from 2025-00041 to 2025-00100.
void fillRepeats(store::Tx& tx, repeats::Kind kind, int wanted) {
  for (auto n = repeats::store::count(tx, kind); n < wanted; ++n) {
    repeats::store::insert(tx, repeatRecord(static_cast<int>(n), kind));
  }
}

// The empty last entry leaves one order in four without a manager.
const char* const kManagers[] = {"Коваль Ірина Олегівна", "Бондар Максим Ігорович", "Савчук Наталія Вікторівна", ""};
// Indexed with n % 10, so each status, the empty one included, falls on a tenth of a full cycle's
// orders.
const std::string_view kStatuses[] = {orders::status::kNew,
                                      orders::status::kApproved,
                                      orders::status::kWaitingForMaterials,
                                      orders::status::kPrintPlan,
                                      orders::status::kPrinting,
                                      orders::status::kDone,
                                      orders::status::kShipped,
                                      orders::status::kRejected,
                                      orders::status::kArchived,
                                      ""};

// A launched order a little under an hour after the one before, from the
// start of 2026, with a calculation description and three material lines on
// the seeded materials (ids 1..3 and an ink).
orders::Order launchedOrder(int n) {
  constexpr std::int64_t kStart = 1'767'225'600;  // 2026-01-01T00:00:00Z
  orders::Order o;
  // Widened before multiplying: as a 32-bit int, n * 3000 would overflow from n = 715828. A step
  // is 50 minutes, so 10512 orders fill 2026 and the next one falls at the start of 2027.
  o.orderDate = store::isoDateTime(kStart + std::int64_t{n} * 3000);
  o.clientName = kCustomers[n % 11];
  o.orderName = std::string(kProducts[n % 7]) + " " + std::to_string(n);
  o.quantity = 5000 + n % 20 * 2500;
  o.finalPrice = 4000 + n % 300 * 97.5;
  o.orderStatus = kStatuses[n % 10];
  o.manager = kManagers[n % 4];
  // This and the next two fields are skipped for some n and then stay as Order starts them, so the
  // lists also meet rows with gaps.
  if (n % 5 != 0) o.estimatedPrintMeters = 800 + n % 70 * 45;
  // The day has two digits without padding. As n is a multiple of 3 here, only 10, 13, 16, 19, 22
  // and 25 occur.
  if (n % 3 == 0) o.desiredShipDate = "2026-12-" + std::to_string(10 + n % 18);
  if (n % 4 == 0) o.printMachine = "Флексодрук ФД-330, 8 секцій";
  // The approvals depend on n alone, not on the status: order 5 is kDone without prepress
  // approval, while order 2 has all three.
  o.isPrepressApproved = n % 2 == 0;
  o.isTechApproved = n % 3 != 0;
  o.isFinApproved = n % 4 != 0;
  // Built after the name, quantity and price because it quotes them. The price loses its fraction:
  // for n = 1, 4097.5 reads 4097.
  o.orderDetailsText = "Замовлення: " + o.orderName + "\nТираж: " + std::to_string(o.quantity) +
                       " шт.\nФормат: 70x50 (Z-2), вал Z 96, 2 етикетки в ряд\nМатеріал: Напівглянець Стандарт, " +
                       std::to_string(400 + n % 90 * 11) + " м.кв\nФарби: 4 (CMYK), лак УФ глянцевий\n" +
                       "Висічка: наявний штамп\nРізка: рулони по 1000 шт., втулка 76 мм\nЦіна: " +
                       std::to_string(static_cast<int>(o.finalPrice)) + " грн";
  // The first line's quantity uses the same formula as the text above, so the two must change
  // together: n = 100 gives 510 in both. The middle line is blank, with material id 0, so readers
  // of this JSON meet an unfilled line too.
  Json lines = {{{"MaterialId", 1 + n % 3},
                 {"MaterialName", "Напівглянець Стандарт"},
                 {"CalculatedQuantity", 400 + n % 90 * 11},
                 {"Unit", "м.кв"}},
                {{"MaterialId", 0}, {"MaterialName", ""}, {"CalculatedQuantity", 0}, {"Unit", ""}},
                {{"MaterialId", 23}, {"MaterialName", "Фарба УФ Чорна"}, {"CalculatedQuantity", 0.4}, {"Unit", "кг"}}};
  o.materialsJson = lines.dump();
  return o;
}

void fillOrders(store::Tx& tx, int wanted) {
  for (auto n = orders::store::count(tx); n < wanted; ++n) {
    orders::Order o = launchedOrder(static_cast<int>(n));
    // Taken from the order's date, not fixed, since a large fill runs past the end of 2026.
    int year = std::stoi(o.orderDate.substr(0, 4));
    // Asked for order by order with that order's year, so numbering follows the year when a fill
    // crosses into the next one.
    o.orderNumber = orders::orderNumber(year, orders::store::nextSequence(tx, year));
    orders::store::insert(tx, o);
  }
}

// The reference list gives JSON records, so each material is looked up again by id in the form
// stock booking uses. An id that lookup does not find is left out.
std::vector<stock::StockedMaterial> allMaterials(store::Tx& tx) {
  std::vector<stock::StockedMaterial> all;
  for (const Json& record : reference::store::list(tx, reference::resource("Materials"))) {
    if (auto m = stock::store::material(tx, record["id"].get<std::int64_t>())) all.push_back(*m);
  }
  return all;
}

// Receipts on the materials in turn until the history holds `wanted`
// entries, every fourth entry a write-off of part of the receipt before it; each touched
// material's figures are then set to the replay of its history.
void fillHistory(store::Tx& tx, int wanted) {
  // At least one material must exist, because indexes are taken modulo their count; main fills the
  // materials before calling this.
  std::vector<stock::StockedMaterial> materials = allMaterials(tx);
  std::int64_t have = static_cast<std::int64_t>(stock::store::list(tx, std::nullopt).size());
  std::vector<std::int64_t> touched;
  for (std::int64_t n = have; n < wanted; ++n) {
    // With n = 2 a receipt goes to index 2, and the write-off at n = 3 goes to index 2 as well,
    // not 3. So when the number of materials is a multiple of four, indexes 3, 7, 11 and so on get
    // no entries from this loop.
    bool writeOff = n % 4 == 3;
    // A write-off takes from the material the receipt before it stocked.
    const stock::StockedMaterial& m = materials[static_cast<std::size_t>(writeOff ? n - 1 : n) % materials.size()];
    stock::HistoryEntry e;
    e.operationType = writeOff ? stock::operation::kWriteOff : stock::operation::kReceipt;
    // Ten minutes apart and rising with n, so a write-off is dated after its receipt. n is 64-bit
    // here, so the product needs no cast.
    e.operationDate = store::isoDateTime(1'767'225'600 + n * 600);
    e.materialId = m.id;
    e.materialName = m.name;
    // A receipt brings at least 100, so the 50 written off never exceeds it: n = 2 stocks 102 and
    // n = 3 leaves 52 of them.
    e.quantity = writeOff ? 50 : 100 + n % 50;
    e.unit = m.unit;
    e.price = writeOff ? 0 : 10 + n % 37 * 0.5;
    e.width = writeOff ? 0 : m.width;
    e.manager = "Павлюк Галина Іванівна";
    // The optional is spelled out because nullopt and a plain string have no common type for the
    // conditional.
    e.invoiceNumber = writeOff ? std::nullopt : std::optional<std::string>("ПН-" + std::to_string(n));
    e.comment = writeOff ? "Списано у виробництво" : "";
    stock::store::insert(tx, e);
    touched.push_back(m.id);
  }
  // unique drops only neighbouring duplicates, so the ids are sorted first; each material is then
  // replayed once, however many entries it got.
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  for (std::int64_t id : touched) {
    std::vector<stock::Movement> movements;
    // The replay reads the material's whole history, not just the entries added above, so the
    // balance also covers earlier runs. Booking order matters: an average price depends on what
    // was in stock when each receipt came.
    for (const stock::HistoryEntry& e : stock::store::inBookingOrder(tx, id)) {
      movements.push_back({e.operationType, e.quantity, e.price});
    }
    // Without an answer from the replay the material keeps the figures it had.
    if (auto balance = stock::replay(movements))
      stock::store::setBalance(tx, id, balance->quantity, balance->averagePrice);
  }
}

void fillRacks(store::Tx& tx, int wanted) {
  for (auto n = static_cast<int>(wms::store::racks(tx).size()); n < wanted; ++n) {
    char name[32], barcode[32];
    // Digits of n, each raised by one, except that the first part has no upper bound: n = 123
    // gives Z2-3-4.
    std::snprintf(name, sizeof name, "Z%d-%d-%d", n / 100 + 1, n / 10 % 10 + 1, n % 10 + 1);
    // Unsigned, since %X expects that and the base does not fit a 32-bit int. n = 123 gives
    // RACK-B000007B.
    std::snprintf(barcode, sizeof barcode, "RACK-%08X", 0xB0000000u + static_cast<unsigned>(n));
    wms::store::insertRack(tx, {0, name, barcode, "Навантаження"});
  }
}

// Rolls of the materials in turn, most in stock on a location.
void fillRolls(store::Tx& tx, int wanted) {
  // Runs after the materials and racks are filled: the material index needs a non-empty list, and
  // rolls can only be placed on racks that exist by now.
  std::vector<stock::StockedMaterial> materials = allMaterials(tx);
  std::vector<wms::Rack> racks = wms::store::racks(tx);
  // kInStock stands three times so that n % 5 gives it to three rolls in five.
  const std::string_view statuses[] = {wms::status::kInStock, wms::status::kInStock, wms::status::kInStock,
                                       wms::status::kInProduction, wms::status::kWrittenOff};
  for (auto n = static_cast<int>(wms::store::rolls(tx).size()); n < wanted; ++n) {
    wms::NewRoll roll;
    roll.materialId = materials[static_cast<std::size_t>(n) % materials.size()].id;
    roll.initialQuantity = 300 + n % 700;
    roll.status = statuses[n % 5];
    // Reads the status set just above. Rolls in stock are full, or at 40 percent when n is a
    // multiple of 3: n = 5 keeps all 305, n = 6 has 306 * 0.4 = 122.4. Other statuses hold zero.
    roll.currentQuantity = roll.status == wms::status::kInStock ? roll.initialQuantity * (n % 3 ? 1 : 0.4) : 0;
    // Every seventh roll stays without a location, and so do all of them when there are no racks.
    if (!racks.empty() && n % 7 != 0) roll.rackId = racks[static_cast<std::size_t>(n) % racks.size()].id;
    roll.dateAdded = store::isoDateTime(1'767'225'600 + std::int64_t{n} * 900);
    wms::store::insertRoll(tx, roll);
  }
}

// Inserts records until the table holds `wanted`.
template <class Make>
void fill(store::Tx& tx, std::string_view resourceName, int wanted, Make make) {
  const reference::Resource& r = reference::resource(resourceName);
  // Rows the demo seed or an earlier run put there count towards `wanted` and set the first n:
  // with 40 present, the first record made is make(40).
  int have = static_cast<int>(reference::store::list(tx, r).size());
  // The made JSON goes through readRecord before the insert, so `make` must give fields that the
  // resource's reader accepts.
  for (int n = have; n < wanted; ++n) reference::store::insert(tx, r, reference::readRecord(r, make(n), nullptr));
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path data;
  // Counts left at zero add nothing, since each fill loop starts at the rows already present.
  int materials = 5000, dies = 2000, repeatOrders = 0, templates = 0, launched = 0, history = 0, racks = 0, rolls = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--data")
      data = argv[i + 1];
    else if (option == "--materials")
      materials = std::stoi(argv[i + 1]);
    else if (option == "--dies")
      dies = std::stoi(argv[i + 1]);
    else if (option == "--repeat-orders")
      repeatOrders = std::stoi(argv[i + 1]);
    else if (option == "--templates")
      templates = std::stoi(argv[i + 1]);
    else if (option == "--orders")
      launched = std::stoi(argv[i + 1]);
    else if (option == "--history")
      history = std::stoi(argv[i + 1]);
    else if (option == "--racks")
      racks = std::stoi(argv[i + 1]);
    else if (option == "--rolls")
      rolls = std::stoi(argv[i + 1]);
    else {
      std::cerr << "korvant-bench-fill: unknown option " << option << "\n";
      // Status 2 means wrong usage, 1 a failure while filling.
      return 2;
    }
  }
  if (data.empty()) {
    std::cerr << "usage: korvant-bench-fill --data DIR [--materials N] [--dies N] [--repeat-orders N] [--templates N] "
                 "[--orders N] [--history N] [--racks N] [--rolls N]\n";
    return 2;
  }
  try {
    // The folder has to exist before a database file can be opened in it.
    std::filesystem::create_directories(data);
    // The file name the server uses inside its data folder.
    auto db = store::Database::open(data / "korvant.db");
    // Must come before the fills: repeat orders and launched orders carry fixed ids of seeded
    // materials, and the fills count the seeded rows as part of their totals.
    seed::seedIfEmpty(*db);
    // One transaction serves all the fills, so later ones see the rows of earlier ones. Keep
    // materials ahead of history and rolls, and racks ahead of rolls, because those read the lists
    // filled before them.
    db->write([&](store::Tx& tx) {
      fill(tx, "Materials", materials, material);
      fill(tx, "WorkingDies", dies, die);
      fillRepeats(tx, repeats::Kind::Repeat, repeatOrders);
      fillRepeats(tx, repeats::Kind::Template, templates);
      fillOrders(tx, launched);
      fillHistory(tx, history);
      fillRacks(tx, racks);
      fillRolls(tx, rolls);
    });
    // These are the totals asked for, not the rows added: a rerun that adds nothing prints the
    // same line.
    std::cout << "korvant-bench-fill: " << materials << " materials, " << dies << " working dies";
    if (repeatOrders || templates) std::cout << ", " << repeatOrders << " repeat orders, " << templates << " templates";
    if (launched) std::cout << ", " << launched << " orders";
    if (history) std::cout << ", " << history << " stock history entries";
    if (racks || rolls) std::cout << ", " << racks << " locations, " << rolls << " rolls";
    std::cout << " in " << data.string() << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "korvant-bench-fill: " << e.what() << std::endl;
    return 1;
  }
}
