#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "access/action_groups.h"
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

// The group of actions a request on a route belongs to, which the
// permissions table gives to roles: one group, or one that the request itself
// names (an approval says which of the two it gives).
class RouteAction {
 public:
  RouteAction(access::Action action) : fixed_(action) {}
  template <class Choose>
  requires std::is_invocable_r_v<access::Action, Choose, const RequestContext&> RouteAction(Choose choose)
      : choose_(std::move(choose)) {}

  access::Action of(const RequestContext& ctx) const { return choose_ ? choose_(ctx) : fixed_; }

 private:
  access::Action fixed_ = access::Action::Read;
  std::function<access::Action(const RequestContext&)> choose_;
};

struct Route {
  beast_http::verb method;
  std::string pattern;
  std::vector<std::string> segments;
  RouteAction action;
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

// A table of (method, pattern) -> group of actions and handler. Patterns are
// absolute paths whose segments are literal or `{name}`; where two patterns
// match, the one with a literal segment earlier wins, so `Orders/reserved`
// beats `Orders/{id}`. A read is every signed-in user's; every other route
// names its group where it is registered, and the dispatcher checks the
// user's role against it before the handler runs.
class Router {
 public:
  void add(beast_http::verb method, std::string pattern, RouteAction action, Handler handler);
  void addStaged(beast_http::verb method, std::string pattern, RouteAction action, StagedHandler handler);

  void get(std::string pattern, Handler handler) {
    add(beast_http::verb::get, std::move(pattern), access::Action::Read, std::move(handler));
  }
  void post(std::string pattern, RouteAction action, Handler handler) {
    add(beast_http::verb::post, std::move(pattern), std::move(action), std::move(handler));
  }
  void put(std::string pattern, RouteAction action, Handler handler) {
    add(beast_http::verb::put, std::move(pattern), std::move(action), std::move(handler));
  }
  void del(std::string pattern, RouteAction action, Handler handler) {
    add(beast_http::verb::delete_, std::move(pattern), std::move(action), std::move(handler));
  }

  // `path` is the raw path of the target (no query); segments are decoded here.
  RouteMatch match(beast_http::verb method, std::string_view path) const;

 private:
  void add(Route route);

  std::vector<Route> routes_;
};

}  // namespace korvant::http
