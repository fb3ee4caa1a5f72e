#pragma once

#include "http/router.h"
#include "services.h"

namespace korvant::drafts {

// GET and POST /api/ColdCalculations, DELETE /api/ColdCalculations/{id}.
void registerDraftsRoutes(http::Router& router, Services& services);

}  // namespace korvant::drafts
