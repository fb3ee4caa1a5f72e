#include "auth/auth_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "auth/session_store.h"
#include "auth/session_token.h"
#include "auth/user_store.h"
#include "http/field_kinds.h"
#include "text/names.h"

namespace korvant::auth {

namespace {

std::int64_t systemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Writes a new owner-only file; a stale one from an earlier database is
// replaced, never opened for writing, so a planted link cannot redirect us.
void writeSecretFile(const std::filesystem::path& file, std::string_view content) {
  ::unlink(file.c_str());
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot create " + file.string() + ": " + std::strerror(errno));
  std::string text = std::string(content) + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    }
    done += static_cast<std::size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

AuthService::AuthService(store::Database& db, PasswordHasher& hasher, SessionPolicy policy, Clock now)
    : db_(db), hasher_(hasher), policy_(policy), now_(now ? std::move(now) : Clock(systemNow)) {}

std::optional<AuthService::SignedIn> AuthService::signIn(std::string_view username, std::string_view password) {
  // Names are kept in NFC, however the keyboard composed the letters.
  std::string name = text::toNfc(username).value_or(std::string(username));
  auto user = db_.read([&](store::Tx& tx) { return users::findByName(tx, name); });
  if (!user) {
    hasher_.verifyDummy(password);
    return std::nullopt;
  }
  if (!hasher_.verify(user->passwordHash, password)) return std::nullopt;

  std::string token = newSessionToken();
  std::int64_t now = now_();
  db_.write([&](store::Tx& tx) {
    sessions::removeExpired(tx, now - policy_.idleSeconds, now - policy_.lifetimeSeconds);
    sessions::insert(tx, tokenHash(token), user->id, now);
  });
  return SignedIn{std::move(token), user->role};
}

std::optional<http::SignedInUser> AuthService::authenticate(std::string_view token, SessionUse use) {
  store::Blob hash = tokenHash(token);
  auto session = db_.read([&](store::Tx& tx) { return sessions::find(tx, hash); });
  if (!session) return std::nullopt;

  std::int64_t now = now_();
  bool expired =
      now - session->lastSeenAt >= policy_.idleSeconds || now - session->createdAt >= policy_.lifetimeSeconds;
  // Tidying up after a session is no part of the request: when the database
  // cannot be written, the request goes on (a read still reads) and the
  // session is tidied on a later one.
  auto tidy = [this](auto&& work) {
    try {
      db_.write(work);
    } catch (const store::StoreUnwritable&) {
    }
  };
  if (expired) {
    tidy([&](store::Tx& tx) { sessions::remove(tx, hash); });
    return std::nullopt;
  }
  if (use == SessionUse::Counts && now - session->lastSeenAt >= policy_.touchEverySeconds) {
    tidy([&](store::Tx& tx) { sessions::touch(tx, hash, now); });
  }
  return http::SignedInUser{session->userId, session->username, session->role};
}

void AuthService::signOut(std::string_view token) {
  store::Blob hash = tokenHash(token);
  db_.write([&](store::Tx& tx) { sessions::remove(tx, hash); });
}

void AuthService::setUser(std::string_view username, std::string_view role, std::string_view password) {
  // The login screen trims what is typed, so the name is kept trimmed.
  auto name = text::toNfc(text::trimBlanks(username));
  if (!name || name->empty()) throw std::invalid_argument("the user name is empty or not UTF-8");
  if (auto problem = text::nameProblem(*name)) throw std::invalid_argument("the user name is refused: " + *problem);
  if (text::characterCount(*name) > http::kMaxShortTextCharacters ||
      text::characterCount(role) > http::kMaxShortTextCharacters) {
    throw std::invalid_argument("the user name and the role may have at most 200 characters");
  }
  if (password.empty()) throw std::invalid_argument("the password is empty");
  std::string hash = hasher_.hash(password);
  std::int64_t now = now_();
  db_.write([&](store::Tx& tx) {
    std::int64_t id = users::upsert(tx, *name, role, hash, now);
    sessions::removeForUser(tx, id);
  });
}

std::optional<std::string> AuthService::createFirstAdministrator(const std::filesystem::path& passwordFile) {
  bool empty = db_.read([](store::Tx& tx) { return users::count(tx) == 0; });
  if (!empty) return std::nullopt;
  std::string password = randomPassword();
  std::string hash = hasher_.hash(password);
  std::int64_t now = now_();
  return db_.write([&](store::Tx& tx) -> std::optional<std::string> {
    // Someone may have added a user between the check and here.
    if (users::count(tx) != 0) return std::nullopt;
    users::upsert(tx, kAdministratorName, kAdministratorRole, hash, now);
    // Written before COMMIT: if the file cannot be written, no user is made
    // whose password nobody knows.
    writeSecretFile(passwordFile, password);
    return password;
  });
}

}  // namespace korvant::auth
