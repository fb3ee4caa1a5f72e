/*
 * Connects the cold calculation addresses to DraftsService, turning requests into arguments and
 * results into responses. Creating and deleting name the Sales action; listing names none.
 */
#include "drafts/drafts_routes.h"

#include "drafts/drafts_service.h"

namespace korvant::drafts {

void registerDraftsRoutes(http::Router& router, Services& services) {
  // The handlers keep this reference, so `services` must outlive the router.
  DraftsService& service = services.drafts;
  router.get("/api/ColdCalculations",
             [&service](http::RequestContext& ctx) { return http::listResponse(ctx.request(), *service.list()); });
  router.post("/api/ColdCalculations", access::Action::Sales,
              [&service](http::RequestContext& ctx) { return http::created(service.create(ctx.json())); });
  router.del("/api/ColdCalculations/{id}", access::Action::Sales, [&service](http::RequestContext& ctx) {
    service.remove(ctx.idParam("id"));
    return http::noContent();
  });
}

}  // namespace korvant::drafts
