#pragma once

#include "http/router.h"
#include "services.h"

namespace korvant::repeats {

// GET /api/RepeatOrders and /api/RepeatOrders/templates, DELETE /api/RepeatOrders/{id}.
void registerRepeatsRoutes(http::Router& router, Services& services);

}  // namespace korvant::repeats
