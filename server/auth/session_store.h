/*
 * Declares the session row and the functions that store, look up, refresh and delete it, on a
 * transaction the caller holds.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/database.h"

namespace korvant::auth::sessions {

struct Session {
  std::int64_t userId;
  std::string username;
  std::string role;
  // Set once by insert; touch moves only lastSeenAt.
  std::int64_t createdAt;
  std::int64_t lastSeenAt;
};

void insert(store::Tx& tx, const store::Blob& tokenHash, std::int64_t userId, std::int64_t now);
// Answers a session however old it is: expiry is not tested here.
std::optional<Session> find(store::Tx& tx, const store::Blob& tokenHash);
void touch(store::Tx& tx, const store::Blob& tokenHash, std::int64_t now);
void remove(store::Tx& tx, const store::Blob& tokenHash);
void removeForUser(store::Tx& tx, std::int64_t userId);
// Drops sessions idle since `idleBefore` or created before `createdBefore`.
void removeExpired(store::Tx& tx, std::int64_t idleBefore, std::int64_t createdBefore);

}  // namespace korvant::auth::sessions
