/*
 * Fills the database with demo templates, repeat orders and drafts. The jobs are written as tables
 * of Job values; addManagerDemo turns each into a calculator form or work-order parameters and
 * inserts it through the repeats or drafts store. Forms hold ids, which are looked up by name,
 * repeat or lineature in the caller's transaction, so the materials, raports and aniloxes must be
 * seeded before this runs. One running number across the three lists sets the dates and order
 * numbers.
 */
#include "seed/demo_manager.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "drafts/drafts_service.h"
#include "http/body_fields.h"
#include "orders/calculator_snapshot.h"
#include "repeats/repeats_store.h"

namespace korvant::seed {

namespace {

using http::Json;
using korvant::store::Query;
using korvant::store::Tx;

// Seeded records are found by what they are called, so the demo survives a
// change in the order the reference seed inserts them.
std::string idOf(Tx& tx, const std::string& sql, const auto& key) {
  // A missing record throws, so a renamed material stops the seeding instead of leaving a form
  // with an empty choice. If several rows match, the first one returned is taken.
  Query q = tx.query(sql, key);
  if (!q.next()) throw std::logic_error("demo seed: no record for " + sql);
  return std::to_string(q.int64(0));
}
// An empty name means the job does not use this material and gives "" without a query; any other
// name must exist.
std::string materialId(Tx& tx, const char* name) {
  return *name ? idOf(tx, "SELECT id FROM materials WHERE name = ?1", std::string_view(name)) : "";
}
std::string raportId(Tx& tx, int z) { return idOf(tx, "SELECT id FROM raports WHERE z = ?1", z); }
std::string aniloxId(Tx& tx, int lineature) {
  // 0 stands for no anilox and gives "", like an empty material name.
  return lineature ? idOf(tx, "SELECT id FROM aniloxes WHERE lineature = ?1", lineature) : "";
}
// Unlike the id lookups, this answers 0 for an unknown lineature, because the volume is only
// printed in a label and selects nothing.
double aniloxVolume(Tx& tx, int lineature) {
  Query q = tx.query("SELECT volume FROM aniloxes WHERE lineature = ?1", lineature);
  return q.next() ? q.real(0) : 0;
}

struct Ink {
  // A name is looked up in materials only when a form gets ink rows. The work-order parameters and
  // the list of used materials copy it as it stands.
  const char* name;
  int anilox;  // lineature
  int coverage;
};

// One label job as a manager would have set it up in the calculator: the
// label and its die, then what goes beyond plain printing.
struct Label {
  // The job tables fill these fields by position. Swapping two of the same type here would still
  // compile and would move every job's numbers to the wrong field.
  const char* client;
  const char* orderName;
  int quantity;
  const char* material1;
  int z;
  // Height and its gap are the ones that repeat across the lanes; webWidth builds on them.
  double length, gapRepeat, height, gapFormat;
  int lanes;
  // The empty name does two things in the forms: it ticks the new-die box and leaves the existing
  // die unselected.
  const char* die;  // existing die's name, or "" for a new die
  std::vector<Ink> inks;
  int newCliches = 0;
};
// What a job leaves out keeps the default here, and an empty text means the material or process is
// not used. The tables name these fields as designated initialisers, which C++ accepts only in
// declaration order, so reordering the fields breaks the tables.
struct Extras {
  const char* bopp = "";
  const char* bopet = "";
  const char* coldFoil = "";
  bool congreve = false;
  const char* screenInk = "";  // screen printing when set
  // Looked up among the aniloxes like an ink's roll; 0 means none.
  int screenMesh = 0;          // anilox lineature serving as the mesh
  const char* hotFoil = "";    // hot foil stamping when set
  double margin = 30;
  int winding = 1;
  // Must begin with a number, since workOrderOf reads it with std::stoi, which throws on anything
  // else.
  const char* core = "76 мм";
  int labelsPerRoll = 1000;
  double finalPrice = 0;
  const char* manager = "";
};
// Inheriting from both parts lets the code below write j.client and j.margin alike. The
// constructor is what allows an entry to be two braced groups, the label by position and the
// extras by name, with the second one optional.
struct Job : Label, Extras {
  Job(Label label, Extras extras = {}) : Label(std::move(label)), Extras(extras) {}
};

// The labels with the gaps between them, one gap fewer than lanes, plus 15, rounded to the nearest
// 5. Three lanes of 52 with a gap of 3 make 162, then 177, and the result is 175: rounding may go
// down as well as up.
int webWidth(const Job& j) {
  return static_cast<int>(std::lround(((j.height + j.gapFormat) * j.lanes - j.gapFormat + 15) / 5)) * 5;
}

// The form as the calculator saves it; templates also carry the ink rows and
// the material width.
Json snapshotOf(Tx& tx, const Job& j, bool withInkRows) {
  // Ids travel as text, with "" for nothing chosen. The second material and the second foil are
  // left empty for all demo jobs. The checkboxes follow from the texts, so a process is switched
  // on exactly when its material is named.
  Json s = {
      {"selectedClient", j.client},
      {"orderName", j.orderName},
      {"quantity", j.quantity},
      {"material1Id", materialId(tx, j.material1)},
      {"material2Id", ""},
      {"selectedRaportId", raportId(tx, j.z)},
      {"coldFoilId", materialId(tx, j.coldFoil)},
      {"colorsCount", j.inks.size()},
      {"newClichesCount", j.newCliches},
      {"foil2Id", ""},
      {"boppId", materialId(tx, j.bopp)},
      {"bopetId", materialId(tx, j.bopet)},
      {"lengthRepeat", http::wireNumber(j.length)},
      {"gapRepeat", http::wireNumber(j.gapRepeat)},
      {"heightFormat", http::wireNumber(j.height)},
      {"gapFormat", http::wireNumber(j.gapFormat)},
      {"labelsAcross", j.lanes},
      {"chkNewDie", !*j.die},
      {"selectedExistingDieName", j.die},
      {"chkOrthotecCongreve", j.congreve},
      {"chkOrthotecScreen", *j.screenInk != '\0'},
      {"orthotecScreenInkId", materialId(tx, j.screenInk)},
      {"orthotecScreenMeshId", aniloxId(tx, j.screenMesh)},
      {"orthotecScreenCov", 20},
      {"chkOrthotecHotFoil", *j.hotFoil != '\0'},
      {"orthotecHotFoilMatId", materialId(tx, j.hotFoil)},
      {"marginPercent", http::wireNumber(j.margin)},
      {"windingOrientation", j.winding},
      {"coreDiameter", j.core},
      {"tubePrice", 70},
      {"labelsPerRoll", j.labelsPerRoll},
  };
  // The number of colours is in the form either way; the rows add which ink runs on which roll.
  // Only here are the inks looked up, so an unknown ink or lineature fails for a template form but
  // not for a repeat order or a draft.
  if (withInkRows) {
    Json rows = Json::array();
    for (const Ink& ink : j.inks) {
      rows.push_back(
          {{"inkId", materialId(tx, ink.name)}, {"aniloxId", aniloxId(tx, ink.anilox)}, {"coverage", ink.coverage}});
    }
    s["inkRows"] = rows;
    s["materialWebWidth"] = webWidth(j);
  }
  return s;
}

// The same job as work-order parameters: materials by name, the repeat as
// "Z 71", anilox rolls as "360 (3.5)".
Json workOrderOf(Tx& tx, const Job& j) {
  Json inks = Json::array();
  for (const Ink& ink : j.inks) {
    char anilox[32];
    // %g drops trailing zeros, so a volume of 3.5 prints as "360 (3.5)" and a volume of 4 as "360
    // (4)". The size limit cuts a longer text rather than overrunning the buffer.
    std::snprintf(anilox, sizeof anilox, "%d (%g)", ink.anilox, aniloxVolume(tx, ink.anilox));
    inks.push_back({{"Ink", ink.name}, {"Anilox", anilox}, {"Cov", ink.coverage}});
  }
  // Unused foils and films carry a fixed "none" entry, while an unused screen ink or hot foil
  // stays "". Two values change shape from the calculator form: the winding counts from 0, so 1
  // becomes 0 and 5 becomes 4, and the core "76 мм" becomes the number 76.
  return {
      {"Client", j.client},
      {"OrderName", j.orderName},
      {"Quantity", j.quantity},
      {"Material1", j.material1},
      {"Material2", "--- Немає ---"},
      {"Foil1", *j.coldFoil ? j.coldFoil : "--- Немає ---"},
      {"Foil2", "--- Немає ---"},
      {"Bopp", *j.bopp ? j.bopp : "--- Немає ---"},
      {"Bopet", *j.bopet ? j.bopet : "--- Немає ---"},
      {"Raport", "Z " + std::to_string(j.z)},
      {"Colors", j.inks.size()},
      {"NewCliches", j.newCliches},
      {"UseSlitter", true},
      {"LabelsPerRoll", j.labelsPerRoll},
      {"Orientation", j.winding - 1},
      {"CoreDiameter", std::stoi(j.core)},
      {"TubePrice", 70},
      {"LengthRepeat", http::wireNumber(j.length)},
      {"GapRepeat", http::wireNumber(j.gapRepeat)},
      {"HeightFormat", http::wireNumber(j.height)},
      {"GapFormat", http::wireNumber(j.gapFormat)},
      {"LabelsAcross", j.lanes},
      {"MaterialFormat", webWidth(j)},
      {"NewDieChecked", !*j.die},
      {"DieName", j.die},
      {"OrthotecCongreve", j.congreve},
      {"OrthotecScreen", *j.screenInk != '\0'},
      {"OrthotecScreenInk", j.screenInk},
      {"OrthotecScreenMesh", j.screenMesh ? std::to_string(j.screenMesh) : ""},
      {"OrthotecScreenCov", 20},
      {"OrthotecHotFoil", *j.hotFoil != '\0'},
      {"OrthotecHotFoilMat", j.hotFoil},
      {"IncInks", true},
      {"IncCliche", true},
      {"IncDie", true},
      {"IncEnergy", true},
      {"IncOrthotec", true},
      {"IncSlitter", true},
      {"Margin", http::wireNumber(j.margin)},
      {"Inks", inks},
  };
}

std::string usedMaterials(const Job& j) {
  std::string text = j.material1;
  // The order is fixed: the label material, then foil, films, screen ink and hot foil, then the
  // printing inks.
  for (const char* name : {j.coldFoil, j.bopp, j.bopet, j.screenInk, j.hotFoil}) {
    if (*name) text += std::string("\n") + name;
  }
  for (const Ink& ink : j.inks) {
    // An ink already in the text is not added again, so a varnish used both for screen printing
    // and as an ink would appear once. The search looks for the name anywhere in the text, so a
    // name that is part of a longer listed one counts as present too.
    if (text.find(ink.name) == std::string::npos) text += std::string("\n") + ink.name;
  }
  return text;
}

// Jobs refer to these by index, so changing the order hands their records to another manager.
const char* const kManagers[] = {"Коваль Ірина Олегівна", "Бондар Максим Ігорович", "Савчук Наталія Вікторівна"};

// Name, anilox lineature and coverage, in that order: the cyan ink runs on the 360 roll at
// coverage 45. Jobs share these values, so a change here reaches every job that lists the ink.
const Ink kCyan{"Фарба УФ Блакитна", 360, 45}, kMagenta{"Фарба УФ Пурпурова", 360, 40},
    kYellow{"Фарба УФ Жовта", 360, 35}, kBlack{"Фарба УФ Чорна", 300, 25}, kWhite{"Фарба УФ Біла непрозора", 120, 80},
    kGloss{"Лак УФ глянцевий", 160, 100}, kMatt{"Лак УФ матовий", 160, 100};

// Position matters in this list: addManagerDemo stores the first and the last entry as work-order
// parameters and those between as calculator forms. A new job belongs between them unless it
// should take over that role.
std::vector<Job> templates() {
  return {
      {{"ТОВ «Напої Джерельце»",
        "Етикетка води 0.5 л негазована",
        50000,
        "Плівка ПП прозора на паперовій підкладці",
        71,
        72,
        3.14,
        52,
        3,
        3,
        "00395 z71 72x52",
        {kCyan, kMagenta, kYellow, kBlack},
        0},
       {.margin = 28, .labelsPerRoll = 2000, .finalPrice = 38650, .manager = kManagers[1]}},
      {{"ТОВ «Напої Джерельце»",
        "Етикетка води 1.5 л газована",
        30000,
        "Плівка ПП прозора на паперовій підкладці",
        71,
        72,
        3.14,
        52,
        3,
        3,
        "00395 z71 72x52",
        {kCyan, kBlack, kWhite},
        0},
       {.margin = 28, .labelsPerRoll = 2000, .finalPrice = 24900, .manager = kManagers[1]}},
      {{"ТОВ «Смачна полиця»",
        "Етикетка соку яблучного 1 л",
        40000,
        "Напівглянець Стандарт",
        77,
        46,
        2.9,
        80,
        3,
        1,
        "00241 z77 46x80",
        {kCyan, kMagenta, kYellow, kBlack},
        0},
       {.finalPrice = 31200, .manager = kManagers[0]}},
      {{"ТОВ «Смачна полиця»",
        "Етикетка соку томатного 0.5 л",
        25000,
        "Напівглянець Стандарт",
        96,
        100,
        3,
        70,
        4,
        2,
        "",
        {kMagenta, kYellow, kBlack},
        3},
       {.winding = 3, .finalPrice = 27800, .manager = kManagers[0]}},
      {{"ПП «Медова пасіка»",
        "Кришка банки меду 250 г",
        20000,
        "Напівглянець ВО",
        96,
        58,
        2.96,
        40,
        3,
        3,
        "00255 z96 58x40",
        {kYellow, kBlack},
        0},
       {.hotFoil = "Фольга золото глянцеве", .margin = 35, .finalPrice = 14350, .manager = kManagers[1]}},
      {{"ПП «Медова пасіка»",
        "Етикетка меду липового 500 г",
        15000,
        "Дизайнерський папір Верже",
        96,
        58,
        2.96,
        40,
        3,
        3,
        "00255 z96 58x40",
        {kYellow, kBlack},
        0},
       {.congreve = true,
        .hotFoil = "Фольга золото глянцеве",
        .margin = 35,
        .finalPrice = 18900,
        .manager = kManagers[1]}},
      {{"ТОВ «Молочна долина»",
        "Кришка йогурту 140 г",
        60000,
        "РР металізована срібна",
        123,
        75,
        3.11,
        45,
        3,
        3,
        "00311 z123 75x45",
        {kCyan, kBlack, kGloss},
        0},
       {.margin = 25, .winding = 5, .finalPrice = 52400, .manager = kManagers[2]}},
      {{"ПП «Сирна майстерня»",
        "Етикетка сиру Гауда 300 г",
        12000,
        "Напівглянець Стандарт",
        123,
        95,
        2.63,
        70,
        3,
        2,
        "00332 z123 95x70",
        {kCyan, kMagenta, kYellow, kBlack},
        0},
       {.bopp = "BOPP прозорий 20 мкм", .finalPrice = 16700, .manager = kManagers[1]}},
      {{"ТОВ «Косметика Ромашка»",
        "Етикетка крему для рук 75 мл",
        10000,
        "РЕ білий 85",
        111,
        85,
        3.11,
        120,
        3,
        1,
        "00360 z111 85x120",
        {kCyan, kMagenta, kBlack},
        0},
       {.screenInk = "Лак УФ глянцевий",
        .screenMesh = 80,
        .hotFoil = "Фольга срібло матове",
        .margin = 40,
        .core = "40 мм",
        .labelsPerRoll = 500,
        .finalPrice = 21600,
        .manager = kManagers[0]}},
      {{"ТОВ «Пекарня Колосок»",
        "Стікер на пакет хліба",
        100000,
        "Термо-папір ЕКО",
        120,
        35,
        3.1,
        25,
        3,
        5,
        "00297 z120 35x25",
        {kBlack},
        0},
       {.margin = 25, .labelsPerRoll = 5000, .finalPrice = 19800, .manager = kManagers[1]}},
      {{"ТОВ «Хрумкий сухарик»",
        "Наліпка на пачку сухариків",
        80000,
        "Напівглянець Стандарт",
        128,
        55,
        3.06,
        85,
        3,
        2,
        "00381 z128 55x85",
        {kCyan, kMagenta, kYellow, kBlack, kMatt},
        0},
       {.margin = 27, .finalPrice = 64300}},
  };
}

// These get ids in the order written, and the repeat list sorts by id downwards, so the last entry
// here is shown first whatever its date. Some jobs repeat a template's label with another run
// length, such as the 0.5 l water label with 60000 against 50000.
std::vector<Job> repeatOrders() {
  return {
      {{"ТОВ «Зелений лан»",
        "Етикетка олії соняшникової 1 л",
        30000,
        "Напівглянець Стандарт",
        116,
        120,
        2.77,
        80,
        3,
        1,
        "00283 z116 120x80",
        {kYellow, kBlack, kGloss},
        0},
       {.finalPrice = 35400, .manager = kManagers[2]}},
      {{"ТОВ «Чиста оселя»",
        "Етикетка засобу для посуду 500 мл",
        40000,
        "РЕ білий 85",
        88,
        90,
        3.13,
        60,
        3,
        2,
        "00269 z88 90x60",
        {kCyan, kMagenta, kBlack},
        0},
       {.bopp = "BOPP прозорий 20 мкм", .winding = 3, .finalPrice = 41800, .manager = kManagers[0]}},
      {{"ТОВ «Кавовий ранок»",
        "Етикетка кави мелена 250 г",
        8000,
        "Напівглянець Стандарт",
        97,
        150,
        3.99,
        100,
        3,
        1,
        "00346 z97 150x100",
        {kBlack, kMatt},
        0},
       {.hotFoil = "Фольга золото глянцеве", .margin = 35, .finalPrice = 17900, .manager = kManagers[2]}},
      {{"ТОВ «Напої Джерельце»",
        "Етикетка води 0.5 л негазована",
        60000,
        "Плівка ПП прозора на паперовій підкладці",
        71,
        72,
        3.14,
        52,
        3,
        3,
        "00395 z71 72x52",
        {kCyan, kMagenta, kYellow, kBlack},
        0},
       {.margin = 28, .labelsPerRoll = 2000, .finalPrice = 45100, .manager = kManagers[1]}},
      {{"ТОВ «Молочна долина»",
        "Кришка йогурту 140 г",
        50000,
        "РР металізована срібна",
        123,
        75,
        3.11,
        45,
        3,
        3,
        "00311 z123 75x45",
        {kCyan, kBlack, kGloss},
        0},
       {.margin = 25, .winding = 5, .finalPrice = 44800, .manager = kManagers[2]}},
      {{"ТОВ «Смачна полиця»",
        "Етикетка соку яблучного 1 л",
        35000,
        "Напівглянець Стандарт",
        77,
        46,
        2.9,
        80,
        3,
        1,
        "00241 z77 46x80",
        {kCyan, kMagenta, kYellow, kBlack},
        0},
       {.finalPrice = 27950, .manager = kManagers[0]}},
      {{"ТОВ «Косметика Ромашка»",
        "Етикетка шампуню 250 мл",
        15000,
        "Clear on Clear ПП 50",
        130,
        100,
        3.19,
        70,
        3,
        2,
        "00248 z130 100x70",
        {kCyan, kMagenta, kYellow, kBlack, kWhite},
        0},
       {.margin = 38, .finalPrice = 29300, .manager = kManagers[0]}},
  };
}

// Drafts carry no manager or used materials, so extras for those would have no effect here. The
// last entry has quantity 0 and the default price 0, and has to pass readDraft like the others.
std::vector<Job> drafts() {
  return {
      {{"ТОВ «Хрумкий сухарик»",
        "Наліпка на пачку сухариків XXL",
        120000,
        "Напівглянець Стандарт",
        128,
        55,
        3.06,
        85,
        3,
        2,
        "00381 z128 55x85",
        {kCyan, kMagenta, kYellow, kBlack},
        0},
       {.margin = 25, .finalPrice = 89500}},
      {{"ПП «Сирна майстерня»",
        "Етикетка сиру Бринза 200 г",
        5000,
        "Напівглянець ВО",
        96,
        100,
        3,
        70,
        4,
        2,
        "",
        {kBlack, kCyan},
        2},
       {.finalPrice = 11200}},
      {{"ТОВ «Пекарня Колосок»",
        "Етикетка торта Наполеон",
        3000,
        "Дизайнерський папір Верже",
        104,
        80,
        2.55,
        100,
        3,
        1,
        "00290 z104 80x100",
        {kMagenta, kYellow, kBlack},
        0},
       {.hotFoil = "Фольга кольорова червона", .margin = 45, .finalPrice = 9800}},
      {{"ТОВ «Зелений лан»",
        "Етикетка гірчиці 180 г",
        20000,
        "Напівглянець Стандарт",
        92,
        70,
        3.03,
        50,
        3,
        2,
        "00262 z92 70x50",
        {kYellow, kBlack},
        0},
       {.finalPrice = 12400}},
      {{"ТОВ «Напої Джерельце»",
        "Етикетка лимонаду 0.33 л",
        0,
        "Clear on Clear ПП 50",
        71,
        72,
        3.14,
        52,
        3,
        3,
        "00395 z71 72x52",
        {kCyan, kYellow, kWhite},
        3},
       {.margin = 30}},
  };
}

// Fixed times in 2025, so the demo is the same on every run; the n-th
// record falls in month n % 12.
std::string demoTime(int n) {
  char text[64];
  // Days run from 1 to 28, so the date exists in every month, February included; hours run from 7
  // to 16. For n = 13 the month is 2, the day 1 + 143 % 28 = 4, the hour 10 and the minute 221 %
  // 60 = 41, which gives 2025-02-04T10:41:00Z.
  std::snprintf(text, sizeof text, "2025-%02d-%02dT%02d:%02d:00Z", 1 + n % 12, 1 + (n * 11) % 28, 7 + n % 10,
                (n * 17) % 60);
  return text;
}

// `jsonData` comes from the caller because it may be either shape of the job. The source order
// stays unset, as no work order stands behind a demo record.
repeats::RepeatOrder recordOf(Tx& tx, const Job& j, repeats::Kind kind, Json jsonData, int n) {
  repeats::RepeatOrder r;
  r.kind = kind;
  char number[32];
  // Numbers are 37 apart, so different n never share one: n = 0 gives 2025-00040 and n = 3 gives
  // 2025-00151.
  std::snprintf(number, sizeof number, "2025-%05d", 40 + n * 37);
  r.orderNumber = number;
  r.creationDate = demoTime(n);
  r.clientName = j.client;
  r.orderName = j.orderName;
  r.quantity = j.quantity;
  r.finalPrice = j.finalPrice;
  r.usedMaterials = usedMaterials(j);
  // A calculator form is built even when the record stores work-order parameters, because format
  // and processes are read from the form. It also means that the job's materials, other than its
  // inks, and its repeat are looked up for every record, so a wrong name fails here.
  Json form = snapshotOf(tx, j, false);
  r.formatName = orders::formatNameOf(form);
  r.processes = orders::processesOf(form);
  r.manager = j.manager;
  r.jsonData = jsonData.dump();
  return r;
}

}  // namespace

// Nothing here looks for records of an earlier call, so the caller has to see that it runs once.
// An exception from a lookup leaves through this function to the owner of the transaction.
void addManagerDemo(Tx& tx) {
  std::vector<Job> kept = templates();
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // The drinks and snacks customers' templates come from the work-order system.
    bool workOrder = i == 0 || i + 1 == kept.size();
    // The choice goes by position alone: the second template has the same customer as the first
    // but is stored as a calculator form with ink rows.
    Json data = workOrder ? workOrderOf(tx, kept[i]) : snapshotOf(tx, kept[i], true);
    repeats::store::insert(tx, recordOf(tx, kept[i], repeats::Kind::Template, data, static_cast<int>(i)));
  }
  std::vector<Job> finished = repeatOrders();
  for (std::size_t i = 0; i < finished.size(); ++i) {
    Json data = snapshotOf(tx, finished[i], false);
    // The running number goes on after the templates: with 11 of them, the first repeat order has
    // n = 11 and is dated in December, the next one in January. Adding a template therefore shifts
    // the dates and numbers of everything after it.
    repeats::store::insert(tx,
                           recordOf(tx, finished[i], repeats::Kind::Repeat, data, static_cast<int>(kept.size() + i)));
  }
  std::vector<Job> quotes = drafts();
  for (std::size_t i = 0; i < quotes.size(); ++i) {
    const Job& j = quotes[i];
    // The form is needed twice, as the source of the format name and as the draft's own data, so
    // it is built once beforehand.
    Json form = snapshotOf(tx, j, false);
    // Saved through the same reading as a request body.
    drafts::Draft draft = drafts::readDraft({{"clientName", j.client},
                                             {"orderName", j.orderName},
                                             {"formatName", orders::formatNameOf(form)},
                                             {"quantity", j.quantity},
                                             {"finalPrice", j.finalPrice},
                                             {"jsonData", form.dump()}});
    // The body above names no date, so it is set on the finished draft before the insert. Drafts
    // continue the count at 11 + 7 = 18, which gives 2025-07-03T15:06:00Z for the first.
    draft.creationDate = demoTime(static_cast<int>(kept.size() + finished.size() + i));
    drafts::store::insert(tx, draft);
  }
}

}  // namespace korvant::seed
