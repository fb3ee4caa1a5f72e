#include "http/request_dispatcher.h"

#include <boost/asio/post.hpp>
#include <iostream>
#include <memory>

#include "http/url.h"
#include "store/database.h"

namespace korvant::http {

namespace {

constexpr std::string_view kApiPrefix = "/api/";

// The only API paths a caller may reach without a session. Everything else
// under /api/ is refused before routing, so new routes are private by default.
bool isPublicApiPath(std::string_view path) { return path == "/api/Login"; }

bool carriesBody(const Request& request) {
  switch (request.method()) {
    case beast_http::verb::post:
    case beast_http::verb::put:
    case beast_http::verb::patch:
    case beast_http::verb::delete_:
      return !request.body().empty();
    default:
      return false;
  }
}

// application/json, with or without parameters such as charset. A form or
// text/plain body is what a foreign page can send without asking first.
bool isJsonMediaType(std::string_view contentType) {
  std::string_view type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
  return boost::beast::iequals(type, "application/json");
}

// Turns what `answer` throws into refusals: HttpError as given, a store that
// cannot be written (disk full, read-only file) as a logged 503 that says so,
// anything else as a logged 500.
template <class Answer>
Response answering(const Request& request, Answer&& answer) {
  try {
    return answer();
  } catch (const HttpError& e) {
    return text(e.status(), e.what());
  } catch (const store::StoreUnwritable& e) {
    std::cerr << "korvant-server: " << request.method_string() << " " << splitTarget(request.target()).path
              << " refused: the database cannot be written: " << e.what() << std::endl;
    return text(Status::service_unavailable, reason::kStoreUnwritable);
  } catch (const std::exception& e) {
    std::cerr << "korvant-server: " << request.method_string() << " " << splitTarget(request.target()).path
              << " failed: " << e.what() << std::endl;
    return text(Status::internal_server_error, reason::kInternal);
  }
}

// API answers carry personal data and session state: never cache them.
Response finishApi(Response res) {
  res.set(beast_http::field::cache_control, "no-store");
  addSecurityHeaders(res);
  return res;
}

}  // namespace

RequestDispatcher::RequestDispatcher(const Router& router, Authenticator authenticate,
                                     const access::Permissions& permissions, const StaticFiles& files,
                                     boost::asio::thread_pool& apiPool, boost::asio::thread_pool& hashingPool,
                                     std::vector<std::string> allowedOrigins)
    : router_(router),
      authenticate_(std::move(authenticate)),
      permissions_(permissions),
      files_(files),
      apiPool_(apiPool),
      hashingPool_(hashingPool),
      allowedOrigins_(std::move(allowedOrigins)) {}

// A browser names the page behind every cross-site write in Origin. The
// server's own origin is whatever the browser reached it as (its Host), so
// localhost and 127.0.0.1 both work; any other page is refused.
std::optional<Response> RequestDispatcher::refuseForeign(const Request& request) const {
  auto origin = request.find(beast_http::field::origin);
  if (origin == request.end()) return std::nullopt;
  std::string_view from = origin->value();
  std::string own = "http://" + std::string(request[beast_http::field::host]);
  if (boost::beast::iequals(from, own)) return std::nullopt;
  for (const std::string& allowed : allowedOrigins_) {
    if (boost::beast::iequals(from, allowed)) return std::nullopt;
  }
  return text(Status::forbidden, reason::kForeignOrigin);
}

void RequestDispatcher::dispatch(Request request, const std::string& clientAddress, Done done) const {
  std::string_view path = splitTarget(request.target()).path;
  bool api = path.starts_with(kApiPrefix);
  if (auto refusal = refuseForeign(request)) {
    if (api)
      *refusal = finishApi(std::move(*refusal));
    else
      addSecurityHeaders(*refusal);
    done(std::move(*refusal));
    return;
  }
  if (!api) {
    Response file = files_.serve(request, path);
    addSecurityHeaders(file);
    done(std::move(file));
    return;
  }
  if (carriesBody(request) && !isJsonMediaType(request[beast_http::field::content_type])) {
    done(finishApi(text(Status::unsupported_media_type, reason::kNotJson)));
    return;
  }
  // Matching is in memory and cheap; it only chooses where the handler runs.
  RouteMatch match = router_.match(request.method(), path);
  auto* found = std::get_if<RouteFound>(&match);
  if (found && found->route->staged) {
    // The first part runs here; only the slow part waits for the hashing pool.
    SlowPart slow;
    Response now = guarded(request, match, clientAddress, [&](RequestContext& ctx) {
      auto outcome = found->route->staged(ctx);
      if (auto* answer = std::get_if<Response>(&outcome)) return std::move(*answer);
      slow = std::move(std::get<SlowPart>(outcome));
      return Response{};
    });
    if (!slow) {
      done(finishApi(std::move(now)));
      return;
    }
    boost::asio::post(hashingPool_, [request = std::move(request), slow = std::move(slow), done = std::move(done)] {
      done(finishApi(answering(request, slow)));
    });
    return;
  }
  auto job = [this, request = std::move(request), match = std::move(match), clientAddress,
              done = std::move(done)]() mutable { done(answerApi(request, match, clientAddress)); };
  boost::asio::post(apiPool_, std::move(job));
}

Response RequestDispatcher::answerApi(const Request& request, const RouteMatch& match,
                                      const std::string& clientAddress) const {
  return finishApi(guarded(request, match, clientAddress,
                           [&](RequestContext& ctx) { return std::get<RouteFound>(match).route->handler(ctx); }));
}

template <class Answer>
Response RequestDispatcher::guarded(const Request& request, const RouteMatch& match, const std::string& clientAddress,
                                    Answer&& handler) const {
  return answering(request, [&] {
    std::string_view path = splitTarget(request.target()).path;
    std::optional<SignedInUser> user = authenticate_(request);
    if (!user && !isPublicApiPath(path)) return text(Status::unauthorized, reason::kSignInRequired);
    if (auto* found = std::get_if<RouteFound>(&match)) {
      RequestContext ctx(request, std::move(user), clientAddress);
      ctx.setParams(found->params);
      if (ctx.user()) {
        access::Action action = found->route->action.of(ctx);
        if (!permissions_.allows(ctx.user()->role, action)) {
          return text(Status::conflict, access::refusalText(action));
        }
      }
      return handler(ctx);
    }
    if (auto* wrongMethod = std::get_if<MethodNotAllowed>(&match)) {
      Response res = text(Status::method_not_allowed, reason::kMethodNotAllowed);
      res.set(beast_http::field::allow, wrongMethod->allow);
      return res;
    }
    return text(Status::not_found, reason::kNotFound);
  });
}

}  // namespace korvant::http
