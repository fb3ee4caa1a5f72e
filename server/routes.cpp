/*
 * Calls the route registration of each module in turn, handing all of them the same router and the
 * same services. A new route group needs its include and one more call here, or its paths are not
 * served.
 */
#include "routes.h"

#include "auth/auth_routes.h"
#include "drafts/drafts_routes.h"
#include "orders/orders_routes.h"
#include "procurement/procurement_routes.h"
#include "reference/reference_routes.h"
#include "repeats/repeats_routes.h"
#include "stock/stock_routes.h"
#include "wms/wms_routes.h"

namespace korvant {

void registerRoutes(http::Router& router, Services& services) {
  auth::registerAuthRoutes(router, services);
  reference::registerReferenceRoutes(router, services);
  orders::registerOrdersRoutes(router, services);
  drafts::registerDraftsRoutes(router, services);
  repeats::registerRepeatsRoutes(router, services);
  procurement::registerProcurementRoutes(router, services);
  stock::registerStockRoutes(router, services);
  wms::registerWmsRoutes(router, services);
}

}  // namespace korvant
