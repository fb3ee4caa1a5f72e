#pragma once

#include "http/router.h"
#include "services.h"

namespace korvant::orders {

// /api/CalculatedOrders: the list, launching, the workflow (delete, status,
// approve, send-to-production), the mockup and the reserved materials with
// their release.
void registerOrdersRoutes(http::Router& router, Services& services);

}  // namespace korvant::orders
