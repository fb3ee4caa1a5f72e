#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/database.h"

namespace korvant::procurement {

inline constexpr std::string_view kNewRequestStatus = "Нова";

// A purchase request as stored.
struct PurchaseRequest {
  std::int64_t id = 0;
  std::string createdAt;
  std::optional<std::int64_t> orderId;
  std::string orderNumber;
  std::string clientName;
  std::string orderName;
  std::optional<std::int64_t> materialId;
  std::string materialName;
  double requiredQuantity = 0;
  std::string unit;
  std::string status{kNewRequestStatus};
  std::string notes;
};

}  // namespace korvant::procurement

// SQL of the purchase requests.
namespace korvant::procurement::store {

using korvant::store::Tx;

std::int64_t insert(Tx& tx, const PurchaseRequest& request);
// Newest first.
std::vector<PurchaseRequest> list(Tx& tx);
// Whether the order already has a request for the material that is not yet
// received or done by substitution.
bool hasOpenRequest(Tx& tx, std::int64_t orderId, std::int64_t materialId);
std::int64_t revision(Tx& tx);

}  // namespace korvant::procurement::store
