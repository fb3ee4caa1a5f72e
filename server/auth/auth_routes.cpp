#include "auth/auth_routes.h"

#include <string>

#include "auth/auth_service.h"
#include "auth/session_token.h"
#include "http/url.h"

namespace korvant::auth {

namespace {

constexpr std::string_view kWrongCredentials = "Невірний логін або пароль";

std::string sessionCookie(std::string_view token, std::int64_t maxAge) {
  return std::string(kSessionCookie) + "=" + std::string(token) + "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
         std::to_string(maxAge);
}

}  // namespace

SessionUse sessionUseOf(const http::Request& request) {
  bool check = request.method() == http::beast_http::verb::get && http::splitTarget(request.target()).path == "/api/Login";
  return check ? SessionUse::CheckOnly : SessionUse::Counts;
}

void registerAuthRoutes(http::Router& router, Services& services) {
  AuthService& auth = services.auth;

  // Verifying the password is the slow part, so this route runs on the pool
  // reserved for password hashing.
  router.add(
      http::beast_http::verb::post, "/api/Login",
      [&auth](http::RequestContext& ctx) {
        const http::Json& body = http::requireObject(ctx.json());
        std::string username = http::requireString(body, "Username");
        std::string password = http::requireString(body, "Password");
        http::optionalString(body, "ClientVersion");  // accepted and not used; a wrong type is still refused

        auto signedIn = auth.signIn(username, password);
        if (!signedIn) return http::text(http::Status::unauthorized, kWrongCredentials);
        http::Response res = http::json(http::Json{{"role", signedIn->role}});
        res.set(http::beast_http::field::set_cookie, sessionCookie(signedIn->token, auth.policy().lifetimeSeconds));
        return res;
      },
      http::Lane::PasswordHashing);

  router.get("/api/Login", [](http::RequestContext& ctx) {
    const http::SignedInUser& user = ctx.signedInUser();
    return http::json(http::Json{{"username", user.username}, {"role", user.role}});
  });

  // Ends the session the request's cookie names, and nothing else. The answer
  // sets no cookie: by the time it arrives the browser may already hold the
  // cookie of a newer sign-in, which a clearing cookie would wipe out. The
  // old token is dead once its session is deleted, and the next sign-in
  // replaces it.
  router.del("/api/Login", [&auth](http::RequestContext& ctx) {
    if (auto token = tokenFromRequest(ctx.request())) auth.signOut(*token);
    return http::noContent();
  });
}

}  // namespace korvant::auth
