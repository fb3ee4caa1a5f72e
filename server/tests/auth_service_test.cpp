// Session rules against a real SQLite file, with a clock the test moves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "auth/auth_routes.h"
#include "auth/auth_service.h"
#include "auth/session_store.h"
#include "auth/session_token.h"
#include "store/database.h"
#include "test_support.h"

namespace korvant::auth {
namespace {

// Gives each test its own folder, database, clock and one user. Member order matters: the database
// needs the folder, and auth_ needs the database, so they are built in that order and destroyed in
// reverse. The lambda reads now_ at every call, so a test moves the service's clock by assigning
// to now_.
class AuthServiceTest : public ::testing::Test {
 protected:
  AuthServiceTest()
      : db_(store::Database::open(dir_.path() / "korvant.db")),
        auth_(*db_, hasher_, SessionPolicy{}, [this] { return now_; }) {
    auth_.setUser("Олена", "Менеджер", "пароль");
  }

  // Throws instead of using ASSERT_TRUE, which works only in functions that return void.
  std::string signIn() {
    auto signedIn = auth_.signIn("Олена", "пароль");
    if (!signedIn) throw std::runtime_error("sign-in refused");
    return signedIn->token;
  }

  testing::TempDir dir_;
  std::unique_ptr<store::Database> db_;
  static PasswordHasher hasher_;
  std::int64_t now_ = 1'700'000'000;
  AuthService auth_;
};
PasswordHasher AuthServiceTest::hasher_;

TEST_F(AuthServiceTest, IdleSessionsExpireAndUseSlidesTheWindow) {
  const SessionPolicy policy;
  std::string token = signIn();
  now_ += policy.idleSeconds - 1;
  ASSERT_TRUE(auth_.authenticate(token)) << "used just before the idle limit";
  // Now 2 * idleSeconds - 2 after sign-in, which passes only if the first use was recorded.
  now_ += policy.idleSeconds - 1;
  ASSERT_TRUE(auth_.authenticate(token)) << "the earlier use slid the window";
  // Exactly idleSeconds without use already counts as expired; the limit itself is outside the
  // window.
  now_ += policy.idleSeconds;
  EXPECT_FALSE(auth_.authenticate(token)) << "idle for the whole window";
  // Back at the moment of the last use the times alone would allow the session, so a refusal here
  // shows that the session itself was dropped.
  now_ -= policy.idleSeconds;
  EXPECT_FALSE(auth_.authenticate(token)) << "an expired session is gone for good";
}

TEST_F(AuthServiceTest, CheckingWhetherASessionIsAliveIsNotUse) {
  const SessionPolicy policy;
  std::string token = signIn();
  now_ += 3600;
  ASSERT_TRUE(auth_.authenticate(token)) << "last use";
  const std::int64_t lastUse = now_;
  // A window left open checks its session every 10 s.
  for (now_ += 10; now_ < lastUse + policy.idleSeconds; now_ += 10) {
    ASSERT_TRUE(auth_.authenticate(token, SessionUse::CheckOnly)) << now_ - lastUse << " s after the last use";
  }
  // Read straight from the store, since another authenticate call that counts as use would move
  // the very value being checked.
  auto lastSeen = db_->read([&](store::Tx& tx) { return sessions::find(tx, tokenHash(token))->lastSeenAt; });
  EXPECT_EQ(lastSeen, lastUse);
  now_ = lastUse + policy.idleSeconds;
  EXPECT_FALSE(auth_.authenticate(token, SessionUse::CheckOnly)) << "idle for the whole window, checks or not";
  EXPECT_FALSE(auth_.authenticate(token));
}

TEST(SessionUseTest, OnlyTheSessionCheckIsNotUse) {
  using http::beast_http::verb;
  struct Case {
    verb method;
    const char* target;
    SessionUse use;
  };
  // The query string must not matter, the method must (POST to the same path counts), and
  // /api/LoginX rules out a mere prefix match.
  for (const Case& c :
       {Case{verb::get, "/api/Login", SessionUse::CheckOnly}, Case{verb::get, "/api/Login?t=1", SessionUse::CheckOnly},
        Case{verb::post, "/api/Login", SessionUse::Counts}, Case{verb::get, "/api/Materials", SessionUse::Counts},
        Case{verb::get, "/api/LoginX", SessionUse::Counts}, Case{verb::put, "/api/Materials/3", SessionUse::Counts}}) {
    http::Request request(c.method, c.target, 11);
    EXPECT_EQ(sessionUseOf(request), c.use) << request.method_string() << " " << c.target;
  }
}

TEST_F(AuthServiceTest, ActivityDoesNotExtendASessionBeyondItsLifetime) {
  const SessionPolicy policy;
  std::string token = signIn();
  std::int64_t start = now_;
  // Steps of half the idle window keep the session in use. The loop ends at most half a window
  // short of the lifetime, so the refusal after it can only come from the lifetime.
  while (now_ + policy.idleSeconds / 2 < start + policy.lifetimeSeconds) {
    now_ += policy.idleSeconds / 2;
    ASSERT_TRUE(auth_.authenticate(token)) << "still within the lifetime at " << now_ - start;
  }
  now_ = start + policy.lifetimeSeconds;
  EXPECT_FALSE(auth_.authenticate(token));
}

TEST_F(AuthServiceTest, TheDatabaseKeepsNeitherTokensNorPasswords) {
  std::string token = signIn();
  ASSERT_TRUE(auth_.authenticate(token));
  // auth_ still refers to the database closed here, so nothing below may call it.
  db_.reset();  // flush and let a second reader see everything

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() / "korvant.db").c_str(), &raw), SQLITE_OK);
  std::string dump;
  // quote() turns the hash into a hex literal, so the callback gets plain text that no zero byte
  // can cut short.
  sqlite3_exec(
      raw, "SELECT quote(token_hash) FROM sessions UNION ALL SELECT password_hash FROM users",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += std::string(values[0]) + "\n";
        // Any other value would make sqlite3_exec stop after this row.
        return 0;
      },
      &dump, nullptr);
  sqlite3_close(raw);
  // Finding the Argon2id prefix also proves that the dump holds user rows; without it the absence
  // checks below would pass on an empty dump.
  EXPECT_NE(dump.find("$argon2id$"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("пароль"), std::string::npos);
  store::Blob hash = tokenHash(token);
  EXPECT_EQ(hash.size(), 32u);
  EXPECT_EQ(dump.find(token), std::string::npos);
}

