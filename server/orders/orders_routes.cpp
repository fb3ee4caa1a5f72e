#include "orders/orders_routes.h"

#include "orders/orders_service.h"

namespace korvant::orders {

void registerOrdersRoutes(http::Router& router, Services& services) {
  OrdersService& service = services.orders;
  router.get("/api/CalculatedOrders",
             [&service](http::RequestContext& ctx) { return reference::listResponse(ctx.request(), *service.list()); });
  router.post("/api/CalculatedOrders",
              [&service](http::RequestContext& ctx) { return http::created(service.launch(ctx.json())); });
}

}  // namespace korvant::orders
