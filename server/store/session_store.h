/*
 * Declares the storage of sign-in sessions as functions that run inside the caller's transaction
 * and find a session by the hash of its token.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/database.h"

namespace korvant::store::sessions {

struct Session {
  std::int64_t userId;
  std::string username;
  std::string role;
  std::int64_t createdAt;
  std::int64_t lastSeenAt;
};

// The caller passes the time, so one reading of the clock can serve a whole transaction.
void insert(Tx& tx, const Blob& tokenHash, std::int64_t userId, std::int64_t now);
std::optional<Session> find(Tx& tx, const Blob& tokenHash);
void touch(Tx& tx, const Blob& tokenHash, std::int64_t now);
void remove(Tx& tx, const Blob& tokenHash);
void removeForUser(Tx& tx, std::int64_t userId);
// Drops sessions idle since `idleBefore` or created before `createdBefore`.
void removeExpired(Tx& tx, std::int64_t idleBefore, std::int64_t createdBefore);

}  // namespace korvant::store::sessions
