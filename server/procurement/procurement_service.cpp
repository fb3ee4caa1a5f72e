#include "procurement/procurement_service.h"

#include "http/body_fields.h"

namespace korvant::procurement {

namespace {

using http::Json;
using korvant::store::Tx;

Json optionalValue(const auto& value) { return value ? Json(*value) : Json(nullptr); }

}  // namespace

Json toWire(const PurchaseRequest& r) {
  return {{"Id", r.id},
          {"CreatedAt", r.createdAt},
          {"OrderId", optionalValue(r.orderId)},
          {"OrderNumber", r.orderNumber},
          {"ClientName", r.clientName},
          {"OrderName", r.orderName},
          {"MaterialId", optionalValue(r.materialId)},
          {"MaterialName", r.materialName},
          {"RequiredQuantity", http::wireNumber(r.requiredQuantity)},
          {"Unit", r.unit},
          {"Status", r.status},
          {"Notes", r.notes}};
}

ProcurementService::ProcurementService(korvant::store::Database& db, korvant::store::Clock now)
    : db_(db), now_(now ? std::move(now) : korvant::store::Clock(korvant::store::systemNow)) {}

bool ProcurementService::requestShortfall(Tx& tx, PurchaseRequest request) {
  if (request.orderId && request.materialId && store::hasOpenRequest(tx, *request.orderId, *request.materialId)) {
    return false;
  }
  request.createdAt = korvant::store::isoDateTime(now_());
  request.status = kNewRequestStatus;
  store::insert(tx, request);
  return true;
}

std::shared_ptr<const reference::ListBody> ProcurementService::list() {
  return cache_.get([this] { return db_.read([](Tx& tx) { return store::revision(tx); }); },
                    [this] {
                      return db_.read([](Tx& tx) {
                        Json records = Json::array();
                        for (const PurchaseRequest& r : store::list(tx)) records.push_back(toWire(r));
                        return std::make_pair(store::revision(tx),
                                              records.dump(-1, ' ', false, Json::error_handler_t::replace));
                      });
                    });
}

}  // namespace korvant::procurement
