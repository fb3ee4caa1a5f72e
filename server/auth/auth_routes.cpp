#include "auth/auth_routes.h"

#include <memory>
#include <string>

#include "auth/auth_service.h"
#include "auth/failure_throttle.h"
#include "auth/session_token.h"
#include "http/url.h"

namespace korvant::auth {

namespace {

constexpr std::string_view kWrongCredentials = "Невірний логін або пароль";
constexpr std::string_view kTooManyAttempts = "Забагато невдалих спроб входу. Спробуйте пізніше.";
constexpr std::size_t kMaxSignInBytes = 64 * 1024;

std::string sessionCookie(std::string_view token, std::int64_t maxAge) {
  return std::string(kSessionCookie) + "=" + std::string(token) +
         "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" + std::to_string(maxAge);
}

}  // namespace

SessionUse sessionUseOf(const http::Request& request) {
  bool check =
      request.method() == http::beast_http::verb::get && http::splitTarget(request.target()).path == "/api/Login";
  return check ? SessionUse::CheckOnly : SessionUse::Counts;
}

void registerAuthRoutes(http::Router& router, Services& services) {
  AuthService& auth = services.auth;
  FailureThrottle& throttle = services.signInThrottle;

  // Reading the body and the throttle's verdict are quick and run at once;
  // verifying the password is the slow part and runs on the hashing pool.
  router.addStaged(
      http::beast_http::verb::post, "/api/Login", access::Action::Read,
      [&auth, &throttle](http::RequestContext& ctx) -> std::variant<http::Response, http::SlowPart> {
        // A sign-in is a few hundred bytes; a large one is not parsed on the I/O thread.
        if (ctx.request().body().size() > kMaxSignInBytes) {
          return http::text(http::Status::payload_too_large, http::reason::kBodyTooLarge);
        }
        const http::Json& body = http::requireObject(ctx.json());
        std::string username = http::requireString(body, "Username");
        std::string password = http::requireString(body, "Password");
        http::optionalString(body, "ClientVersion");  // accepted and not used; a wrong type is still refused

        auto attempt = throttle.begin(username, ctx.clientAddress());
        if (!attempt) return http::text(http::Status::too_many_requests, kTooManyAttempts);
        auto held = std::make_shared<FailureThrottle::Attempt>(std::move(*attempt));
        return [&auth, held, username = std::move(username), password = std::move(password)] {
          auto signedIn = auth.signIn(username, password);
          if (!signedIn) {
            held->failed();
            return http::text(http::Status::unauthorized, kWrongCredentials);
          }
          held->succeeded();
          http::Response res = http::json(http::Json{{"role", signedIn->role}});
          res.set(http::beast_http::field::set_cookie, sessionCookie(signedIn->token, auth.policy().lifetimeSeconds));
          return res;
        };
      });

  router.get("/api/Login", [](http::RequestContext& ctx) {
    const http::SignedInUser& user = ctx.signedInUser();
    return http::json(http::Json{{"username", user.username}, {"role", user.role}});
  });

  // Ends the session the request's cookie names, and nothing else. The answer
  // sets no cookie: by the time it arrives the browser may already hold the
  // cookie of a newer sign-in, which a clearing cookie would wipe out. The
  // old token is dead once its session is deleted, and the next sign-in
  // replaces it.
  router.del("/api/Login", access::Action::Read, [&auth](http::RequestContext& ctx) {
    if (auto token = tokenFromRequest(ctx.request())) auth.signOut(*token);
    return http::noContent();
  });
}

}  // namespace korvant::auth
