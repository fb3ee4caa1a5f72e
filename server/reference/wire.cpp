/*
 * Turns JSON request bodies into the values a reference record is stored with. readRecord walks
 * the resource's fields and takes each value from the stored record, the field's fallback or,
 * through readValue, the body; the first bad field ends the reading with a refusal. The drawing
 * and the id are not in that walk: readDrawing and checkBodyId read them from the same body.
 * Nothing is kept between calls.
 */
#include "reference/wire.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "http/body_fields.h"
#include "http/request_context.h"
#include "text/names.h"

namespace korvant::reference {

namespace {

using http::HttpError;
using http::refuseField;
using http::Status;

// Forms send an emptied optional number as "" or null; both mean no value.
bool isNoValue(const Field& field, const Json& value) {
  // A text of blanks alone counts as no value only for text kinds. For the other kinds just ""
  // does, so " " sent for a number goes on to the type checks and is refused there.
  if (value.is_null()) return true;
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    return http::isText(field.kind) ? text::trimBlanks(text).empty() : text.empty();
  }
  return false;
}

Json readInteger(const Field& field, const Json& value) {
  std::optional<std::int64_t> whole;
  if (value.is_number_integer() && !value.is_number_unsigned()) whole = value.get<std::int64_t>();
  // The library counts unsigned numbers as integers too, hence the two branches. A value above the
  // signed maximum, such as 9223372036854775808, would wrap to a negative one, so it leaves
  // `whole` empty and is refused below.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
    whole = value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    // 5.0 is a whole number however the sender spelt it.
    double number = value.get<double>();
    // Below 9.0e15, just under 2^53, a double holds whole numbers exactly and the cast cannot
    // overflow. 5.5 fails the first test, 1e16 the second.
    if (std::trunc(number) == number && std::fabs(number) < 9.0e15) whole = static_cast<std::int64_t>(number);
  }
  if (!whole) refuseField(field.wire, "має бути цілим числом");
  http::checkedNumber(field.wire, static_cast<double>(*whole), field.kind);
  return *whole;
}

Json readValue(const Field& field, const Json& value) {
  if (isNoValue(field, value)) {
    if (field.required) refuseField(field.wire, "обов'язкове");
    // An optional text keeps an empty text as sent; numbers store no value.
    if (!http::isText(field.kind) || !value.is_string()) return nullptr;
  }
  if (http::isText(field.kind)) {
    if (!value.is_string()) refuseField(field.wire, "має бути текстом");
    return http::checkedText(field.wire, value.get_ref<const std::string&>(), field.kind);
  }
  if (field.kind == Kind::Id) return http::readId(value, field.wire);
  if (http::isWhole(field.kind)) return readInteger(field, value);
  if (!value.is_number()) refuseField(field.wire, "має бути числом");
  http::checkedNumber(field.wire, value.get<double>(), field.kind);
  return value;
}

}  // namespace

Values readRecord(const Resource& resource, const Json& body, const Json* stored) {
  // Looking up a member in an array or a scalar finds nothing, so without this check such a body
  // would read as an empty object and an update would quietly keep everything.
  if (!body.is_object()) throw HttpError(Status::bad_request, "Тіло запиту має бути JSON-об'єктом");
  Values values;
  values.reserve(resource.fields.size());
  for (const Field& field : resource.fields) {
    auto given = body.find(field.wire);
    bool present = given != body.end();
    // This comes first so that a KeptOnUpdate field ignores whatever the body says, without even
    // checking it. `stored` must be an object keyed by wire names; a name it lacks gives null.
    if (stored && (!present || field.access == Access::KeptOnUpdate)) {
      values.push_back(stored->value(field.wire, Json(nullptr)));
    } else if (!present) {
      if (field.required) refuseField(field.wire, "обов'язкове");
      // The fallback skips readValue, so the field table itself has to hold a valid one. Each pass
      // adds exactly one value, which keeps values[i] matched to fields[i].
      values.push_back(field.fallback);
    } else {
      values.push_back(readValue(field, *given));
    }
  }
  return values;
}

DrawingChange readDrawing(const Json& body, bool creating) {
  auto given = body.find("imageBase64");
  // Silence means different things: a new die starts without a drawing, an existing one keeps its
  // own. An explicit null or "" removes it in both cases.
  if (given == body.end()) return {creating ? DrawingChange::Remove : DrawingChange::Keep, {}};
  if (given->is_null()) return {DrawingChange::Remove, {}};
  if (!given->is_string()) refuseField("imageBase64", "має бути текстом");
  const std::string& text = given->get_ref<const std::string&>();
  if (text.empty()) return {DrawingChange::Remove, {}};
  if (text == kHasImage) {
    // The marker stands for the drawing already stored; a new die has none.
    if (creating) refuseField("imageBase64", "має містити креслення, а не позначку HAS_IMAGE");
    return {DrawingChange::Keep, {}};
  }
  return {DrawingChange::Replace, text};
}

void checkBodyId(const Json& body, std::int64_t pathId) {
  auto given = body.find("id");
  // A body may leave its id out or send null; only an id that differs from the path's, say 7 sent
  // to /9, is refused.
  if (given == body.end() || given->is_null()) return;
  if (http::readId(*given, "id") != pathId) {
    refuseField("id",
                "(" + given->dump() + ") не збігається з ідентифікатором в адресі (" + std::to_string(pathId) + ")");
  }
}

}  // namespace korvant::reference
