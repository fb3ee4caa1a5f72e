/*
 * Declares the reference resources as data: each entry names a table, its fields and a few
 * switches, and the routes, checks and SQL are driven by it. The table is built once and then
 * shared by address. Beside it, one helper clears ids that point to a row about to be deleted, and
 * another reads the counter that tells the list cache whether it is stale. A new field also needs
 * its database column, since the SQL is composed from these names.
 */
#include "reference/resources.h"

#include <stdexcept>
#include <string>

namespace korvant::reference {

namespace {

using korvant::store::Query;
using korvant::store::Tx;

constexpr bool kRequired = true;
constexpr bool kOptional = false;
using enum Kind;

// Working and calculated dies have the same fields; only the working ones
// have a drawing, which is not a column (see working_die_drawings).
std::vector<Field> dieFields() {
  // A row's position is the field's index in Values and in the bound JSON array: `name` is `?1 ->>
  // 0`, `z` is `?1 ->> 1`. The SQL is built from the same rows, so reordering them moves both
  // sides together.
  return {
      {"name", "name", Name, kRequired},
      {"z", "z", Count, kRequired},
      {"lengthRepeat", "length_repeat", Size, kRequired},
      {"heightFormat", "height_format", Size, kRequired},
      {"labelsAround", "labels_around", Count, kOptional, 1},
      {"labelsAcross", "labels_across", Count, kOptional, 1},
      {"gapRepeat", "gap_repeat", Size, kOptional, 3},
      {"gapFormat", "gap_format", Size, kOptional, 3},
      {"webWidth", "web_width", Size, kRequired},
      {"orderName", "order_name", ShortText, kOptional},
  };
}

// Rows that set only leading members are positional; those that skip some to reach `references` or
// `access` name each member, and the skipped ones keep their defaults.
std::vector<Resource> build() {
  std::vector<Resource> all;
  // The `references` of supplierId is a table name, not a resource name. It is checked for
  // existence on each write; no resource here has the suppliers table, so ReferenceService::remove
  // never clears this field.
  all.push_back({"Materials",
                 "materials",
                 {
                     {"name", "name", Name, kRequired},
                     {"category", "category", ShortText, kRequired},
                     {"subCategory", "sub_category", ShortText, kOptional},
                     {"unit", "unit", ShortText, kOptional, "м.кв"},
                     {"pricePerUnit", "price_per_unit", Price, kRequired},
                     {"minQuantity", "min_quantity", Quantity, kRequired},
                     {"thickness", "thickness", Factor, kOptional},
                     {"width", "width", RollWidth, kOptional},
                     {.wire = "supplierId",
                      .column = "supplier_id",
                      .kind = Id,
                      .required = kOptional,
                      .references = "suppliers"},
                     {.wire = "quantity",
                      .column = "quantity",
                      .kind = Quantity,
                      .required = kOptional,
                      .access = Access::KeptOnUpdate},
                     {.wire = "averagePrice",
                      .column = "average_price",
                      .kind = Price,
                      .required = kOptional,
                      .access = Access::KeptOnUpdate},
                 }});
  all.push_back({"Aniloxes",
                 "aniloxes",
                 {
                     {"lineature", "lineature", Count, kRequired},
                     {"volume", "volume", Factor, kRequired},
                     {"quantity", "quantity", Count, kRequired},
                     {"comment", "comment", LongText, kOptional},
                 }});
  // `drawing` makes the service read a drawing from the body and adds a column to both SELECTs:
  // the list gets a marker, a single read the whole data.
  all.push_back(
      {.name = "WorkingDies", .table = "working_dies", .fields = dieFields(), .readOne = true, .drawing = true});
  all.push_back({.name = "CalculatedDies", .table = "calculated_dies", .fields = dieFields(), .readOne = true});
  all.push_back({"MachineProfiles",
                 "machine_profiles",
                 {
                     {"machineName", "machine_name", ShortText, kRequired},
                     {"maxColors", "max_colors", Count, kRequired},
                     {"printSpeedMMin", "print_speed_m_min", Count, kRequired},
                     {"baseSetupTimeMin", "base_setup_time_min", Count, kRequired},
                     {"setupTimePerColorMin", "setup_time_per_color_min", Count, kRequired},
                     {"setupMetersPerColor", "setup_meters_per_color", Count, kRequired},
                     {"rollChangeMeters", "roll_change_meters", Length, kOptional, 10},
                     {"clichePriceCm2", "cliche_price_cm2", Price, kRequired},
                     {"electricityPriceKwh", "electricity_price_kwh", Price, kRequired},
                     {"euroRate", "euro_rate", Price, kRequired},
                     {"idlePowerKw", "idle_power_kw", Factor, kOptional, 0},
                     {"lampPowerKw", "lamp_power_kw", Factor, kOptional, 0},
                     {"slitterPowerKw", "slitter_power_kw", Factor, kOptional},
                     {"orthotecPowerKw", "orthotec_power_kw", Factor, kOptional},
                 }});
  // managerId is a column, while managerName is selected from employees on reading and never
  // written. `writes` is the action that the POST, PUT and DELETE routes are registered with.
  all.push_back({.name = "Clients",
                 .table = "clients",
                 .fields =
                     {
                         {"name", "name", Name, kRequired},
                         {"clientCode", "client_code", Count, kRequired},
                         {"contactPerson", "contact_person", ShortText, kOptional},
                         {"phone", "phone", ShortText, kOptional},
                         {"email", "email", ShortText, kOptional},
                         {"address", "address", LongText, kOptional},
                         {.wire = "managerId",
                          .column = "manager_id",
                          .kind = Id,
                          .required = kOptional,
                          .references = "employees"},
                     },
                 .managerName = true,
                 .writes = access::Action::Sales});
  all.push_back({"Employees",
                 "employees",
                 {
                     {"name", "name", ShortText, kRequired},
                     {"position", "position", ShortText, kOptional, "Друкар"},
                     {"phone", "phone", ShortText, kOptional},
                     {"email", "email", ShortText, kOptional},
                     {"hourlyRate", "hourly_rate", Price, kRequired},
                 }});
  // With `writable` false no writing routes are registered, and the service answers 405 if a write
  // reaches it anyway.
  all.push_back({.name = "Raports",
                 .table = "raports",
                 .fields =
                     {
                         {"z", "z", Count, kRequired},
                         {"repeatLength", "repeat_length", Size, kRequired},
                     },
                 .writable = false});
  return all;
}

}  // namespace

// The addresses of these entries are keys of the list cache and of the built statements, and route
// handlers keep references to them. The vector must therefore never change after the first call,
// and a copied Resource would get cache entries of its own. The language makes the first
// initialisation thread-safe.
const std::vector<Resource>& resources() {
  static const std::vector<Resource> all = build();
  return all;
}

// An unknown name throws, so callers get a valid reference and have no empty result to test for.
const Resource& resource(std::string_view name) {
  for (const Resource& r : resources()) {
    if (r.name == name) return r;
  }
  throw std::invalid_argument("no reference resource " + std::string(name));
}

// Deleting employee 4 runs `UPDATE clients SET manager_id = NULL WHERE manager_id = 4`, because
// managerId references employees. A table that no field references causes no statement.
void clearReferencesTo(Tx& tx, std::string_view table, std::int64_t id) {
  for (const Resource& r : resources()) {
    for (const Field& field : r.fields) {
      if (field.references != table) continue;
      std::string column(field.column);
      // SQL can't bind table or column names as parameters, so they are joined in from the field
      // table; only the id is bound.
      tx.exec("UPDATE " + std::string(r.table) + " SET " + column + " = NULL WHERE " + column + " = ?1", id);
    }
  }
}

// Without a row the answer is 0, still above the -1 that an empty cache entry starts with.
std::int64_t revision(Tx& tx) {
  Query q = tx.query("SELECT rev FROM reference_revision WHERE id = 1");
  return q.next() ? q.int64(0) : 0;
}

}  // namespace korvant::reference
