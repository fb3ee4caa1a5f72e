#pragma once
// A small validating JSON reader for bridge messages. Values are views into the
// message text, so a large byte array is walked in place instead of becoming
// millions of heap nodes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "result.h"

namespace korvant::json {

enum class Kind { Null, Boolean, Number, String, Array, Object };

struct Value {
  Kind kind;
  std::string_view text;  // the value's own JSON text
};

// Checks the whole text: exactly one value, surrounded by optional whitespace.
Result<Value> parse(std::string_view text);

// The accessors below take values that came out of parse().
std::optional<Value> member(Value object, std::string_view name);           // last one wins, as in JS
void forEachElement(Value array, const std::function<bool(Value)>& visit);  // stops on false
double number(Value value);
std::string string(Value value);

// `text` as a JSON string literal.
std::string quote(std::string_view text);

}  // namespace korvant::json
