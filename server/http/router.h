#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "http/request_context.h"

namespace korvant::http {

using Handler = std::function<Response(RequestContext&)>;

// A handler that hashes or verifies passwords comes in two parts. The first
// runs at once on the I/O thread: it reads the request and either answers
// (a refusal costs no hashing and waits on nothing) or hands back the slow
// part, which runs on a small pool reserved for hashing, so a burst of
// sign-ins waits only on itself. Every other handler runs on the worker pool.
using SlowPart = std::function<Response()>;
using StagedHandler = std::function<std::variant<Response, SlowPart>(RequestContext&)>;

struct Route {
  beast_http::verb method;
  std::string pattern;
  std::vector<std::string> segments;
  Handler handler;       // runs on the worker pool, or
  StagedHandler staged;  // runs in two parts as above
};

struct RouteFound {
  const Route* route;
  std::vector<std::pair<std::string, std::string>> params;
};
struct MethodNotAllowed {
  std::string allow;  // the methods the path does answer, for the Allow header
};
struct NoRoute {};
using RouteMatch = std::variant<RouteFound, MethodNotAllowed, NoRoute>;

// A table of (method, pattern) -> handler. Patterns are absolute paths whose
// segments are literal or `{name}`; where two patterns match, the one with a
// literal segment earlier wins, so `Orders/reserved` beats `Orders/{id}`.
class Router {
 public:
  void add(beast_http::verb method, std::string pattern, Handler handler);
  void addStaged(beast_http::verb method, std::string pattern, StagedHandler handler);

  void get(std::string pattern, Handler handler) { add(beast_http::verb::get, std::move(pattern), std::move(handler)); }
  void post(std::string pattern, Handler handler) {
    add(beast_http::verb::post, std::move(pattern), std::move(handler));
  }
  void put(std::string pattern, Handler handler) { add(beast_http::verb::put, std::move(pattern), std::move(handler)); }
  void del(std::string pattern, Handler handler) {
    add(beast_http::verb::delete_, std::move(pattern), std::move(handler));
  }

  // `path` is the raw path of the target (no query); segments are decoded here.
  RouteMatch match(beast_http::verb method, std::string_view path) const;

 private:
  void add(Route route);

  std::vector<Route> routes_;
};

}  // namespace korvant::http
