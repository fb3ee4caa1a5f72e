#include "procurement/procurement_routes.h"

#include "procurement/procurement_service.h"

namespace korvant::procurement {

void registerProcurementRoutes(http::Router& router, Services& services) {
  ProcurementService& service = services.procurement;
  router.get("/api/Procurement",
             [&service](http::RequestContext& ctx) { return reference::listResponse(ctx.request(), *service.list()); });
}

}  // namespace korvant::procurement
