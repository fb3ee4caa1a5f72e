#pragma once

#include <array>
#include <string_view>

#include "auth/failure_throttle.h"

namespace korvant::wms {

// The warehouse access code that every /api/Wms/ request carries in
// X-WMS-Auth. Only a digest of it is kept, and a given value is compared as a
// digest of the same length in constant time, so neither the bytes nor the
// length of the code show in how long a refusal takes.
class WarehouseCode {
 public:
  explicit WarehouseCode(std::string_view code);
  bool admits(std::string_view given) const;

 private:
  std::array<unsigned char, 32> digest_{};
};

// Wrong codes are slowed down like failed sign-ins, per session and per
// client address: 10 free, then a lock of 1 s that doubles up to 15 minutes.
// A check takes no time, so several may run at once (the client asks for the
// racks and the rolls together).
inline constexpr auth::ThrottlePolicy kWrongCodePolicy{
    .freeFailuresPerCaller = 10, .freeFailuresPerAddress = 10, .maxRunning = 16};

// Five decimal digits: the form of a warehouse code.
bool isWarehouseCode(std::string_view code);

}  // namespace korvant::wms
