/*
 * Hashes and checks passwords through libsodium, holding one of two semaphore permits for the
 * length of each computation. The constructor hashes a random password once, and verifyDummy later
 * checks against that hash at the cost of a real verify. randomPassword needs no PasswordHasher,
 * so it initialises libsodium itself.
 */
#include "auth/password_hasher.h"

#include <sodium.h>

#include <stdexcept>

namespace korvant::auth {

namespace {

class Slot {
 public:
  // Blocks until a permit is free; the destructor gives it back even when hash throws.
  explicit Slot(std::counting_semaphore<2>& slots) : slots_(slots) { slots_.acquire(); }
  ~Slot() { slots_.release(); }

 private:
  std::counting_semaphore<2>& slots_;
};

}  // namespace

PasswordHasher::PasswordHasher() {
  // A repeated sodium_init answers 1, so only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  dummyHash_ = hash(randomPassword());
}

std::string PasswordHasher::hash(std::string_view password) {
  char out[crypto_pwhash_STRBYTES];
  Slot slot(slots_);
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  return out;
}

bool PasswordHasher::verify(std::string_view storedHash, std::string_view password) {
  // crypto_pwhash_str_verify wants a NUL-terminated string.
  std::string stored(storedHash);
  Slot slot(slots_);
  return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verifyDummy(std::string_view password) { (void)verify(dummyHash_, password); }

std::string randomPassword(std::size_t length) {
  static constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  std::string out;
  for (std::size_t i = 0; i < length; ++i) {
    // randombytes_uniform favours no character, as a plain remainder of a random number would.
    out += kAlphabet[randombytes_uniform(static_cast<std::uint32_t>(kAlphabet.size()))];
  }
  return out;
}

}  // namespace korvant::auth
