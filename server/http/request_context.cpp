#include "http/request_context.h"

#include <charconv>
#include <cstdint>

#include "http/url.h"

namespace korvant::http {

const std::string& RequestContext::param(std::string_view name) const {
  for (const auto& [key, value] : params_) {
    if (key == name) return value;
  }
  // A handler asking for a segment its own pattern does not have is a bug.
  throw std::logic_error("route has no parameter " + std::string(name));
}

std::int64_t RequestContext::idParam(std::string_view name) const { return parseId(param(name), name); }

std::optional<std::string> RequestContext::query(std::string_view name) const {
  return queryValue(splitTarget(request_.target()).query, name);
}

const Json& RequestContext::json() {
  if (!json_) {
    json_ = parseJsonBody(request_.body());
  }
  return *json_;
}

Json parseJsonBody(std::string_view body) {
  // The callback sees each object or array as it opens, with the depth it
  // opens at, so a deep body is refused before anything below the limit is built.
  auto check = [](int depth, Json::parse_event_t event, Json& parsed) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth) {
      throw HttpError(Status::bad_request, std::string(reason::kJsonTooDeep));
    }
    // SQLite and C strings would cut text at a NUL: refuse it rather than store less.
    if ((event == Json::parse_event_t::key || event == Json::parse_event_t::value) && parsed.is_string() &&
        parsed.get_ref<const std::string&>().find('\0') != std::string::npos) {
      throw HttpError(Status::bad_request, std::string(reason::kNulInText));
    }
    return true;
  };
  Json parsed = Json::parse(body, check, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) throw HttpError(Status::bad_request, std::string(reason::kMalformedJson));
  return parsed;
}

std::int64_t parseId(std::string_view text, std::string_view field) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1) {
    throw HttpError(Status::bad_request,
                    "Некоректний ідентифікатор «" + std::string(field) + "»: " + std::string(text));
  }
  return value;
}

std::int64_t readId(const Json& value, std::string_view field) {
  // JSON keeps non-negative whole numbers unsigned: read them as such, since
  // one above the signed 64-bit range would wrap when read as int64.
  if (value.is_number_unsigned()) {
    std::uint64_t number = value.get<std::uint64_t>();
    if (number >= 1 && number <= std::uint64_t(INT64_MAX)) return static_cast<std::int64_t>(number);
  } else if (value.is_number_integer() && value.get<std::int64_t>() >= 1) {
    return value.get<std::int64_t>();
  }
  throw HttpError(Status::bad_request, "Некоректний ідентифікатор «" + std::string(field) + "»: " + value.dump());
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
