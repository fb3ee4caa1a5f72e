// korvant-bench-fill: grows a database to a given number of materials,
// working dies, repeat orders, label templates and launched orders, for the
// list benchmarks.
// Not part of the product; the server's own first start seeds the demo plant
// the same way before this adds to it.
//
//   korvant-bench-fill --data DIR [--materials N] [--dies N]
//                      [--repeat-orders N] [--templates N] [--orders N]
//                      [--active-orders N [--order-lines N]] [--requests N]
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/procurement_fill.h"
#include "orders/calculator_snapshot.h"
#include "orders/orders_service.h"
#include "orders/orders_store.h"
#include "orders/workflow_rules.h"
#include "reference/reference_store.h"
#include "reference/resources.h"
#include "reference/wire.h"
#include "repeats/repeats_store.h"
#include "seed/demo_seed.h"
#include "store/database.h"

namespace {

using namespace korvant;
using reference::Json;

const char* const kCategories[] = {"Самоклейка", "Фарба", "Клей", "BOPET", "BOPP", "Фольга для тиснення"};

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

const char* const kCustomers[] = {"ТОВ «Смачна полиця»",     "ПП «Медова пасіка»",    "ТОВ «Чиста оселя»",
                                  "ТОВ «Зелений лан»",       "ТОВ «Пекарня Колосок»", "ТОВ «Молочна долина»",
                                  "ТОВ «Косметика Ромашка»", "ПП «Сирна майстерня»",  "ТОВ «Напої Джерельце»",
                                  "ТОВ «Кавовий ранок»",     "ТОВ «Хрумкий сухарик»"};
const char* const kProducts[] = {"Етикетка соку",   "Етикетка води",      "Кришка йогурту", "Наліпка на пачку",
                                 "Стікер на пакет", "Контретикетка вина", "Етикетка крему"};

// A repeat order or template of a label in the demo plant's sizes, with the
// calculator form it loads (ids of the seeded materials, repeat Z 96).
repeats::RepeatOrder repeatRecord(int n, repeats::Kind kind) {
  double length = 40 + n % 60, height = 30 + n % 50;
  int lanes = 1 + n % 3, colours = n % 6;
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
  std::snprintf(date, sizeof date, "2025-%02d-%02dT%02d:%02d:00Z", 1 + n % 12, 1 + n % 28, 8 + n % 9, n % 60);
  repeats::RepeatOrder r;
  r.kind = kind;
  r.orderNumber = number;
  r.creationDate = date;
  r.clientName = form["selectedClient"];
  r.orderName = form["orderName"];
  r.formatName = orders::formatNameOf(form);
  r.quantity = form["quantity"];
  r.finalPrice = 4000 + n % 300 * 97;
  r.usedMaterials = "Напівглянець Стандарт\nФарба УФ Чорна\nЛак УФ глянцевий";
  r.processes = orders::processesOf(form);
  r.manager = "Коваль Ірина Олегівна";
  r.jsonData = form.dump();
  return r;
}

void fillRepeats(store::Tx& tx, repeats::Kind kind, int wanted) {
  for (auto n = repeats::store::count(tx, kind); n < wanted; ++n) {
    repeats::store::insert(tx, repeatRecord(static_cast<int>(n), kind));
  }
}

const char* const kManagers[] = {"Коваль Ірина Олегівна", "Бондар Максим Ігорович", "Савчук Наталія Вікторівна", ""};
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
  o.orderDate = store::isoDateTime(kStart + std::int64_t{n} * 3000);
  o.clientName = kCustomers[n % 11];
  o.orderName = std::string(kProducts[n % 7]) + " " + std::to_string(n);
  o.quantity = 5000 + n % 20 * 2500;
  o.finalPrice = 4000 + n % 300 * 97.5;
  o.orderStatus = kStatuses[n % 10];
  o.manager = kManagers[n % 4];
  if (n % 5 != 0) o.estimatedPrintMeters = 800 + n % 70 * 45;
  if (n % 3 == 0) o.desiredShipDate = "2026-12-" + std::to_string(10 + n % 18);
  if (n % 4 == 0) o.printMachine = "Флексодрук ФД-330, 8 секцій";
  o.isPrepressApproved = n % 2 == 0;
  o.isTechApproved = n % 3 != 0;
  o.isFinApproved = n % 4 != 0;
  o.orderDetailsText = "Замовлення: " + o.orderName + "\nТираж: " + std::to_string(o.quantity) +
                       " шт.\nФормат: 70x50 (Z-2), вал Z 96, 2 етикетки в ряд\nМатеріал: Напівглянець Стандарт, " +
                       std::to_string(400 + n % 90 * 11) + " м.кв\nФарби: 4 (CMYK), лак УФ глянцевий\n" +
                       "Висічка: наявний штамп\nРізка: рулони по 1000 шт., втулка 76 мм\nЦіна: " +
                       std::to_string(static_cast<int>(o.finalPrice)) + " грн";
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
    int year = std::stoi(o.orderDate.substr(0, 4));
    o.orderNumber = orders::orderNumber(year, orders::store::nextSequence(tx, year));
    orders::store::insert(tx, o);
  }
}

// Inserts records until the table holds `wanted`.
template <class Make>
void fill(store::Tx& tx, std::string_view resourceName, int wanted, Make make) {
  const reference::Resource& r = reference::resource(resourceName);
  int have = static_cast<int>(reference::store::list(tx, r).size());
  for (int n = have; n < wanted; ++n) reference::store::insert(tx, r, reference::readRecord(r, make(n), nullptr));
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path data;
  int materials = 5000, dies = 2000, repeatOrders = 0, templates = 0, launched = 0;
  int activeOrders = 0, orderLines = 5, requests = 0;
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
    else if (option == "--active-orders")
      activeOrders = std::stoi(argv[i + 1]);
    else if (option == "--order-lines")
      orderLines = std::stoi(argv[i + 1]);
    else if (option == "--requests")
      requests = std::stoi(argv[i + 1]);
    else {
      std::cerr << "korvant-bench-fill: unknown option " << option << "\n";
      return 2;
    }
  }
  if (data.empty()) {
    std::cerr << "usage: korvant-bench-fill --data DIR [--materials N] [--dies N] [--repeat-orders N] [--templates N] "
                 "[--orders N] [--active-orders N [--order-lines N]] [--requests N]\n";
    return 2;
  }
  try {
    std::filesystem::create_directories(data);
    // The file name the server uses inside its data folder.
    auto db = store::Database::open(data / "korvant.db");
    seed::seedIfEmpty(*db);
    db->write([&](store::Tx& tx) {
      fill(tx, "Materials", materials, material);
      fill(tx, "WorkingDies", dies, die);
      fillRepeats(tx, repeats::Kind::Repeat, repeatOrders);
      fillRepeats(tx, repeats::Kind::Template, templates);
      fillOrders(tx, launched);
      bench::fillActiveOrders(tx, activeOrders, orderLines);
      bench::fillRequests(tx, requests);
    });
    std::cout << "korvant-bench-fill: " << materials << " materials, " << dies << " working dies";
    if (repeatOrders || templates) std::cout << ", " << repeatOrders << " repeat orders, " << templates << " templates";
    if (launched) std::cout << ", " << launched << " orders";
    if (activeOrders) std::cout << ", " << activeOrders << " active orders of " << orderLines << " lines";
    if (requests) std::cout << ", " << requests << " purchase requests";
    std::cout << " in " << data.string() << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "korvant-bench-fill: " << e.what() << std::endl;
    return 1;
  }
}
