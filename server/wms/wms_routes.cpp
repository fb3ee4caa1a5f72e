#include "wms/wms_routes.h"

#include <iostream>

#include "auth/failure_throttle.h"
#include "auth/session_token.h"
#include "http/list_body.h"
#include "wms/wms_service.h"

namespace korvant::wms {

namespace {

constexpr std::string_view kWrongCode = "Невірний код доступу до складу";
constexpr std::string_view kTooManyWrongCodes = "Забагато невірних кодів доступу до складу. Спробуйте пізніше.";

// The warehouse code is the second lock, checked after the session gate and
// the permissions table: a caller who is not signed in gets 401 and one whose
// role may not do this gets 409, and neither learns anything about the code.
// A signed-in one without the right code gets 403. Wrong codes are counted
// per session and per client address; past the free ones, every warehouse
// call from there gets 429 until the lock ends. Each wrong code is logged
// with the user and the address, never the code; the calls refused during a
// lock are not, so that a flood cannot fill the log.
http::Handler behindWarehouseCode(WmsService& service, auth::FailureThrottle& throttle, http::Handler handler) {
  return [&service, &throttle, handler = std::move(handler)](http::RequestContext& ctx) {
    const http::SignedInUser& user = ctx.signedInUser();
    auto attempt = throttle.begin(auth::tokenFromRequest(ctx.request()).value_or(""), ctx.clientAddress());
    if (!attempt) return http::text(http::Status::too_many_requests, kTooManyWrongCodes);
    if (!service.admits(ctx.request()["X-WMS-Auth"])) {
      auto locked = attempt->failed();
      std::cerr << "korvant-server: wrong warehouse code from user " << user.username << " at " << ctx.clientAddress();
      if (locked.count() > 0) {
        std::cerr << "; warehouse calls from that session or address refused for "
                  << std::chrono::duration_cast<std::chrono::seconds>(locked).count() << " s";
      }
      std::cerr << std::endl;
      return http::text(http::Status::forbidden, kWrongCode);
    }
    attempt->succeeded();
    return handler(ctx);
  };
}

}  // namespace

void registerWmsRoutes(http::Router& router, Services& services) {
  WmsService& service = services.wms;
  auth::FailureThrottle& throttle = services.wrongCodeThrottle;
  router.get("/api/Wms/racks", behindWarehouseCode(service, throttle, [&service](http::RequestContext& ctx) {
               return http::listResponse(ctx.request(), *service.racks());
             }));
  router.post("/api/Wms/racks", access::Action::Warehouse,
              behindWarehouseCode(service, throttle, [&service](http::RequestContext& ctx) {
                return http::created(service.createRack(ctx.json()));
              }));
  router.del("/api/Wms/racks/{id}", access::Action::Warehouse,
             behindWarehouseCode(service, throttle, [&service](http::RequestContext& ctx) {
               service.removeRack(ctx.idParam("id"));
               return http::noContent();
             }));
  router.get("/api/Wms/rolls", behindWarehouseCode(service, throttle, [&service](http::RequestContext& ctx) {
               return http::listResponse(ctx.request(), *service.rolls());
             }));
  router.post("/api/Wms/rolls/bulk", access::Action::Warehouse,
              behindWarehouseCode(service, throttle, [&service](http::RequestContext& ctx) {
                return http::created(service.createRolls(ctx.json()));
              }));
  router.del("/api/Wms/rolls/{barcode}", access::Action::Warehouse,
             behindWarehouseCode(service, throttle, [&service](http::RequestContext& ctx) {
               service.removeRoll(ctx.param("barcode"));
               return http::noContent();
             }));
  router.put("/api/Wms/rolls/{barcode}/location", access::Action::Warehouse,
             behindWarehouseCode(service, throttle, [&service](http::RequestContext& ctx) {
               return http::json(service.placeRoll(ctx.param("barcode"), ctx.json(), ctx.signedInUser().username));
             }));
  router.get("/api/Wms/rolls/{barcode}/moves",
             behindWarehouseCode(service, throttle, [&service](http::RequestContext& ctx) {
               return http::json(service.rollMoves(ctx.param("barcode")));
             }));
}

}  // namespace korvant::wms
