/*
 * Fills an empty database with linked demo records inside one write transaction. Tables of
 * constants become JSON records stored through add, and the ids it answers link managers to
 * customers, as supplier ids link suppliers to materials. Other links go by name: orders look up
 * their materials and repeat the names of customers, managers and the press as text. The order of
 * the calls in seedIfEmpty and the spelling of names therefore both matter. A database that
 * already holds suppliers or reference records is left as it is.
 */
#include "seed/demo_seed.h"

#include <sodium.h>

#include <cmath>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "reference/reference_store.h"
#include "reference/resources.h"
#include "reference/wire.h"
#include "seed/base64.h"
#include "seed/demo_drawings.h"
#include "seed/demo_manager.h"
#include "seed/demo_orders.h"
#include "seed/demo_procurement.h"
#include "seed/demo_stock.h"
#include "seed/demo_wms.h"
#include "text/numbers.h"

namespace korvant::seed {

namespace {

using korvant::store::Tx;
using reference::Json;
using reference::resource;

// Goes through the same reading as a request body, so demo records obey
// the same rules as the ones users create.
std::int64_t add(Tx& tx, std::string_view resourceName, const Json& record) {
  const reference::Resource& r = resource(resourceName);
  return reference::store::insert(tx, r, reference::readRecord(r, record, nullptr));
}

// Keeps three decimals, so 0.22 becomes "0.220". The result is part of a material's name, and the
// demo orders look materials up by that full name; another format here would leave their lines
// without a material.
std::string widthText(double metres) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", metres);
  return text;
}

// Suppliers in insertion order; ids 1..4 in a fresh database.
const char* const kSuppliers[] = {"ТОВ «Рулон-Сервіс»", "ТОВ «Кольорова лінія»", "ПП «Плівка-Центр»",
                                  "ТОВ «Блискуча стрічка»"};

// One row can make several materials: the full-width roll and one more for each width in variants.
// The markers for missing values differ by field, because 0 is a possible stock but not a possible
// width or thickness.
struct Stock {
  const char* name;
  const char* category;
  const char* subCategory;
  const char* unit;
  double price;
  double minQuantity;
  double thickness;  // kg/m², 0 when it does not apply
  double width;      // roll width in metres, 0 when it does not apply
  int supplier;      // index into kSuppliers + 1, 0 when none
  double quantity;   // < 0 when never received
  double averagePrice;
  std::vector<double> variants = {};  // widths stocked as separate materials "{name} / 0.330"
};

// Self-adhesive prices are per m², inks, adhesives and films per kg, foils per m²;
// films carry their mass per area in kilograms per m².
std::vector<Stock> stocks() {
  // These names are keys for the demo orders, which find materials by exact text. Renaming one
  // here means renaming it there as well.
  return {
      {"Напівглянець Стандарт",
       "Самоклейка",
       "Напівглянець",
       "м.кв",
       14.80,
       2000,
       0,
       1.000,
       1,
       8600,
       14.35,
       {0.160, 0.220, 0.330}},
      {"Напівглянець ВО",
       "Самоклейка",
       "Власного Виробництва Напівглянець - ВО",
       "м.кв",
       12.90,
       1500,
       0,
       1.000,
       1,
       5200,
       12.60,
       {0.330}},
      {"Термо-папір ЕКО", "Самоклейка", "Термо-папір", "м.кв", 11.60, 3000, 0, 1.000, 1, 12400, 11.20, {0.110, 0.220}},
      {"Дизайнерський папір Верже", "Самоклейка", "Дизайнерський папір", "м.кв", 38.50, 200, 0, 0.500, 1, -1, 0, {}},
      {"Плівка ПП прозора на паперовій підкладці",
       "Самоклейка",
       "Плівка ПРОЗОРА на бум підкладці",
       "м.кв",
       24.90,
       800,
       0,
       1.000,
       1,
       2300,
       24.10,
       {0.330}},
      {"Clear on Clear ПП 50",
       "Самоклейка",
       "Clear on Clear Плівка ПРОЗОРА",
       "м.кв",
       31.20,
       500,
       0,
       1.000,
       1,
       1100,
       30.75,
       {0.220, 0.330}},
      {"РЕ білий 85", "Самоклейка", "РЕ БІЛИЙ", "м.кв", 27.40, 600, 0, 1.000, 1, 1900, 26.90, {}},
      {"РЕ прозорий 85",
       "Самоклейка",
       "РЕ плівка ПРОЗОРА на бум підкладці",
       "м.кв",
       28.10,
       400,
       0,
       1.000,
       1,
       700,
       27.80,
       {}},
      {"РР металізована срібна",
       "Самоклейка",
       "РР Плівка МЕТАЛІЗОВАНА",
       "м.кв",
       35.60,
       300,
       0,
       1.000,
       1,
       950,
       35.10,
       {0.330}},
      {"Фарба УФ Блакитна", "Фарба", "Фарба УФ", "кг", 1180, 5, 0, 0, 2, 18.5, 1150},
      {"Фарба УФ Пурпурова", "Фарба", "Фарба УФ", "кг", 1210, 5, 0, 0, 2, 14.0, 1185},
      {"Фарба УФ Жовта", "Фарба", "Фарба УФ", "кг", 1160, 5, 0, 0, 2, 16.2, 1140},
      {"Фарба УФ Чорна", "Фарба", "Фарба УФ", "кг", 1090, 5, 0, 0, 2, 22.8, 1075},
      {"Фарба УФ Біла непрозора", "Фарба", "Фарба УФ", "кг", 1250, 8, 0, 0, 2, 9.5, 1230},
      {"Фарба Водна Чорна", "Фарба", "Фарба Водна", "кг", 420, 10, 0, 0, 2, 31.0, 410},
      {"Лак УФ глянцевий", "Фарба", "Лак УФ", "кг", 690, 10, 0, 0, 2, 40.0, 675},
      {"Лак УФ матовий", "Фарба", "Лак УФ", "кг", 760, 5, 0, 0, 2, 12.5, 748},
      {"Праймер для плівок", "Фарба", "Праймер", "кг", 540, 3, 0, 0, 2, -1, 0},
      {"Клей постійний акриловий", "Клей", "Клей постійний", "кг", 185, 20, 0, 0, 2, 64.0, 181},
      {"Клей знімний каучуковий", "Клей", "Клей знімний", "кг", 240, 10, 0, 0, 2, 18.0, 236},
      {"BOPET прозорий 12 мкм", "BOPET", "Прозорий", "кг", 135, 50, 0.017, 1.000, 3, 210.0, 131, {0.330}},
      {"BOPET металізований 12 мкм", "BOPET", "Металізований", "кг", 165, 30, 0.017, 1.000, 3, 95.0, 162},
      {"BOPP прозорий 20 мкм", "BOPP", "Прозорий", "кг", 118, 50, 0.018, 1.000, 3, 340.0, 115, {0.220, 0.330}},
      {"BOPP білий 30 мкм", "BOPP", "Білий", "кг", 126, 40, 0.020, 1.000, 3, 120.0, 124},
      {"BOPP металізований 20 мкм", "BOPP", "Металізований", "кг", 142, 30, 0.018, 1.000, 3, 75.0, 140},
      {"Фольга золото глянцеве", "Фольга для тиснення", "Золото", "м.кв", 9.80, 500, 0, 0.120, 4, 2400, 9.55},
      {"Фольга срібло матове", "Фольга для тиснення", "Срібло", "м.кв", 9.40, 500, 0, 0.120, 4, 1800, 9.20},
      {"Фольга холодна срібна", "Фольга для тиснення", "Срібло", "м.кв", 8.70, 400, 0, 0.160, 4, 1200, 8.55},
      {"Фольга голографічна «Краплі»", "Фольга для тиснення", "Голографія", "м.кв", 16.50, 100, 0, 0.120, 4, -1, 0},
      {"Фольга кольорова червона", "Фольга для тиснення", "Кольорова", "м.кв", 10.20, 200, 0, 0.120, 4, 600, 10.05},
  };
}

// Turns the 0 that marks a thickness or width as not applying into null. Quantity does not go
// through here, since a stock of 0 has to stay 0 and only a negative one means never received.
Json orNull(double value) { return value > 0 ? Json(value) : Json(nullptr); }

// suppliers must hold the ids in the order of kSuppliers, because a row names its supplier by
// position counted from 1. Position 2 reads suppliers[1], and 0 stores no supplier.
void addMaterials(Tx& tx, const std::vector<std::int64_t>& suppliers) {
  for (const Stock& s : stocks()) {
    Json record = {
        {"name", s.name},
        {"category", s.category},
        {"subCategory", s.subCategory},
        {"unit", s.unit},
        {"pricePerUnit", s.price},
        {"minQuantity", s.minQuantity},
        {"thickness", orNull(s.thickness)},
        {"width", orNull(s.width)},
        {"supplierId", s.supplier ? Json(suppliers[s.supplier - 1]) : Json(nullptr)},
        {"quantity", s.quantity >= 0 ? Json(s.quantity) : Json(nullptr)},
        {"averagePrice", s.quantity >= 0 ? Json(s.averagePrice) : Json(nullptr)},
    };
    add(tx, "Materials", record);
    // Narrow rolls cost a little more per m² than the jumbo roll they are slit from.
    for (std::size_t i = 0; i < s.variants.size(); ++i) {
      // Starts from a copy of the full-width record, so category, unit, supplier, thickness and
      // average price carry over unchanged and only the fields set below differ.
      Json variant = record;
      double width = s.variants[i];
      variant["name"] = std::string(s.name) + " / " + widthText(width);
      variant["width"] = width;
      // For example 14.80 * 1.04 = 15.392, stored as 15.39.
      variant["pricePerUnit"] = text::rounded(s.price * 1.04, 2);
      variant["minQuantity"] = std::round(s.minQuantity / 4);
      // The stock is a third of the full roll's, scaled by width in metres: 8600 * 0.330 / 3 gives
      // 946. It is extra stock; the full-width row keeps its 8600. A roll never received has
      // variants never received.
      variant["quantity"] = s.quantity >= 0 ? Json(std::round(s.quantity * width / 3)) : Json(nullptr);
      add(tx, "Materials", variant);
    }
  }
}

void addAniloxes(Tx& tx) {
  struct Roll {
    int lineature;
    double volume;
    int quantity;
    const char* comment;
  };
  const Roll rolls[] = {
      {80, 18.0, 1, "Комірка 1, біла фарба та лак"},
      {120, 12.0, 2, "Комірка 2, лак"},
      {160, 8.0, 2, "Комірка 3, плашки"},
      {200, 6.0, 3, "Комірка 4"},
      {260, 4.5, 3, "Комірка 5"},
      {300, 4.0, 2, "Комірка 6, растр"},
      {360, 3.5, 2, "Комірка 7, растр"},
      {440, 3.0, 1, "Комірка 8, дрібний растр"},
  };
  for (const Roll& r : rolls) {
    add(tx, "Aniloxes",
        {{"lineature", r.lineature}, {"volume", r.volume}, {"quantity", r.quantity}, {"comment", r.comment}});
  }
}

// Every tooth count of the plant's gear range, with a 1/8-inch (3.175 mm)
// tooth pitch. Computed in thousandths so 88 teeth give exactly 279.4.
void addRaports(Tx& tx) {
  // Both ends are included, which makes 81 repeats, from 203.2 mm at 64 teeth to 457.2 mm at 144.
  // The product is an int and only the division is floating point. The dies below use tooth counts
  // inside this range.
  for (int z = 64; z <= 144; ++z) {
    add(tx, "Raports", {{"z", z}, {"repeatLength", z * 3175 / 1000.0}});
  }
}

// Lengths, gaps and web width are in millimetres. The number is 0 for a die that is only
// calculated.
struct Die {
  int number;
  int z;
  double length, height;
  int around, across;
  double gapRepeat, gapFormat, webWidth;
  const char* orderName;
};

// Shared by both kinds of die. The number is not a field of the record; it survives only as part
// of the name the caller builds.
Json dieRecord(const Die& d, const std::string& name) {
  return {{"name", name},
          {"z", d.z},
          {"lengthRepeat", d.length},
          {"heightFormat", d.height},
          {"labelsAround", d.around},
          {"labelsAcross", d.across},
          {"gapRepeat", d.gapRepeat},
          {"gapFormat", d.gapFormat},
          {"webWidth", d.webWidth},
          {"orderName", d.orderName}};
}

// Gaps and web widths are typed in, not computed, so a change of teeth, size or label count needs
// them worked out again. For die 241, 77 teeth give 244.475 mm; divided by 5 that is 48.895, less
// 46 leaves a gap of 2.9. For die 248, two lanes of 70 with a gap of 3 make 143, plus 15 is 158,
// and the web is 160.
void addDies(Tx& tx) {
  // Layouts follow the plant's rule: the repeat divided into labels around
  // leaves a gap of 2..15 mm; the web is the lanes plus 15 mm, to 5 mm.
  const Die working[] = {
      {241, 77, 46, 80, 5, 1, 2.9, 3, 95, "Смачна полиця"},
      {248, 130, 100, 70, 4, 2, 3.19, 3, 160, ""},
      {255, 96, 58, 40, 5, 3, 2.96, 3, 140, "Медова пасіка"},
      {262, 92, 70, 50, 4, 2, 3.03, 3, 120, ""},
      {269, 88, 90, 60, 3, 2, 3.13, 3, 140, "Чиста оселя"},
      {276, 136, 40, 30, 10, 4, 3.18, 3, 145, ""},
      {283, 116, 120, 80, 3, 1, 2.77, 3, 95, "Зелений лан"},
      {290, 104, 80, 100, 4, 1, 2.55, 3, 115, ""},
      {297, 120, 35, 25, 10, 5, 3.1, 3, 150, "Пекарня «Колосок»"},
      {304, 80, 60, 60, 4, 3, 3.5, 3, 200, ""},
      {311, 123, 75, 45, 5, 3, 3.11, 3, 155, "Молочна долина"},
      {318, 71, 110, 55, 2, 2, 2.71, 3, 130, ""},
      {325, 100, 50, 50, 6, 4, 2.92, 3, 225, ""},
      {332, 123, 95, 70, 4, 2, 2.63, 3, 160, "Сирна майстерня"},
      {339, 64, 65, 35, 3, 4, 2.73, 3, 165, ""},
      {346, 97, 150, 100, 2, 1, 3.99, 3, 115, "Кавовий ранок"},
      {353, 136, 45, 95, 9, 2, 2.98, 3, 210, ""},
      {360, 111, 85, 120, 4, 1, 3.11, 3, 135, "Косметика «Ромашка»"},
      {367, 104, 30, 20, 10, 6, 3.02, 3, 150, ""},
      {374, 121, 125, 75, 3, 2, 3.06, 3, 170, ""},
      {381, 128, 55, 85, 7, 2, 3.06, 3, 190, "Хрумкий сухарик"},
      {388, 130, 100, 100, 4, 2, 3.19, 3, 220, ""},
      {395, 71, 72, 52, 3, 3, 3.14, 3, 175, "Джерельце"},
      {402, 128, 42, 28, 9, 5, 3.16, 3, 165, ""},
  };
  // The three forms a stored drawing takes: a data URL (what the client
  // writes), bare base64 of a PDF and bare base64 of a PNG.
  std::string pdf = base64(demoPdf()), png = base64(demoPng());
  // Picks the drawing by die number, so renumbering a die in the table above means changing its
  // case here. Dies without a case get an empty string, which stands for no drawing. The encoded
  // texts are captured by reference and made once for all dies.
  auto drawingOf = [&](int number) -> std::string {
    switch (number) {
      case 241:
      case 388:
        return "data:application/pdf;base64," + pdf;
      case 283:
        return pdf;
      case 304:
        return png;
      case 360:
        return "data:image/png;base64," + png;
      default:
        return {};
    }
  };
  for (const Die& d : working) {
    char number[8];
    // Pads 241 to "00241", so names sort by number as text for numbers of up to five digits. The
    // buffer has room for seven digits and the terminator.
    std::snprintf(number, sizeof number, "%05d", d.number);
    std::string name = std::string(number) + " z" + std::to_string(d.z) + " " + text::plainNumber(d.length) + "x" +
                       text::plainNumber(d.height);
    std::int64_t id = add(tx, "WorkingDies", dieRecord(d, name));
    // The drawing is not part of the record. It is saved in a second step because it needs the id
    // that the insert has just answered.
    if (std::string drawing = drawingOf(d.number); !drawing.empty()) reference::store::saveDrawing(tx, id, drawing);
  }

  // Computed for enquiries and not made yet; named as the die calculator names them.
  const Die calculated[] = {
      {0, 88, 46, 80, 5, 1, 9.88, 3, 95, "Смачна полиця"},
      {0, 72, 54, 38, 4, 3, 3.15, 3, 135, "Медова пасіка"},
      {0, 104, 78, 58, 4, 2, 4.55, 3, 135, ""},
      {0, 120, 120, 90, 3, 1, 7, 3, 105, "Сирна майстерня"},
  };
  // These names start at the teeth, as there is no number yet. The order name follows after a
  // space when there is one, and is left out with its space when empty.
  for (const Die& d : calculated) {
    std::string name =
        "z" + std::to_string(d.z) + " " + text::plainNumber(d.length) + "x" + text::plainNumber(d.height);
    if (*d.orderName) name += std::string(" ") + d.orderName;
    add(tx, "CalculatedDies", dieRecord(d, name));
  }
}

// The demo orders that have a press repeat this machineName as text, so the two must stay the
// same.
void addMachineProfile(Tx& tx) {
  add(tx, "MachineProfiles",
      {
          {"machineName", "Флексодрук ФД-330, 8 секцій"},
          {"maxColors", 8},
          {"printSpeedMMin", 60},
          {"baseSetupTimeMin", 30},
          {"setupTimePerColorMin", 10},
          {"setupMetersPerColor", 50},
          {"rollChangeMeters", 50},
          {"clichePriceCm2", 0.74},
          {"electricityPriceKwh", 8.5},
          {"euroRate", 42.5},
          {"idlePowerKw", 20},
          {"lampPowerKw", 7},
          {"slitterPowerKw", 5},
          {"orthotecPowerKw", 15},
      });
}

// Answers the ids of the managers, in order, for the customers.
std::vector<std::int64_t> addEmployees(Tx& tx) {
  struct Person {
    const char* name;
    const char* position;
    const char* phone;
    const char* email;
    double rate;
  };
  const Person people[] = {
      {"Мельничук Андрій Степанович", "Директор", "+380 67 100 0001", "a.melnychuk@korvant.example", 420},
      {"Коваль Ірина Олегівна", "Менеджер", "+380 67 100 0002", "i.koval@korvant.example", 260},
      {"Бондар Максим Ігорович", "Менеджер", "+380 67 100 0003", "m.bondar@korvant.example", 260},
      {"Савчук Наталія Вікторівна", "Менеджер", "+380 67 100 0004", "n.savchuk@korvant.example", 250},
      {"Лисенко Оксана Миколаївна", "Технолог", "+380 67 100 0005", "o.lysenko@korvant.example", 300},
      {"Гнатюк Василь Петрович", "Друкар", "+380 67 100 0006", "", 240},
      {"Ткачук Роман Олександрович", "Друкар", "+380 67 100 0007", "", 235},
      {"Дячук Артем Юрійович", "Помічник друкаря", "+380 67 100 0008", "", 170},
      {"Павлюк Галина Іванівна", "Комірник", "+380 67 100 0009", "h.pavliuk@korvant.example", 180},
      {"Кравчук Денис Богданович", "Різчик", "+380 67 100 0010", "", 190},
  };
  std::vector<std::int64_t> managers;
  for (const Person& p : people) {
    std::int64_t id = add(
        tx, "Employees",
        {{"name", p.name}, {"position", p.position}, {"phone", p.phone}, {"email", p.email}, {"hourlyRate", p.rate}});
    // The position is compared as text. Three people match, so the answer holds three ids, and
    // another wording of the position would drop that person from it.
    if (std::string_view(p.position) == "Менеджер") managers.push_back(id);
  }
  return managers;
}

// managers has to hold at least as many ids as the highest manager number in the table, which is
// 3; the index is not checked.
void addClients(Tx& tx, const std::vector<std::int64_t>& managers) {
  struct Customer {
    int code;
    const char* name;
    const char* contact;
    const char* phone;
    const char* email;
    const char* address;
    int manager;
  };
  // manager: index into `managers` + 1; 0 for a customer nobody manages yet.
  const Customer customers[] = {
      {101, "ТОВ «Смачна полиця»", "Романенко Світлана", "+380 44 200 1101", "zakupivli@smachna-polytsia.example",
       "м. Київ, вул. Садова, 12", 1},
      {102, "ПП «Медова пасіка»", "Олійник Петро", "+380 50 200 1102", "med@pasika.example",
       "Житомирська обл., с. Липове, вул. Лісова, 3", 2},
      {103, "ТОВ «Чиста оселя»", "Захарченко Юлія", "+380 44 200 1103", "order@chysta-oselia.example",
       "м. Київ, просп. Промисловий, 48", 1},
      {104, "ТОВ «Зелений лан»", "Марченко Олег", "+380 57 200 1104", "", "м. Харків, вул. Польова, 7", 3},
      {105, "ТОВ «Пекарня Колосок»", "Ярошенко Марина", "+380 32 200 1105", "kolosok@bakery.example",
       "м. Львів, вул. Хлібна, 21", 2},
      {106, "ТОВ «Молочна долина»", "Тимченко Віктор", "+380 46 200 1106", "supply@molochna-dolyna.example",
       "м. Чернігів, вул. Заводська, 5", 3},
      {107, "ТОВ «Косметика Ромашка»", "Приходько Алла", "+380 48 200 1107", "alla@romashka.example",
       "м. Одеса, вул. Морська, 90", 1},
      {108, "ПП «Сирна майстерня»", "Гайдай Остап", "+380 35 200 1108", "", "м. Тернопіль, вул. Білогірська, 14", 2},
      {109, "ТОВ «Напої Джерельце»", "Щербак Леся", "+380 56 200 1109", "lesia@dzherelce.example",
       "м. Дніпро, вул. Джерельна, 2", 0},
      {110, "ТОВ «Кавовий ранок»", "", "+380 61 200 1110", "", "", 3},
      {111, "ТОВ «Хрумкий сухарик»", "Федорук Іван", "+380 44 200 1111", "info@khrumkyi.example",
       "Київська обл., м. Бровари, вул. Зернова, 8", 0},
  };
  for (const Customer& c : customers) {
    // The demo orders repeat these customer names as text, not by id, so a new spelling here has
    // to be carried over to them. Manager 1 reads managers[0]; 0 is stored as null.
    add(tx, "Clients",
        {{"name", c.name},
         {"clientCode", c.code},
         {"contactPerson", c.contact},
         {"phone", c.phone},
         {"email", c.email},
         {"address", c.address},
         {"managerId", c.manager ? Json(managers[c.manager - 1]) : Json(nullptr)}});
  }
}

// Suppliers are tested by their own table name because they are inserted by a function of their
// own and not through a resource. One row in any of the tables tested is enough to answer false.
bool nothingStored(Tx& tx) {
  if (!reference::store::isEmpty(tx, "suppliers")) return false;
  for (const reference::Resource& r : reference::resources()) {
    if (!reference::store::isEmpty(tx, r.table)) return false;
  }
  return true;
}

}  // namespace

