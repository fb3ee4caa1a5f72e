/*
 * Hashes the warehouse code once on construction, then hashes each given value the same way and
 * compares the two digests. The check of a code's form is separate and needs no object.
 */
#include "wms/warehouse_code.h"

#include <sodium.h>

#include <stdexcept>

namespace korvant::wms {

namespace {

std::array<unsigned char, 32> digestOf(std::string_view text) {
  std::array<unsigned char, 32> out{};
  crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr,
                     0);
  return out;
}

}  // namespace

WarehouseCode::WarehouseCode(std::string_view code) {
  // Repeated calls are fine: libsodium answers 1 when already initialised, and only a negative
  // result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  digest_ = digestOf(code);
}

bool WarehouseCode::admits(std::string_view given) const {
  std::array<unsigned char, 32> digest = digestOf(given);
  return sodium_memcmp(digest.data(), digest_.data(), digest.size()) == 0;
}

bool isWarehouseCode(std::string_view code) {
  if (code.size() != 5) return false;
  for (char c : code) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace korvant::wms
