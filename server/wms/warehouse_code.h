#pragma once

#include <array>
#include <string_view>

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

// Five decimal digits: the form of a warehouse code.
bool isWarehouseCode(std::string_view code);

}  // namespace korvant::wms