// Answers true only when this call stored the demo, and false when there was data already. An
// empty database has to be writable, since seeding follows at once.
bool seedIfEmpty(korvant::store::Database& db) {
  // A result of 1 means the library was already started and is no error; only a negative result is
  // a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  // Read first: a database that cannot be written still opens when it holds data.
  if (!db.read([](Tx& tx) { return nothingStored(tx); })) return false;
  return db.write([](Tx& tx) {
    // Asked again inside the write transaction, because another connection may have stored
    // something after the read above ended. Without it the demo could be added on top of that
    // data.
    if (!nothingStored(tx)) return false;
    // Collects the ids in the order of kSuppliers, which is what the supplier positions in the
    // stock table count on. Using the returned ids means the materials do not depend on numbering
    // starting at 1.
    std::vector<std::int64_t> suppliers;
    for (const char* name : kSuppliers) suppliers.push_back(reference::store::insertSupplier(tx, name));
    addMaterials(tx, suppliers);
    addStockDemo(tx);
    addWarehouseDemo(tx);
    addAniloxes(tx);
    addRaports(tx);
    addDies(tx);
    addMachineProfile(tx);
    // The employees are stored first, since the call that makes them is an argument and has to
    // finish before the customers that refer to them are added.
    addClients(tx, addEmployees(tx));
    addManagerDemo(tx);
    addOrdersDemo(tx);
    // Comes after the orders because it lists the stored ones and attaches its requests to them.
    // Run earlier, it would find none of the demo orders and add only the foil request.
    addProcurementDemo(tx);
    return true;
  });
}

}  // namespace korvant::seed
