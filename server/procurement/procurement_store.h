#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/database.h"
#include "store/list_revisions.h"

namespace korvant::procurement {

inline constexpr std::string_view kNewRequestStatus = "Нова";
inline constexpr std::string_view kOrderedStatus = "Замовлено";
inline constexpr std::string_view kInProgressStatus = "В роботі";
inline constexpr std::string_view kReceivedStatus = "Отримано";
inline constexpr std::string_view kSubstitutedStatus = "Виконано (Заміна)";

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
  // Covered by a substitution once: never again, whatever its status now.
  bool substituted = false;

  // Made for the shortfall of an order (a request made for a minimum carries
  // no order number; one whose order was deleted keeps its number).
  bool fromOrder() const { return orderId.has_value() || !orderNumber.empty(); }

  // Whatever its wire form shows: a list reuses a row's text while its row is equal.
  bool operator==(const PurchaseRequest&) const = default;
};

// What the procurement rules read of a material.
struct MaterialFigures {
  std::int64_t id = 0;
  std::string name;
  std::string category;
  std::string unit;
  double width = 0;      // metres; 0 when none
  double thickness = 0;  // kilograms per square metre; 0 when none
  double quantity = 0;   // never received counts as 0
  double minQuantity = 0;
  double pricePerUnit = 0;
  double averagePrice = 0;
};

}  // namespace korvant::procurement

// SQL of the purchase requests.
namespace korvant::procurement::store {

using korvant::store::Tx;

std::int64_t insert(Tx& tx, const PurchaseRequest& request);
// Newest first.
std::vector<PurchaseRequest> list(Tx& tx);
// The requests of `ids` that exist.
std::vector<PurchaseRequest> listed(Tx& tx, const std::vector<std::int64_t>& ids);
// The requests changed after change log position `since` (see listChanges).
korvant::store::ListChanges changes(Tx& tx, std::int64_t since);
// Whether the order already has a request for the material that is not yet
// received or done by substitution.
bool hasOpenRequest(Tx& tx, std::int64_t orderId, std::int64_t materialId);
// What the shortage analysis and cover from stock read of each open request:
// every run reads them all, and there are thousands while a plant is short.
struct OpenRequest {
  std::int64_t id = 0;
  std::optional<std::int64_t> orderId;
  std::optional<std::int64_t> materialId;
  bool fromOrder = false;  // as PurchaseRequest::fromOrder
  std::string status;
};
// The requests not yet received or done by substitution, oldest first.
std::vector<OpenRequest> openRequests(Tx& tx);
// Those among `ids`, in the order of `ids`.
std::vector<OpenRequest> openRequests(Tx& tx, const std::vector<std::int64_t>& ids);
std::optional<PurchaseRequest> find(Tx& tx, std::int64_t id);
// False when there is no such request.
bool setStatus(Tx& tx, std::int64_t id, std::string_view status, std::string_view notes);
void markSubstituted(Tx& tx, std::int64_t id);
// The open requests made for an order, oldest first.
std::vector<PurchaseRequest> openRequestsOf(Tx& tx, std::int64_t orderId);
// Ids of the open requests for a material, oldest first.
std::vector<std::int64_t> openRequestsFor(Tx& tx, std::int64_t materialId);
// Every material, by id.
std::vector<MaterialFigures> materials(Tx& tx);
std::int64_t revision(Tx& tx);

}  // namespace korvant::procurement::store
