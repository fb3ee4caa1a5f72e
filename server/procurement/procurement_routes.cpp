/*
 * Binds the purchase request paths to the service, turning path ids, the query and the JSON body
 * into arguments and the results into responses. The routes that change data name the
 * PurchaseRequests action; the two reads name none.
 */
#include "procurement/procurement_routes.h"

#include "procurement/procurement_service.h"

namespace korvant::procurement {

void registerProcurementRoutes(http::Router& router, Services& services) {
  // The handlers hold this reference, not a copy, so `services` must outlive them.
  ProcurementService& service = services.procurement;
  router.get("/api/Procurement",
             [&service](http::RequestContext& ctx) { return http::listResponse(ctx.request(), *service.list()); });
  router.put("/api/Procurement/{id}/status", access::Action::PurchaseRequests, [&service](http::RequestContext& ctx) {
    // A missing `status` is passed on as an empty string, which the service refuses with 400 like
    // any unknown status.
    return http::json(service.setStatus(ctx.idParam("id"), ctx.query("status").value_or("")));
  });
  router.post("/api/Procurement/predictive-scan", access::Action::PurchaseRequests,
              [&service](http::RequestContext&) { return http::json(service.predictiveScan()); });
  router.post("/api/Procurement/auto-resolve", access::Action::PurchaseRequests,
              [&service](http::RequestContext& ctx) { return http::json(service.autoResolve(ctx.signedInUser())); });
  router.get("/api/Procurement/substitutes/{id}",
             [&service](http::RequestContext& ctx) { return http::json(service.substitutes(ctx.idParam("id"))); });
  router.post("/api/Procurement/substitute", access::Action::PurchaseRequests, [&service](http::RequestContext& ctx) {
    return http::json(service.substitute(ctx.json(), ctx.signedInUser()));
  });
}

}  // namespace korvant::procurement
