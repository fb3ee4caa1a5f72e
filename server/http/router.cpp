/*
 * Keeps a list of routes and finds the one that answers a method and a raw path. Registration
 * splits each pattern into segments once; a lookup splits the path the same way and scans the
 * whole list, since a later route may rank higher. A path that fits only routes of other methods
 * yields their names instead of a plain miss.
 */
#include "http/router.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "http/url.h"

namespace korvant::http {

namespace {

// An empty result means the path is not absolute. "/" gives one empty segment and "/a/" gives "a"
// and "", so a trailing slash makes a different path. The parts are views into the caller's text.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  if (path.empty() || path.front() != '/') return parts;
  path.remove_prefix(1);
  while (true) {
    auto slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

bool isParam(std::string_view segment) { return segment.size() > 2 && segment.front() == '{' && segment.back() == '}'; }

// Literal positions of a match, compared lexicographically: earlier literals win.
using Specificity = std::vector<bool>;

}  // namespace

void Router::add(beast_http::verb method, std::string pattern, RouteAction action, Handler handler) {
  add(Route{method, std::move(pattern), {}, std::move(action), std::move(handler), {}});
}

void Router::addStaged(beast_http::verb method, std::string pattern, RouteAction action, StagedHandler handler) {
  add(Route{method, std::move(pattern), {}, std::move(action), {}, std::move(handler)});
}

void Router::add(Route route) {
  for (std::string_view part : splitPath(route.pattern)) route.segments.emplace_back(part);
  if (route.segments.empty()) throw std::invalid_argument("route pattern must start with '/': " + route.pattern);
  for (const Route& existing : routes_) {
    if (existing.method == route.method && existing.pattern == route.pattern) {
      throw std::invalid_argument("route registered twice: " + route.pattern);
    }
  }
  routes_.push_back(std::move(route));
}

RouteMatch Router::match(beast_http::verb method, std::string_view path) const {
  std::vector<std::string_view> parts = splitPath(path);
  const Route* best = nullptr;
  Specificity bestRank;
  std::vector<std::pair<std::string, std::string>> bestParams;
  std::string allow;

  for (const Route& route : routes_) {
    if (route.segments.size() != parts.size()) continue;
    Specificity rank;
    std::vector<std::pair<std::string, std::string>> params;
    bool matches = true;
    for (std::size_t i = 0; i < parts.size() && matches; ++i) {
      const std::string& segment = route.segments[i];
      if (isParam(segment)) {
        // Decoding comes after splitting, so an escaped slash (%2F) stays inside the value. A
        // broken escape or an empty value rules the route out.
        std::optional<std::string> value = percentDecode(parts[i]);
        matches = value && !value->empty();
        if (matches) params.emplace_back(segment.substr(1, segment.size() - 2), std::move(*value));
        rank.push_back(false);
      } else {
        // Literals are compared with the raw segment, so an escaped spelling of one does not
        // match.
        matches = segment == parts[i];
        rank.push_back(true);
      }
    }
    if (!matches) continue;
    if (route.method != method) {
      std::string name(beast_http::to_string(route.method));
      if (allow.find(name) == std::string::npos) allow += (allow.empty() ? "" : ", ") + name;
      continue;
    }
    // For Orders/reserved the ranks are {true, true} and, for Orders/{id}, {true, false}; the
    // first is greater. On equal ranks the route registered earlier stays.
    if (!best || rank > bestRank) {
      best = &route;
      bestRank = std::move(rank);
      bestParams = std::move(params);
    }
  }
  // The result points into routes_, so a later add() can leave it dangling.
  if (best) return RouteFound{best, std::move(bestParams)};
  if (!allow.empty()) return MethodNotAllowed{std::move(allow)};
  return NoRoute{};
}

}  // namespace korvant::http
