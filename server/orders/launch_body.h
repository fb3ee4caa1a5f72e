#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "http/responses.h"

namespace korvant::orders {

// One material need of the calculation, as the launch sends it.
struct MaterialNeed {
  std::int64_t materialId = 0;  // 0: an ink row with no ink chosen
  std::string materialName;
  double calculatedQuantity = 0;
  std::optional<double> linearMeters;
};

// A job needs a few materials, inks and foils; the bound keeps one order's
// lines, which every reservation check reads, small.
inline constexpr std::size_t kMaxMaterialLines = 200;

// A launch body as read: what the order is stored from.
struct Launch {
  std::string clientName;
  std::string orderName;
  std::int64_t quantity = 0;
  double finalPrice = 0;
  std::string orderDetailsText;
  std::string manager;
  std::optional<std::string> desiredShipDate;
  std::vector<MaterialNeed> materialRequirements;
  std::optional<double> estimatedPrintMeters;
  std::optional<std::string> calculatorSnapshot;  // serialised
};

// Reads a launch body, refusing with 400 and a Ukrainian text naming the
// first bad member. `orderStatus` is not read: every order starts "Новий".
Launch readLaunch(const http::Json& body);

// Whether the text is a real calendar date written YYYY-MM-DD.
bool isCalendarDate(const std::string& text);

}  // namespace korvant::orders
