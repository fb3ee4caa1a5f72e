/*
 * Derives two short display texts from a kept calculator form: a label format name and a list of
 * processes. Both go through lookups that treat a missing or wrongly typed member as 0 or false,
 * so an odd form yields a shorter or empty text instead of an error.
 */
#include "orders/calculator_snapshot.h"

#include <vector>

#include "http/body_fields.h"
#include "text/numbers.h"

namespace korvant::orders {

namespace {

double numberIn(const http::Json& snapshot, const char* field) {
  auto it = snapshot.find(field);
  return it != snapshot.end() && it->is_number() ? it->get<double>() : 0;
}

bool flagIn(const http::Json& snapshot, const char* field) {
  auto it = snapshot.find(field);
  return it != snapshot.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

std::string formatNameOf(const http::Json& snapshot) {
  if (!snapshot.is_object()) return {};
  double length = numberIn(snapshot, "lengthRepeat"), height = numberIn(snapshot, "heightFormat");
  if (length <= 0 || height <= 0) return {};
  // A missing or non-positive lane count is shown as 1: length 100 and height 50 with no lanes
  // give "100x50 (Z-1)".
  double lanes = numberIn(snapshot, "labelsAcross");
  return text::plainNumber(length, text::kEveryDecimal) + "x" + text::plainNumber(height, text::kEveryDecimal) +
         " (Z-" + text::plainNumber(lanes > 0 ? lanes : 1, text::kEveryDecimal) + ")";
}

std::string processesOf(const http::Json& snapshot) {
  if (!snapshot.is_object()) return {};
  std::vector<std::string> parts;
  if (double colours = numberIn(snapshot, "colorsCount"); colours > 0) {
    // The noun follows the count: 1 takes "фарба", 4 takes "фарби", 5 takes "фарб".
    parts.push_back("Друк " + text::plainNumber(colours, text::kEveryDecimal) +
                    (colours == 1  ? " фарба"
                     : colours < 5 ? " фарби"
                                   : " фарб"));
  }
  if (flagIn(snapshot, "chkOrthotecCongreve")) parts.push_back("Конгрев");
  if (flagIn(snapshot, "chkOrthotecScreen")) parts.push_back("Трафарет");
  if (flagIn(snapshot, "chkOrthotecHotFoil")) parts.push_back("Гаряча фольга");
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

}  // namespace korvant::orders
