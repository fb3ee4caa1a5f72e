#pragma once

#include <functional>
#include <optional>

#include "http/responses.h"

namespace korvant::testing {

// The refusal a service call ends with; none when it goes through.
inline std::optional<korvant::http::HttpError> refusalOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const korvant::http::HttpError& e) {
    return e;
  }
  return std::nullopt;
}

// Its status; ok when the call goes through.
inline korvant::http::Status refusal(const std::function<void()>& call) {
  auto refused = refusalOf(call);
  return refused ? refused->status() : korvant::http::Status::ok;
}

}  // namespace korvant::testing
