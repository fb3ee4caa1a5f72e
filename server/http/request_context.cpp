#include "http/request_context.h"

#include <charconv>

#include "http/url.h"

namespace korvant::http {

const std::string& RequestContext::param(std::string_view name) const {
  for (const auto& [key, value] : params_) {
    if (key == name) return value;
  }
  // A handler asking for a segment its own pattern does not have is a bug.
  throw std::logic_error("route has no parameter " + std::string(name));
}

std::int64_t RequestContext::intParam(std::string_view name) const {
  const std::string& text = param(name);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    throw HttpError(Status::bad_request, "Некоректний ідентифікатор: " + text);
  }
  return value;
}

std::optional<std::string> RequestContext::query(std::string_view name) const {
  return queryValue(splitTarget(request_.target()).query, name);
}

const Json& RequestContext::json() {
  if (!json_) {
    Json parsed = Json::parse(request_.body(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) throw HttpError(Status::bad_request, std::string(reason::kMalformedJson));
    json_ = std::move(parsed);
  }
  return *json_;
}

const SignedInUser& RequestContext::signedInUser() const {
  if (!user_) throw HttpError(Status::unauthorized, std::string(reason::kSignInRequired));
  return *user_;
}

const Json& requireObject(const Json& body) {
  if (!body.is_object()) throw HttpError(Status::bad_request, "Тіло запиту має бути JSON-об'єктом");
  return body;
}

std::string requireString(const Json& object, std::string_view field) {
  auto it = object.find(field);
  if (it == object.end() || !it->is_string()) {
    throw HttpError(Status::bad_request, "Поле «" + std::string(field) + "» має бути текстом");
  }
  return it->get<std::string>();
}

std::optional<std::string> optionalString(const Json& object, std::string_view field) {
  auto it = object.find(field);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw HttpError(Status::bad_request, "Поле «" + std::string(field) + "» має бути текстом");
  return it->get<std::string>();
}

}  // namespace korvant::http
