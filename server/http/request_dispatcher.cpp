#include "http/request_dispatcher.h"

#include <boost/asio/post.hpp>
#include <iostream>
#include <memory>

#include "http/url.h"

namespace korvant::http {

namespace {

constexpr std::string_view kApiPrefix = "/api/";

// The only API paths a caller may reach without a session. Everything else
// under /api/ is refused before routing, so new routes are private by default.
bool isPublicApiPath(std::string_view path) { return path == "/api/Login"; }

}  // namespace

RequestDispatcher::RequestDispatcher(const Router& router, Authenticator authenticate, const StaticFiles& files,
                                     boost::asio::thread_pool& apiPool, boost::asio::thread_pool& hashingPool)
    : router_(router),
      authenticate_(std::move(authenticate)),
      files_(files),
      apiPool_(apiPool),
      hashingPool_(hashingPool) {}

void RequestDispatcher::dispatch(Request request, Done done) const {
  std::string_view path = splitTarget(request.target()).path;
  if (!path.starts_with(kApiPrefix)) {
    done(files_.serve(request, path));
    return;
  }
  // Matching is in memory and cheap; it only chooses the pool here.
  RouteMatch match = router_.match(request.method(), path);
  auto* found = std::get_if<RouteFound>(&match);
  bool hashing = found && found->route->lane == Lane::PasswordHashing;
  auto job = [this, request = std::move(request), match = std::move(match), done = std::move(done)]() mutable {
    done(answerApi(request, match));
  };
  boost::asio::post(hashing ? hashingPool_ : apiPool_, std::move(job));
}

Response RequestDispatcher::answerApi(const Request& request, const RouteMatch& match) const {
  Response res;
  try {
    std::string_view path = splitTarget(request.target()).path;
    std::optional<SignedInUser> user = authenticate_(request);
    if (!user && !isPublicApiPath(path)) {
      res = text(Status::unauthorized, reason::kSignInRequired);
    } else if (auto* found = std::get_if<RouteFound>(&match)) {
      RequestContext ctx(request, std::move(user));
      ctx.setParams(found->params);
      res = found->route->handler(ctx);
    } else if (auto* wrongMethod = std::get_if<MethodNotAllowed>(&match)) {
      res = text(Status::method_not_allowed, reason::kMethodNotAllowed);
      res.set(beast_http::field::allow, wrongMethod->allow);
    } else {
      res = text(Status::not_found, reason::kNotFound);
    }
  } catch (const HttpError& e) {
    res = text(e.status(), e.what());
  } catch (const std::exception& e) {
    std::cerr << "korvant-server: " << request.method_string() << " " << splitTarget(request.target()).path
              << " failed: " << e.what() << std::endl;
    res = text(Status::internal_server_error, reason::kInternal);
  }
  // Answers carry personal data and session state: never cache them.
  res.set(beast_http::field::cache_control, "no-store");
  return res;
}

}  // namespace korvant::http