TEST_F(AuthServiceTest, RefusesEmptyNamesAndPasswordsAndNamesThatHideCharacters) {
  EXPECT_THROW(auth_.setUser("", "Роль", "x"), std::invalid_argument);
  EXPECT_THROW(auth_.setUser("  ", "Роль", "x"), std::invalid_argument);
  EXPECT_THROW(auth_.setUser("Хтось", "Роль", ""), std::invalid_argument);
  EXPECT_THROW(auth_.setUser("Оле\xE2\x80\x8Bна", "Роль", "x"), std::invalid_argument) << "zero-width space";
  EXPECT_THROW(auth_.setUser("Oлена", "Роль", "x"), std::invalid_argument) << "Latin O among Cyrillic letters";
  // Signing in with bad input is answered with an empty result, whereas setUser throws.
  EXPECT_FALSE(auth_.signIn("Хтось", ""));
}

TEST_F(AuthServiceTest, ANameIsKeptTrimmedAndComposedSoEitherSpellingSignsIn) {
  // "Ї" typed as "І" and a combining diaeresis.
  auth_.setUser(" І\xCC\x88жак ", "Комірник", "пароль");
  // This spelling has the single letter U+0407, the next one U+0406 followed by U+0308; both must
  // reach the account saved above.
  EXPECT_TRUE(auth_.signIn("Їжак", "пароль"));
  EXPECT_TRUE(auth_.signIn("І\xCC\x88жак", "пароль"));
}

TEST(SessionTokenTest, ReadsOnlyWellFormedTokensFromCookies) {
  std::string token = newSessionToken();
  ASSERT_EQ(token.size(), 43u);
  EXPECT_NE(token, newSessionToken());
  EXPECT_EQ(tokenFromCookies("korvant_session=" + token), token);
  EXPECT_EQ(tokenFromCookies("a=b; korvant_session=" + token + "; theme=dark"), token);
  // The cookie's name has to match whole, not just at its end.
  EXPECT_EQ(tokenFromCookies("xkorvant_session=" + token), std::nullopt);
  // One character short, while the next case restores the length with a character that a token may
  // not contain, so length and alphabet are tested apart.
  EXPECT_EQ(tokenFromCookies("korvant_session=" + token.substr(1)), std::nullopt);
  EXPECT_EQ(tokenFromCookies("korvant_session=" + token.substr(1) + "+"), std::nullopt);
  EXPECT_EQ(tokenFromCookies(""), std::nullopt);
}

}  // namespace
}  // namespace korvant::auth
