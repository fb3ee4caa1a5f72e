#pragma once

#include "http/router.h"
#include "services.h"

namespace korvant::auth {

// /api/Login: sign in (POST), who am I (GET), sign out (DELETE).
void registerAuthRoutes(http::Router& router, Services& services);

}  // namespace korvant::auth
