/*
 * Makes session tokens, hashes them for storage and picks them out of a request's Cookie header.
 * tokenHash digests the token's characters, not the bytes they encode, so a cookie value can be
 * hashed as it arrives. Reading a cookie tests the token's shape alone; whether a session exists
 * is left to a lookup by hash.
 */
#include "auth/session_token.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace korvant::auth {

namespace {
constexpr std::size_t kTokenBytes = 32;
// 256 bits at 6 bits a character make 42.7, rounded up.
constexpr std::size_t kTokenChars = 43;  // unpadded base64 of 32 bytes

bool isTokenShaped(std::string_view text) {
  if (text.size() != kTokenChars) return false;
  for (char c : text) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

std::string newSessionToken() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  std::array<unsigned char, kTokenBytes> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  // The length macro counts the closing NUL, which the conversion to std::string on return relies
  // on.
  char out[sodium_base64_ENCODED_LEN(kTokenBytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(out, sizeof out, bytes.data(), bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return out;
}

store::Blob tokenHash(std::string_view token) {
  store::Blob out(crypto_generichash_BYTES);
  crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                     nullptr, 0);
  return out;
}

std::optional<std::string> tokenFromCookies(std::string_view header) {
  while (!header.empty()) {
    auto semi = header.find(';');
    std::string_view pair = header.substr(0, semi);
    // Moved on before the checks below, so their continue cannot meet the same pair again.
    header = semi == std::string_view::npos ? std::string_view{} : header.substr(semi + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    auto eq = pair.find('=');
    if (eq == std::string_view::npos || pair.substr(0, eq) != kSessionCookie) continue;
    std::string_view value = pair.substr(eq + 1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    // A misshapen value does not end the search: a later cookie of the same name may still fit.
    if (isTokenShaped(value)) return std::string(value);
  }
  return std::nullopt;
}

std::optional<std::string> tokenFromRequest(const http::Request& request) {
  auto header = request.find(http::beast_http::field::cookie);
  if (header == request.end()) return std::nullopt;
  return tokenFromCookies(header->value());
}

}  // namespace korvant::auth
