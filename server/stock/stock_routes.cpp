/*
 * Maps the stock HTTP calls onto StockService: each handler only reads the path, query or body and
 * shapes the answer, while the rules of booking stay in the service.
 */
#include "stock/stock_routes.h"

#include "http/list_body.h"
#include "stock/stock_service.h"

namespace korvant::stock {

// The handlers keep a reference to the service, so it must outlive the router. Routes that change
// stock are registered with the Warehouse action.
void registerStockRoutes(http::Router& router, Services& services) {
  StockService& service = services.stock;
  router.post("/api/Stock/operation", access::Action::Warehouse,
              [&service](http::RequestContext& ctx) { return http::json(service.book(ctx.json())); });
  router.get("/api/Stock/history", [&service](http::RequestContext& ctx) {
    // Without the query parameter this stays empty and the service returns the journal of all
    // materials.
    std::optional<std::int64_t> materialId;
    if (auto text = ctx.query("materialId")) materialId = http::parseId(*text, "materialId");
    return http::listResponse(ctx.request(), *service.history(materialId));
  });
  router.put("/api/Stock/history/{id}", access::Action::Warehouse, [&service](http::RequestContext& ctx) {
    return http::json(service.change(ctx.idParam("id"), ctx.json()));
  });
  router.del("/api/Stock/history/{id}", access::Action::Warehouse, [&service](http::RequestContext& ctx) {
    service.removeEntry(ctx.idParam("id"));
    return http::noContent();
  });
  router.del("/api/Stock/materials/{id}", access::Action::Warehouse, [&service](http::RequestContext& ctx) {
    service.removeMaterial(ctx.idParam("id"));
    return http::noContent();
  });
  // With a tag, like every list: the warehouse reads it again after each change it makes.
  router.get("/api/Stock/suppliers", [&service](http::RequestContext& ctx) {
    // The replace handler puts a substitute character for invalid UTF-8 in a name, where the
    // default would throw and fail the list.
    return http::listResponse(
        ctx.request(), http::ListBody(service.suppliers().dump(-1, ' ', false, http::Json::error_handler_t::replace)));
  });
}

}  // namespace korvant::stock
