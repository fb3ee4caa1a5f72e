/*
 * Reads single members of a JSON request body and checks them. A reader finds the member, checks
 * its JSON type, then passes the value to checkedText or checkedNumber for the limits of its Kind.
 * Every refusal goes through refuseField, which throws a 400 naming the field, so callers get a
 * usable value or no return at all.
 */
#include "http/body_fields.h"

#include <cmath>
#include <limits>

#include "text/names.h"

namespace korvant::http {

namespace {

// A missing member and an explicit null are treated alike. The pointer leads into `object` and is
// good only while that stays unchanged.
const Json* member(const Json& object, std::string_view field) {
  auto it = object.find(field);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

bool blank(std::string_view text) { return text::trimBlanks(text).empty(); }

const std::string& textMember(const Json& value, std::string_view field) {
  if (!value.is_string()) refuseField(field, "має бути текстом");
  return value.get_ref<const std::string&>();
}

}  // namespace

void refuseField(std::string_view field, std::string_view problem) {
  throw HttpError(Status::bad_request, "Поле «" + std::string(field) + "» " + std::string(problem));
}

std::string checkedText(std::string_view field, std::string_view text, Kind kind) {
  if (kind == Kind::LongText) {
    if (text.size() > kMaxLongTextBytes) {
      refuseField(field, "задовге: більше " + std::to_string(kMaxLongTextBytes / 1024) + " КіБ");
    }
    return std::string(text);
  }
  std::string kept(text);
  if (kind == Kind::Name) {
    // Names are trimmed and brought to NFC first, so the checks and the length limit apply to the
    // text that is returned. Other kinds keep their blanks.
    auto nfc = text::toNfc(text::trimBlanks(text));
    if (!nfc) refuseField(field, "має бути текстом у кодуванні UTF-8");
    if (auto problem = text::nameProblem(*nfc)) refuseField(field, *problem);
    kept = std::move(*nfc);
  }
  // Counted on the bytes first, so a huge text is refused without walking it.
  if (kept.size() > kMaxShortTextCharacters * 4 || text::characterCount(kept) > kMaxShortTextCharacters) {
    refuseField(field, "задовге: більше " + std::to_string(kMaxShortTextCharacters) + " символів");
  }
  return kept;
}

double checkedNumber(std::string_view field, double value, Kind kind) {
  NumberRange range = rangeOf(kind);
  // NaN compares false with both bounds and would slip through without the isfinite test.
  if (!std::isfinite(value) || value < range.min || value > range.max) {
    refuseField(field, std::string(isWhole(kind) ? "має бути цілим числом" : "має бути числом") + " від " +
                           wireNumber(range.min).dump() + " до " + wireNumber(range.max).dump());
  }
  return value;
}

std::string requireFilledText(const Json& object, std::string_view field, Kind kind) {
  const Json* value = member(object, field);
  if (!value) refuseField(field, "обов'язкове");
  const std::string& text = textMember(*value, field);
  // Text of blanks alone counts as missing, but " A " as ShortText is returned with its blanks.
  if (blank(text)) refuseField(field, "обов'язкове");
  return checkedText(field, text, kind);
}

std::string textOr(const Json& object, std::string_view field, std::string_view fallback, Kind kind) {
  // The fallback is for a missing or null member only and is not checked; an empty string in the
  // body stays empty.
  return optionalText(object, field, kind).value_or(std::string(fallback));
}

std::optional<std::string> optionalText(const Json& object, std::string_view field, Kind kind) {
  const Json* value = member(object, field);
  if (!value) return std::nullopt;
  return checkedText(field, textMember(*value, field), kind);
}

std::int64_t requireCount(const Json& object, std::string_view field) {
  const Json* value = member(object, field);
  if (!value) refuseField(field, "обов'язкове");
  // The library also reports unsigned numbers as integers, so this test comes first; otherwise a
  // value above the int64 maximum would be converted before being compared.
  if (value->is_number_unsigned()) {
    if (value->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
      return value->get<std::int64_t>();
    }
  } else if (value->is_number_integer()) {
    if (value->get<std::int64_t>() >= 0) return value->get<std::int64_t>();
  } else if (value->is_number_float()) {
    double number = value->get<double>();
    // Accepts 5.0 but not 5.5. Below 9.0e15, just under 2^53, a double holds every whole number
    // exactly.
    if (number >= 0 && std::trunc(number) == number && number < 9.0e15) return static_cast<std::int64_t>(number);
  }
  refuseField(field, "має бути цілим невід'ємним числом");
}

std::int64_t requireWhole(const Json& object, std::string_view field, Kind kind) {
  std::int64_t value = requireCount(object, field);
  checkedNumber(field, static_cast<double>(value), kind);
  return value;
}

double numberOr(const Json& object, std::string_view field, double fallback, Kind kind) {
  return optionalNumber(object, field, kind).value_or(fallback);
}

std::optional<double> optionalNumber(const Json& object, std::string_view field, Kind kind) {
  const Json* value = member(object, field);
  if (!value) return std::nullopt;
  if (!value->is_number()) refuseField(field, "має бути числом");
  return checkedNumber(field, value->get<double>(), kind);
}

Json wireNumber(double value) {
  // Writes 12.0 as 12 and leaves 12.5 alone. The bound also keeps the cast within int64; infinity
  // and NaN fail the test and stay doubles.
  if (std::trunc(value) == value && std::fabs(value) < 9.0e15) return static_cast<std::int64_t>(value);
  return value;
}

}  // namespace korvant::http
