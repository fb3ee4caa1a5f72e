#include "http/body_fields.h"

#include <cmath>
#include <limits>

namespace korvant::http {

namespace {

const Json* member(const Json& object, std::string_view field) {
  auto it = object.find(field);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void refuseField(std::string_view field, std::string_view problem) {
  throw HttpError(Status::bad_request, "Поле «" + std::string(field) + "» " + std::string(problem));
}

std::string requireFilledText(const Json& object, std::string_view field) {
  const Json* value = member(object, field);
  if (!value) refuseField(field, "обов'язкове");
  if (!value->is_string()) refuseField(field, "має бути текстом");
  const std::string& text = value->get_ref<const std::string&>();
  if (blank(text)) refuseField(field, "обов'язкове");
  return text;
}

std::string textOr(const Json& object, std::string_view field, std::string_view fallback) {
  const Json* value = member(object, field);
  if (!value) return std::string(fallback);
  if (!value->is_string()) refuseField(field, "має бути текстом");
  return value->get<std::string>();
}

std::int64_t requireCount(const Json& object, std::string_view field) {
  const Json* value = member(object, field);
  if (!value) refuseField(field, "обов'язкове");
  if (value->is_number_unsigned()) {
    if (value->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
      return value->get<std::int64_t>();
    }
  } else if (value->is_number_integer()) {
    if (value->get<std::int64_t>() >= 0) return value->get<std::int64_t>();
  } else if (value->is_number_float()) {
    double number = value->get<double>();
    if (number >= 0 && std::trunc(number) == number && number < 9.0e15) return static_cast<std::int64_t>(number);
  }
  refuseField(field, "має бути цілим невід'ємним числом");
}

double numberOr(const Json& object, std::string_view field, double fallback) {
  return optionalNumber(object, field).value_or(fallback);
}

std::optional<double> optionalNumber(const Json& object, std::string_view field) {
  const Json* value = member(object, field);
  if (!value) return std::nullopt;
  if (!value->is_number()) refuseField(field, "має бути числом");
  return value->get<double>();
}

Json wireNumber(double value) {
  if (std::trunc(value) == value && std::fabs(value) < 9.0e15) return static_cast<std::int64_t>(value);
  return value;
}

}  // namespace korvant::http
