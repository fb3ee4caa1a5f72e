/*
 * Builds the responses that handlers and the dispatcher send, as HTTP/1.1 messages (the 11).
 * Security headers are not set by the builders but added in a separate step.
 */
#include "http/responses.h"

namespace korvant::http {

Response json(const Json& body, Status status) {
  Response res{status, 11};
  res.set(beast_http::field::content_type, "application/json; charset=utf-8");
  // Text from the database may hold invalid UTF-8; replace it rather than throw.
  res.body() = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  // Derives Content-Length from the body, so it has to follow the assignment of the body.
  res.prepare_payload();
  return res;
}

Response created(const Json& body) { return json(body, Status::created); }

Response noContent() {
  Response res{Status::no_content, 11};
  res.prepare_payload();
  return res;
}

Response text(Status status, std::string_view body) {
  Response res{status, 11};
  res.set(beast_http::field::content_type, "text/plain; charset=utf-8");
  res.body() = std::string(body);
  res.prepare_payload();
  return res;
}

Response redirect(std::string_view location) {
  Response res{Status::found, 11};
  res.set(beast_http::field::location, location);
  res.prepare_payload();
  return res;
}

namespace {
constexpr std::string_view kContentSecurityPolicy = "Content-Security-Policy";
}  // namespace

void addSecurityHeaders(Response& res) {
  res.set("X-Content-Type-Options", "nosniff");
  // set() replaces an existing field, so without this test a page's own policy would be lost to
  // the framing rule alone.
  if (res.find(kContentSecurityPolicy) == res.end()) {
    res.set(kContentSecurityPolicy, "frame-ancestors 'none'");
  }
}

}  // namespace korvant::http
