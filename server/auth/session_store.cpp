/*
 * Keeps sessions as rows found by the hash of their token, inside the caller's transaction. insert
 * starts both times at the same moment and touch moves only last_seen_at. removeExpired tests the
 * two separately, so steady use cannot carry a session past the creation cutoff.
 */
#include "auth/session_store.h"

namespace korvant::auth::sessions {

void insert(store::Tx& tx, const store::Blob& tokenHash, std::int64_t userId, std::int64_t now) {
  tx.exec("INSERT INTO sessions (token_hash, user_id, created_at, last_seen_at) VALUES (?1, ?2, ?3, ?3)", tokenHash,
          userId, now);
}

std::optional<Session> find(store::Tx& tx, const store::Blob& tokenHash) {
  // The join reads name and role from users at each lookup, so a changed role reaches sessions
  // that are already open.
  store::Query q = tx.query(
      "SELECT s.user_id, u.username, u.role, s.created_at, s.last_seen_at "
      "FROM sessions s JOIN users u ON u.id = s.user_id WHERE s.token_hash = ?1",
      tokenHash);
  if (!q.next()) return std::nullopt;
  return Session{q.int64(0), q.text(1), q.text(2), q.int64(3), q.int64(4)};
}

void touch(store::Tx& tx, const store::Blob& tokenHash, std::int64_t now) {
  tx.exec("UPDATE sessions SET last_seen_at = ?2 WHERE token_hash = ?1", tokenHash, now);
}

void remove(store::Tx& tx, const store::Blob& tokenHash) {
  tx.exec("DELETE FROM sessions WHERE token_hash = ?1", tokenHash);
}

void removeForUser(store::Tx& tx, std::int64_t userId) { tx.exec("DELETE FROM sessions WHERE user_id = ?1", userId); }

void removeExpired(store::Tx& tx, std::int64_t idleBefore, std::int64_t createdBefore) {
  tx.exec("DELETE FROM sessions WHERE last_seen_at < ?1 OR created_at < ?2", idleBefore, createdBefore);
}

}  // namespace korvant::auth::sessions
