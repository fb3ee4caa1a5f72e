#pragma once

#include "auth/auth_service.h"
#include "http/router.h"
#include "services.h"

namespace korvant::auth {

// GET /api/Login only asks whether the session is still alive (the client's
// connectivity probe); every other request is use.
SessionUse sessionUseOf(const http::Request& request);

// /api/Login: sign in (POST), who am I (GET), sign out (DELETE).
void registerAuthRoutes(http::Router& router, Services& services);

}  // namespace korvant::auth
