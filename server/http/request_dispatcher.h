#pragma once

#include <boost/asio/thread_pool.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "access/permissions.h"
#include "http/request_context.h"
#include "http/router.h"
#include "http/static_files.h"

namespace korvant::http {

// Finds the signed-in user of a request from its cookie, or nullopt.
using Authenticator = std::function<std::optional<SignedInUser>(const Request&)>;

// Decides what answers a request: a request from a foreign page is refused
// first; /api/ goes through the session gate, the permissions table (the
// route's group of actions against the user's role: 409 with the reason when
// refused, since 401 and 403 sign the client out) and the router on a worker
// pool; everything else is a static file answered at once. The answer is
// handed to `done` on whichever thread produced it.
class RequestDispatcher {
 public:
  using Done = std::function<void(Response)>;

  // `allowedOrigins` are pages besides the server's own that may call it
  // (such as a development server), as scheme://host[:port].
  RequestDispatcher(const Router& router, Authenticator authenticate, const access::Permissions& permissions,
                    const StaticFiles& files, boost::asio::thread_pool& apiPool, boost::asio::thread_pool& hashingPool,
                    std::vector<std::string> allowedOrigins = {});

  void dispatch(Request request, const std::string& clientAddress, Done done) const;

  // The whole API answer for one request on a worker-pool route.
  Response answerApi(const Request& request, const RouteMatch& match, const std::string& clientAddress) const;

 private:
  std::optional<Response> refuseForeign(const Request& request) const;
  // Runs `handler` behind the session gate and the permissions table,
  // turning refusals and failures into answers.
  template <class Answer>
  Response guarded(const Request& request, const RouteMatch& match, const std::string& clientAddress,
                   Answer&& handler) const;

  const Router& router_;
  Authenticator authenticate_;
  const access::Permissions& permissions_;
  const StaticFiles& files_;
  boost::asio::thread_pool& apiPool_;
  boost::asio::thread_pool& hashingPool_;
  std::vector<std::string> allowedOrigins_;
};

}  // namespace korvant::http
