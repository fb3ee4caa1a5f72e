#pragma once

#include "http/router.h"
#include "services.h"

namespace korvant {

// Every route group of the server, registered in one place.
void registerRoutes(http::Router& router, Services& services);

}  // namespace korvant
