#pragma once

#include "http/router.h"
#include "services.h"

namespace korvant::procurement {

// The purchase requests: list, status, shortage analysis, cover from stock
// and substitution.
void registerProcurementRoutes(http::Router& router, Services& services);

}  // namespace korvant::procurement
