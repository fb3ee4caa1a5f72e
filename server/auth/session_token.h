#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "http/responses.h"
#include "store/database.h"

namespace korvant::auth {

inline constexpr std::string_view kSessionCookie = "korvant_session";

// 32 random bytes as unpadded base64url: what the cookie carries.
std::string newSessionToken();
// What the database keeps instead of the token (BLAKE2b of it).
store::Blob tokenHash(std::string_view token);
// The token from a Cookie header, if it has the shape newSessionToken makes.
std::optional<std::string> tokenFromCookies(std::string_view cookieHeader);
std::optional<std::string> tokenFromRequest(const http::Request& request);

}  // namespace korvant::auth
