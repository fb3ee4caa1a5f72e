#pragma once

#include "http/router.h"
#include "services.h"

namespace korvant::wms {

// /api/Wms: warehouse locations and rolls, behind the warehouse code.
void registerWmsRoutes(http::Router& router, Services& services);

}  // namespace korvant::wms
