#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "http/responses.h"

namespace korvant::http {

// The signed-in user behind a request, as the session gate found it.
struct SignedInUser {
  std::int64_t id;
  std::string username;
  std::string role;
};

// What a handler gets: the request, the `{name}` segments of its route, the
// JSON body on demand and the signed-in user.
class RequestContext {
 public:
  RequestContext(const Request& request, std::optional<SignedInUser> user, std::string clientAddress = {})
      : request_(request), user_(std::move(user)), clientAddress_(std::move(clientAddress)) {}

  const Request& request() const { return request_; }
  // The peer's IP address as text.
  const std::string& clientAddress() const { return clientAddress_; }

  // The decoded value of the route's `{name}` segment.
  const std::string& param(std::string_view name) const;
  // `{name}` as a record id; a 400 refusal when it is not one.
  std::int64_t idParam(std::string_view name) const;
  std::optional<std::string> query(std::string_view name) const;

  // The body parsed as JSON (once); a 400 refusal when it is not JSON.
  const Json& json();

  // Present on every route except the public ones (the session gate refuses
  // the rest), so handlers behind the gate may use `signedInUser()`.
  const std::optional<SignedInUser>& user() const { return user_; }
  const SignedInUser& signedInUser() const;

  void setParams(std::vector<std::pair<std::string, std::string>> params) { params_ = std::move(params); }

 private:
  const Request& request_;
  std::optional<SignedInUser> user_;
  std::string clientAddress_;
  std::vector<std::pair<std::string, std::string>> params_;
  std::optional<Json> json_;
};

// How deep objects and arrays may nest in a request body. No form needs more
// than a few levels; the bound keeps every later walk over the value shallow.
inline constexpr int kMaxJsonDepth = 64;

// The one way request bodies become JSON: refuses with 400 a body that is not
// JSON, nests deeper than kMaxJsonDepth (checked while parsing, before any
// deeper value is built) or holds a NUL in any text.
Json parseJsonBody(std::string_view body);

// A record id: a whole number from 1 to the largest 64-bit integer, given as
// decimal text or as a JSON number; a 400 refusal naming `field` otherwise.
std::int64_t parseId(std::string_view text, std::string_view field);
std::int64_t readId(const Json& value, std::string_view field);

// Reads a field of a JSON object, refusing with 400 and the field's name when
// it is missing or of another type. Optional variants accept absence and null.
std::string requireString(const Json& object, std::string_view field);
std::optional<std::string> optionalString(const Json& object, std::string_view field);
const Json& requireObject(const Json& body);

}  // namespace korvant::http
