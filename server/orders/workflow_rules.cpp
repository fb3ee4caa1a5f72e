/*
 * Decides what an order's status allows, translates approval names and checks which mockups may be
 * served. These are pure checks on the text passed in, with no database access.
 */
#include "orders/workflow_rules.h"

#include <algorithm>
#include <array>

#include "text/case_fold.h"

namespace korvant::orders {

namespace {

constexpr std::array kStatuses = {status::kNew,       status::kApproved, status::kWaitingForMaterials,
                                  status::kPrintPlan, status::kPrinting, status::kDone,
                                  status::kShipped,   status::kRejected, status::kArchived};

bool among(std::string_view text, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), text) != set.end();
}

}  // namespace

bool isKnownStatus(std::string_view text) {
  return std::find(kStatuses.begin(), kStatuses.end(), text) != kStatuses.end();
}

// Defined by exclusion, so an empty or unknown status counts as active and its order goes on
// holding stock.
bool isActiveStatus(std::string_view s) {
  return !among(s, {status::kDone, status::kShipped, status::kRejected, status::kArchived});
}

// Defined by inclusion, unlike isActiveStatus: an empty status passes, an unknown one does not.
bool maySendToPrintPlan(std::string_view s) {
  return s.empty() || among(s, {status::kNew, status::kApproved, status::kWaitingForMaterials, status::kPrintPlan});
}

std::optional<Approval> approvalNamed(std::string_view name) {
  if (name == "tech") return Approval::Tech;
  if (name == "fin") return Approval::Fin;
  return std::nullopt;
}

std::string_view nameOf(Approval approval) { return approval == Approval::Tech ? "tech" : "fin"; }

bool isServableMockup(std::string_view dataUrl) {
  for (std::string_view type : {"png", "jpeg", "gif", "webp"}) {
    std::string prefix = "data:image/" + std::string(type) + ";base64,";
    // The size must exceed the prefix, so a URL without data is refused: the png prefix has 22
    // characters, so 23 is the least. The data itself is not decoded.
    if (dataUrl.size() > prefix.size() && text::equalFolded(dataUrl.substr(0, prefix.size()), prefix)) return true;
  }
  return false;
}

}  // namespace korvant::orders
