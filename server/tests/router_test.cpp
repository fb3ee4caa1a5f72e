#include <gtest/gtest.h>

#include "http/router.h"

namespace korvant::http {
namespace {

using verb = beast_http::verb;

Handler answering(std::string name) {
  return [name](RequestContext&) { return text(Status::ok, name); };
}

// Names the route a (method, path) reaches, or "405: <Allow>" / "404".
std::string reach(const Router& router, verb method, std::string_view path) {
  RouteMatch match = router.match(method, path);
  if (auto* found = std::get_if<RouteFound>(&match)) {
    std::string out = found->route->pattern;
    // Parameters are appended as matched, already percent-decoded, so a case shows both the chosen
    // pattern and its values.
    for (const auto& [name, value] : found->params) out += " " + name + "=" + value;
    return out;
  }
  if (auto* wrong = std::get_if<MethodNotAllowed>(&match)) return "405: " + wrong->allow;
  return "404";
}

TEST(RouterTest, MatchesPatternsWithLiteralSegmentsBeforeParameters) {
  Router router;
  router.get("/api/Orders", answering("list"));
  router.post("/api/Orders", access::Action::Sales, answering("create"));
  router.del("/api/Orders/{id}", access::Action::OrderWorkflow, answering("delete"));
  router.get("/api/Orders/{id}/mockup", answering("mockup"));
  // This literal path answers GET for "reserved" alone. No GET route takes an arbitrary id, so GET
  // /api/Orders/17 finds just the DELETE pattern and gives 405.
  router.get("/api/Orders/reserved", answering("reserved"));
  router.put("/api/Orders/{id}/status", access::Action::OrderWorkflow, answering("status"));
  router.del("/api/Wms/rolls/{barcode}", access::Action::Warehouse, answering("roll"));

  struct Case {
    verb method;
    const char* path;
    const char* reached;
  };
  // Decoding follows the split into segments: %2F becomes a slash inside the barcode instead of
  // starting a new segment. Matching is case-sensitive, and a broken escape such as %zz matches
  // nothing.
  for (const Case& c : {
           Case{verb::get, "/api/Orders", "/api/Orders"},
           Case{verb::post, "/api/Orders", "/api/Orders"},
           Case{verb::delete_, "/api/Orders/17", "/api/Orders/{id} id=17"},
           Case{verb::get, "/api/Orders/reserved", "/api/Orders/reserved"},
           Case{verb::get, "/api/Orders/17/mockup", "/api/Orders/{id}/mockup id=17"},
           Case{verb::put, "/api/Orders/17/status", "/api/Orders/{id}/status id=17"},
           Case{verb::delete_, "/api/Wms/rolls/R%2F001%20A", "/api/Wms/rolls/{barcode} barcode=R/001 A"},
           Case{verb::put, "/api/Orders", "405: GET, POST"},
           Case{verb::get, "/api/Orders/17", "405: DELETE"},
           Case{verb::get, "/api/Orders/", "404"},  // an empty id is no id
           Case{verb::get, "/api/Orders/17/other", "404"},
           Case{verb::get, "/api/orders", "404"},
           Case{verb::delete_, "/api/Wms/rolls/%zz", "404"},
       }) {
    EXPECT_EQ(reach(router, c.method, c.path), c.reached) << c.path;
  }
}

TEST(RouterTest, RefusesARouteRegisteredTwice) {
  Router router;
  router.get("/api/Orders/{id}", answering("a"));
  EXPECT_THROW(router.get("/api/Orders/{id}", answering("b")), std::invalid_argument);
  // A pattern without its leading slash is refused at registration too.
  EXPECT_THROW(router.get("api/Orders", answering("c")), std::invalid_argument);
}

TEST(RequestContextTest, ParsesParametersAndBodyOrRefusesWith400) {
  Request request{verb::put, "/api/Orders/x12?from=2024-01-01&q=a+b%21", 11};
  request.body() = "{\"name\": \"Плівка\"}";
  // The nullopt stands for no signed-in user, which the last check relies on.
  RequestContext ctx(request, std::nullopt);
  ctx.setParams({{"id", "x12"}, {"n", "42"}});
  EXPECT_EQ(ctx.param("id"), "x12");
  EXPECT_EQ(ctx.idParam("n"), 42);
  EXPECT_EQ(ctx.query("from"), "2024-01-01");
  // In a query, + means a space and %21 an exclamation mark.
  EXPECT_EQ(ctx.query("q"), "a b!");
  EXPECT_EQ(ctx.query("none"), std::nullopt);
  EXPECT_EQ(requireString(ctx.json(), "name"), "Плівка");
  EXPECT_EQ(optionalString(ctx.json(), "absent"), std::nullopt);

  // Written as try and catch because the status matters here, not just the exception type.
  try {
    ctx.idParam("id");
    FAIL() << "a non-numeric id was accepted";
  } catch (const HttpError& e) {
    EXPECT_EQ(e.status(), Status::bad_request);
  }
  EXPECT_THROW(ctx.signedInUser(), HttpError);
}

}  // namespace
}  // namespace korvant::http
