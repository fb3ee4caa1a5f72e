#pragma once

#include "http/router.h"
#include "services.h"

namespace korvant::procurement {

// GET /api/Procurement.
void registerProcurementRoutes(http::Router& router, Services& services);

}  // namespace korvant::procurement
