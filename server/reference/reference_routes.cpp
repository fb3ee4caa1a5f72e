/*
 * Turns the table of reference resources into HTTP routes, one set for each entry, with the
 * entry's flags deciding which routes exist. The handlers hold no rules: they pass the resource,
 * id and body to the service and wrap its answer as a response.
 */
#include "reference/reference_routes.h"

#include <memory>
#include <string>

#include "reference/reference_service.h"

namespace korvant::reference {

void registerReferenceRoutes(http::Router& router, Services& services) {
  ReferenceService& service = services.reference;

  for (const Resource& r : resources()) {
    std::string path = "/api/" + std::string(r.name);
    std::string one = path + "/{id}";

    // Handlers run after this loop has ended, so `r` must refer into the static table behind
    // resources(), never to a copy.
    router.get(path, [&service, &r](http::RequestContext& ctx) {
      return http::listResponse(ctx.request(), *service.list(r));
    });
    if (r.readOne) {
      router.get(one,
                 [&service, &r](http::RequestContext& ctx) { return http::json(service.get(r, ctx.idParam("id"))); });
    }
    if (!r.writable) continue;
    router.post(path, r.writes,
                [&service, &r](http::RequestContext& ctx) { return http::created(service.create(r, ctx.json())); });
    router.put(one, r.writes, [&service, &r](http::RequestContext& ctx) {
      return http::json(service.update(r, ctx.idParam("id"), ctx.json()));
    });
    router.del(one, r.writes, [&service, &r](http::RequestContext& ctx) {
      service.remove(r, ctx.idParam("id"));
      return http::noContent();
    });
  }
}

}  // namespace korvant::reference
