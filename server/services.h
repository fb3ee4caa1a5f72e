#pragma once

namespace korvant {

namespace store {
class Database;
}
namespace auth {
class AuthService;
class SignInThrottle;
}

// What route groups are given at start-up. A new resource group adds its
// service here (constructed in main.cpp) and its register call in routes.cpp.
struct Services {
  store::Database& db;
  auth::AuthService& auth;
  auth::SignInThrottle& signInThrottle;
};

}  // namespace korvant
