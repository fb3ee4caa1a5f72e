#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/database.h"

namespace korvant::auth::users {

struct User {
  std::int64_t id;
  std::string username;
  std::string role;
  std::string passwordHash;
};

std::optional<User> findByName(store::Tx& tx, std::string_view username);
std::int64_t count(store::Tx& tx);
// Creates the user, or replaces the role and password of an existing one.
// Answers the user's id.
std::int64_t upsert(store::Tx& tx, std::string_view username, std::string_view role, std::string_view passwordHash,
                    std::int64_t now);

}  // namespace korvant::auth::users
