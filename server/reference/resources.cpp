#include "reference/resources.h"

#include <stdexcept>
#include <string>

namespace korvant::reference {

namespace {

constexpr bool kRequired = true;
constexpr bool kOptional = false;
using enum FieldType;

// Working and calculated dies have the same fields; only the working ones
// have a drawing, which is not a column (see working_die_drawings).
std::vector<Field> dieFields() {
  return {
      {"name", "name", Text, kRequired},
      {"z", "z", Integer, kRequired},
      {"lengthRepeat", "length_repeat", Number, kRequired},
      {"heightFormat", "height_format", Number, kRequired},
      {"labelsAround", "labels_around", Integer, kOptional, 1},
      {"labelsAcross", "labels_across", Integer, kOptional, 1},
      {"gapRepeat", "gap_repeat", Number, kOptional, 3},
      {"gapFormat", "gap_format", Number, kOptional, 3},
      {"webWidth", "web_width", Number, kRequired},
      {"orderName", "order_name", Text, kOptional},
  };
}

std::vector<Resource> build() {
  std::vector<Resource> all;
  all.push_back({"Materials",
                 "materials",
                 {
                     {"name", "name", Text, kRequired},
                     {"category", "category", Text, kRequired},
                     {"subCategory", "sub_category", Text, kOptional},
                     {"unit", "unit", Text, kOptional, "м.кв"},
                     {"pricePerUnit", "price_per_unit", Number, kRequired},
                     {"minQuantity", "min_quantity", Number, kRequired},
                     {"thickness", "thickness", Number, kOptional},
                     {"width", "width", Number, kOptional},
                     {.wire = "supplierId",
                      .column = "supplier_id",
                      .type = Integer,
                      .required = kOptional,
                      .references = "suppliers"},
                     {.wire = "quantity",
                      .column = "quantity",
                      .type = Number,
                      .required = kOptional,
                      .access = Access::KeptOnUpdate},
                     {.wire = "averagePrice",
                      .column = "average_price",
                      .type = Number,
                      .required = kOptional,
                      .access = Access::KeptOnUpdate},
                 }});
  all.push_back({"Aniloxes",
                 "aniloxes",
                 {
                     {"lineature", "lineature", Integer, kRequired},
                     {"volume", "volume", Number, kRequired},
                     {"quantity", "quantity", Integer, kRequired},
                     {"comment", "comment", Text, kOptional},
                 }});
  all.push_back(
      {.name = "WorkingDies", .table = "working_dies", .fields = dieFields(), .readOne = true, .drawing = true});
  all.push_back({.name = "CalculatedDies", .table = "calculated_dies", .fields = dieFields(), .readOne = true});
  all.push_back({"MachineProfiles",
                 "machine_profiles",
                 {
                     {"machineName", "machine_name", Text, kRequired},
                     {"maxColors", "max_colors", Integer, kRequired},
                     {"printSpeedMMin", "print_speed_m_min", Integer, kRequired},
                     {"baseSetupTimeMin", "base_setup_time_min", Integer, kRequired},
                     {"setupTimePerColorMin", "setup_time_per_color_min", Integer, kRequired},
                     {"setupMetersPerColor", "setup_meters_per_color", Integer, kRequired},
                     {"rollChangeMeters", "roll_change_meters", Number, kOptional, 10},
                     {"clichePriceCm2", "cliche_price_cm2", Number, kRequired},
                     {"electricityPriceKwh", "electricity_price_kwh", Number, kRequired},
                     {"euroRate", "euro_rate", Number, kRequired},
                     {"idlePowerKw", "idle_power_kw", Number, kOptional, 0},
                     {"lampPowerKw", "lamp_power_kw", Number, kOptional, 0},
                     {"slitterPowerKw", "slitter_power_kw", Number, kOptional},
                     {"orthotecPowerKw", "orthotec_power_kw", Number, kOptional},
                 }});
  all.push_back({.name = "Clients",
                 .table = "clients",
                 .fields =
                     {
                         {"name", "name", Text, kRequired},
                         {"clientCode", "client_code", Integer, kRequired},
                         {"contactPerson", "contact_person", Text, kOptional},
                         {"phone", "phone", Text, kOptional},
                         {"email", "email", Text, kOptional},
                         {"address", "address", Text, kOptional},
                         {.wire = "managerId",
                          .column = "manager_id",
                          .type = Integer,
                          .required = kOptional,
                          .references = "employees"},
                     },
                 .managerName = true,
                 .writes = access::Action::Sales});
  all.push_back({"Employees",
                 "employees",
                 {
                     {"name", "name", Text, kRequired},
                     {"position", "position", Text, kOptional, "Друкар"},
                     {"phone", "phone", Text, kOptional},
                     {"email", "email", Text, kOptional},
                     {"hourlyRate", "hourly_rate", Number, kRequired},
                 }});
  all.push_back({.name = "Raports",
                 .table = "raports",
                 .fields =
                     {
                         {"z", "z", Integer, kRequired},
                         {"repeatLength", "repeat_length", Number, kRequired},
                     },
                 .writable = false});
  return all;
}

}  // namespace

const std::vector<Resource>& resources() {
  static const std::vector<Resource> all = build();
  return all;
}

const Resource& resource(std::string_view name) {
  for (const Resource& r : resources()) {
    if (r.name == name) return r;
  }
  throw std::invalid_argument("no reference resource " + std::string(name));
}

}  // namespace korvant::reference
