#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "auth/password_hasher.h"
#include "http/request_context.h"
#include "store/database.h"

namespace korvant::auth {

// Sessions end after 12 hours without a request (each request slides that
// window) and, whatever the activity, 7 days after sign-in.
struct SessionPolicy {
  std::int64_t idleSeconds = 12 * 3600;
  std::int64_t lifetimeSeconds = 7 * 24 * 3600;
  // last_seen_at is written at most this often, so ordinary reads stay reads.
  std::int64_t touchEverySeconds = 60;
};

// Whether a request counts as use of its session. Asking whether the session
// is still alive does not: the client asks that every few seconds for as long
// as a window is open, which would otherwise keep its session alive for ever.
enum class SessionUse { Counts, CheckOnly };

inline constexpr std::string_view kAdministratorName = "admin";
inline constexpr std::string_view kAdministratorRole = "Адміністратор";

class AuthService {
 public:
  using Clock = std::function<std::int64_t()>;  // seconds since the epoch

  AuthService(store::Database& db, PasswordHasher& hasher, SessionPolicy policy = {}, Clock now = {});

  struct SignedIn {
    std::string token;
    std::string role;
  };
  // A new session when the password matches; nullopt for a wrong password
  // and for an unknown name alike.
  std::optional<SignedIn> signIn(std::string_view username, std::string_view password);
  // The user of a live session; expired sessions are deleted on the way.
  std::optional<http::SignedInUser> authenticate(std::string_view token, SessionUse use = SessionUse::Counts);
  void signOut(std::string_view token);

  // Creates the user or replaces their role and password. A replaced password
  // also ends the user's sessions. The name is kept trimmed and in NFC, as
  // every name that identifies a record (see text/names.h). Throws
  // std::invalid_argument on an empty password, and on an empty name or one
  // with characters a name may not hold.
  void setUser(std::string_view username, std::string_view role, std::string_view password);

  // With no users at all, creates `admin` with a random password, writes the
  // password to `passwordFile` (mode 0600) and answers it; otherwise nullopt.
  std::optional<std::string> createFirstAdministrator(const std::filesystem::path& passwordFile);

  const SessionPolicy& policy() const { return policy_; }

 private:
  store::Database& db_;
  PasswordHasher& hasher_;
  SessionPolicy policy_;
  Clock now_;
};

}  // namespace korvant::auth
