/*
 * Connects the repeat order paths to RepeatsService: two reads that answer the list of one kind
 * each, and a delete that serves both kinds by id and is registered under the Sales action.
 */
#include "repeats/repeats_routes.h"

#include "repeats/repeats_service.h"

namespace korvant::repeats {

void registerRepeatsRoutes(http::Router& router, Services& services) {
  // The handlers keep a reference to this service, so `services` must outlive the router.
  RepeatsService& service = services.repeats;
  router.get("/api/RepeatOrders", [&service](http::RequestContext& ctx) {
    return http::listResponse(ctx.request(), *service.list(Kind::Repeat));
  });
  router.get("/api/RepeatOrders/templates", [&service](http::RequestContext& ctx) {
    return http::listResponse(ctx.request(), *service.list(Kind::Template));
  });
  router.del("/api/RepeatOrders/{id}", access::Action::Sales, [&service](http::RequestContext& ctx) {
    service.remove(ctx.idParam("id"));
    return http::noContent();
  });
}

}  // namespace korvant::repeats
