#include "routes.h"

#include "auth/auth_routes.h"
#include "reference/reference_routes.h"

namespace korvant {

void registerRoutes(http::Router& router, Services& services) {
  auth::registerAuthRoutes(router, services);
  reference::registerReferenceRoutes(router, services);
}

}  // namespace korvant
