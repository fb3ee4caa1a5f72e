#pragma once

#include "http/router.h"
#include "services.h"

namespace korvant::reference {

// Registers /api/{Resource} and /api/{Resource}/{id} for every reference
// resource.
void registerReferenceRoutes(http::Router& router, Services& services);

}  // namespace korvant::reference
