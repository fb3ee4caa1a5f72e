/*
 * Encodes bytes as base64 text through libsodium.
 */
#include "seed/base64.h"

#include <sodium.h>

namespace korvant::seed {

std::string base64(std::span<const unsigned char> bytes) {
  // The length includes a closing NUL: 3 bytes need 4 characters and 1 more, so 5 here and 4 after
  // the resize.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

}  // namespace korvant::seed
