#pragma once

#include "http/router.h"
#include "services.h"

namespace korvant::orders {

// GET and POST /api/CalculatedOrders.
void registerOrdersRoutes(http::Router& router, Services& services);

}  // namespace korvant::orders
