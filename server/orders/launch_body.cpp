/*
 * Turns the JSON body of a launch request into a checked Launch, stopping at the first member that
 * breaks a rule. Scalars are read straight through the http field helpers, while material lines
 * and the calculator form have readers of their own, because they also need limits on size and on
 * sums. Nothing here touches the database, so a body can be refused before a transaction starts.
 */
#include "orders/launch_body.h"

#include <cctype>
#include <chrono>
#include <map>

#include "http/body_fields.h"
#include "http/request_context.h"
#include "orders/calculator_snapshot.h"

namespace korvant::orders {

namespace {

using http::Json;
using http::Kind;
using http::refuseField;

// A missing or null list means no needs and is accepted; any other non-array is refused. The line
// count is checked before any line is read, so an oversized list costs no parsing.
std::vector<MaterialNeed> readNeeds(const Json& body) {
  std::vector<MaterialNeed> needs;
  auto it = body.find("materialRequirements");
  if (it == body.end() || it->is_null()) return needs;
  if (!it->is_array()) refuseField("materialRequirements", "має бути списком");
  if (it->size() > kMaxMaterialLines) {
    refuseField("materialRequirements", "має містити не більше " + std::to_string(kMaxMaterialLines) + " рядків");
  }
  std::map<std::int64_t, double> perMaterial;
  for (const Json& line : *it) {
    if (!line.is_object()) refuseField("materialRequirements", "має містити лише об'єкти");
    MaterialNeed need;
    need.materialId = http::requireCount(line, "materialId");
    need.materialName = http::textOr(line, "materialName", "", Kind::ShortText);
    // Never below 0: a negative line would free stock for the orders behind it.
    auto quantity = http::optionalNumber(line, "calculatedQuantity", Kind::Quantity);
    if (!quantity) refuseField("calculatedQuantity", "обов'язкове");
    need.calculatedQuantity = *quantity;
    need.linearMeters = http::optionalNumber(line, "linearMeters", Kind::Length);
    // The lines of one material add up to what the order reserves of it.
    if (need.materialId > 0) {
      // The running sum is checked after each line, so lines that pass one by one can still be
      // refused together. Two lines of material 7 with 30 and 20 are checked as 30, then 50. They
      // stay separate in the result, and id 0 is left out because it names no single material.
      double& sum = perMaterial[need.materialId];
      sum = http::checkedNumber("calculatedQuantity", sum + need.calculatedQuantity, Kind::Quantity);
    }
    needs.push_back(std::move(need));
  }
  return needs;
}

std::optional<std::string> readSnapshot(const Json& body) {
  auto it = body.find("calculatorSnapshot");
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_object()) refuseField("calculatorSnapshot", "має бути об'єктом");
  std::string text = it->dump();
  // The limit applies to the serialised text, which is what gets kept, not to the bytes of the
  // request.
  if (text.size() > kMaxSnapshotBytes) {
    refuseField("calculatorSnapshot", "завеликий (понад " + std::to_string(kMaxSnapshotBytes / 1024) + " КіБ)");
  }
  return text;
}

}  // namespace

bool isCalendarDate(const std::string& text) {
  // The shape is settled first: with digits in all eight places, std::stoi below can't throw. ok()
  // then judges the calendar, so "2026-02-30" passes the shape test and still fails.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  std::chrono::year_month_day date{std::chrono::year(std::stoi(text.substr(0, 4))),
                                   std::chrono::month(static_cast<unsigned>(std::stoi(text.substr(5, 2)))),
                                   std::chrono::day(static_cast<unsigned>(std::stoi(text.substr(8, 2))))};
  return date.ok();
}

Launch readLaunch(const Json& body) {
  http::requireObject(body);
  Launch launch;
  launch.clientName = http::requireFilledText(body, "clientName", Kind::ShortText);
  launch.orderName = http::requireFilledText(body, "orderName", Kind::ShortText);
  launch.quantity = http::requireWhole(body, "quantity", Kind::Count);
  launch.finalPrice = http::numberOr(body, "finalPrice", 0, Kind::Price);
  launch.orderDetailsText = http::textOr(body, "orderDetailsText", "", Kind::LongText);
  launch.manager = http::textOr(body, "manager", "", Kind::ShortText);
  // An empty date counts as not given and leaves the optional unset.
  if (std::string date = http::textOr(body, "desiredShipDate", "", Kind::ShortText); !date.empty()) {
    if (!isCalendarDate(date)) refuseField("desiredShipDate", "має бути датою у вигляді РРРР-ММ-ДД");
    launch.desiredShipDate = date;
  }
  launch.materialRequirements = readNeeds(body);
  launch.estimatedPrintMeters = http::optionalNumber(body, "estimatedPrintMeters", Kind::Length);
  launch.calculatorSnapshot = readSnapshot(body);
  return launch;
}

}  // namespace korvant::orders
