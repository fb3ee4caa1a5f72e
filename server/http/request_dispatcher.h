#pragma once

#include <boost/asio/thread_pool.hpp>
#include <functional>
#include <optional>

#include "http/request_context.h"
#include "http/router.h"
#include "http/static_files.h"

namespace korvant::http {

// Finds the signed-in user of a request from its cookie, or nullopt.
using Authenticator = std::function<std::optional<SignedInUser>(const Request&)>;

// Decides what answers a request: /api/ goes through the session gate and
// the router on a worker pool; everything else is a static file answered at
// once. The answer is handed to `done` on whichever thread produced it.
class RequestDispatcher {
 public:
  using Done = std::function<void(Response)>;

  RequestDispatcher(const Router& router, Authenticator authenticate, const StaticFiles& files,
                    boost::asio::thread_pool& apiPool, boost::asio::thread_pool& hashingPool);

  void dispatch(Request request, Done done) const;

  // The whole API answer for one request; runs on a worker thread.
  Response answerApi(const Request& request, const RouteMatch& match) const;

 private:
  const Router& router_;
  Authenticator authenticate_;
  const StaticFiles& files_;
  boost::asio::thread_pool& apiPool_;
  boost::asio::thread_pool& hashingPool_;
};

}  // namespace korvant::http
