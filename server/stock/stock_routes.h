#pragma once

#include "http/router.h"
#include "services.h"

namespace korvant::stock {

// /api/Stock: operations, their history, suppliers and the removal of a material.
void registerStockRoutes(http::Router& router, Services& services);

}  // namespace korvant::stock
