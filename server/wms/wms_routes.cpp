#include "wms/wms_routes.h"

#include "reference/list_body.h"
#include "wms/wms_service.h"

namespace korvant::wms {

namespace {

constexpr std::string_view kWrongCode = "Невірний код доступу до складу";

// The warehouse code is checked after the session gate: a caller who is not
// signed in gets 401 and learns nothing about the code, and a signed-in one
// without the right code gets 403.
http::Handler behindWarehouseCode(WmsService& service, http::Handler handler) {
  return [&service, handler = std::move(handler)](http::RequestContext& ctx) {
    if (!service.admits(ctx.request()["X-WMS-Auth"])) return http::text(http::Status::forbidden, kWrongCode);
    return handler(ctx);
  };
}

}  // namespace

void registerWmsRoutes(http::Router& router, Services& services) {
  WmsService& service = services.wms;
  router.get("/api/Wms/racks", behindWarehouseCode(service, [&service](http::RequestContext& ctx) {
               return reference::listResponse(ctx.request(), *service.racks());
             }));
  router.post("/api/Wms/racks", behindWarehouseCode(service, [&service](http::RequestContext& ctx) {
                return http::created(service.createRack(ctx.json()));
              }));
  router.del("/api/Wms/racks/{id}", behindWarehouseCode(service, [&service](http::RequestContext& ctx) {
               service.removeRack(ctx.idParam("id"));
               return http::noContent();
             }));
  router.get("/api/Wms/rolls", behindWarehouseCode(service, [&service](http::RequestContext& ctx) {
               return reference::listResponse(ctx.request(), *service.rolls());
             }));
  router.post("/api/Wms/rolls/bulk", behindWarehouseCode(service, [&service](http::RequestContext& ctx) {
                return http::created(service.createRolls(ctx.json()));
              }));
  router.del("/api/Wms/rolls/{barcode}", behindWarehouseCode(service, [&service](http::RequestContext& ctx) {
               service.removeRoll(ctx.param("barcode"));
               return http::noContent();
             }));
  router.put("/api/Wms/rolls/{barcode}/location", behindWarehouseCode(service, [&service](http::RequestContext& ctx) {
               return http::json(service.placeRoll(ctx.param("barcode"), ctx.json(), ctx.signedInUser().username));
             }));
  router.get("/api/Wms/rolls/{barcode}/moves", behindWarehouseCode(service, [&service](http::RequestContext& ctx) {
               return http::json(service.rollMoves(ctx.param("barcode")));
             }));
}

}  // namespace korvant::wms
