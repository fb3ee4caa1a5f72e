#pragma once

#include <semaphore>
#include <string>
#include <string_view>

namespace korvant::auth {

// argon2id with libsodium's interactive limits (64 MiB per hash). At most two
// hashes run at once in the whole process, so a burst of sign-ins cannot
// exhaust memory; callers beyond that wait their turn.
class PasswordHasher {
 public:
  PasswordHasher();

  std::string hash(std::string_view password);
  bool verify(std::string_view storedHash, std::string_view password);
  // Spends the same work as a real check, for names that do not exist, so the
  // answer time does not tell which names are real.
  void verifyDummy(std::string_view password);

 private:
  std::counting_semaphore<2> slots_{2};
  std::string dummyHash_;
};

// A random password of `length` characters from an alphabet without look-alike
// characters (no 0/O, 1/l/I), for the first administrator.
std::string randomPassword(std::size_t length = 16);

}  // namespace korvant::auth
