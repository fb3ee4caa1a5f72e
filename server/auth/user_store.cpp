/*
 * Reads and writes user rows inside the caller's transaction. Creating and updating are one
 * statement, so callers need no lookup first to tell the two apart.
 */
#include "auth/user_store.h"

namespace korvant::auth::users {

std::optional<User> findByName(store::Tx& tx, std::string_view username) {
  store::Query q = tx.query("SELECT id, username, role, password_hash FROM users WHERE username = ?1", username);
  if (!q.next()) return std::nullopt;
  return User{q.int64(0), q.text(1), q.text(2), q.text(3)};
}

std::int64_t count(store::Tx& tx) {
  store::Query q = tx.query("SELECT count(*) FROM users");
  // An aggregate without GROUP BY yields one row even for an empty table.
  q.next();
  return q.int64(0);
}

std::int64_t upsert(store::Tx& tx, std::string_view username, std::string_view role, std::string_view passwordHash,
                    std::int64_t now) {
  // On a conflict the row keeps its id and created_at, so sessions that refer to the user stay
  // attached.
  store::Query q = tx.query(
      "INSERT INTO users (username, role, password_hash, created_at) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT (username) DO UPDATE SET role = excluded.role, password_hash = excluded.password_hash "
      "RETURNING id",
      username, role, passwordHash, now);
  q.next();
  return q.int64(0);
}

}  // namespace korvant::auth::users
