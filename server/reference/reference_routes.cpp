#include "reference/reference_routes.h"

#include <memory>
#include <string>

#include "reference/reference_service.h"

namespace korvant::reference {

namespace {

http::Response listResponse(const http::Request& request, const ListBody& body) {
  http::Response res{http::Status::ok, 11};
  res.set(http::beast_http::field::content_type, "application/json; charset=utf-8");
  res.set(http::beast_http::field::vary, "Accept-Encoding");
  if (acceptsGzip(request[http::beast_http::field::accept_encoding])) {
    res.set(http::beast_http::field::content_encoding, "gzip");
    res.body() = body.gzip();
  } else {
    res.body() = body.json();
  }
  res.prepare_payload();
  return res;
}

}  // namespace

void registerReferenceRoutes(http::Router& router, Services& services) {
  ReferenceService& service = services.reference;

  for (const Resource& r : resources()) {
    std::string path = "/api/" + std::string(r.name);
    std::string one = path + "/{id}";

    router.get(path,
               [&service, &r](http::RequestContext& ctx) { return listResponse(ctx.request(), *service.list(r)); });
    if (r.readOne) {
      router.get(one,
                 [&service, &r](http::RequestContext& ctx) { return http::json(service.get(r, ctx.idParam("id"))); });
    }
    if (!r.writable) continue;
    router.post(path,
                [&service, &r](http::RequestContext& ctx) { return http::created(service.create(r, ctx.json())); });
    router.put(one, [&service, &r](http::RequestContext& ctx) {
      return http::json(service.update(r, ctx.idParam("id"), ctx.json()));
    });
    router.del(one, [&service, &r](http::RequestContext& ctx) {
      service.remove(r, ctx.idParam("id"));
      return http::noContent();
    });
  }
}

}  // namespace korvant::reference
