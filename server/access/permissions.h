#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "access/action_groups.h"

namespace korvant::access {

// A permissions file that cannot be used; the message names the file and line.
class PermissionsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Who may do what, as the plant's permissions file says. The file has one
// line per group of actions, `group: role, role, ...`, and `#` begins a
// comment. Every group appears once (with no roles it is left to the roles of
// `all`, which may do everything). Roles compare ignoring letter case. Every
// signed-in user may read and sign in and out, whatever their role; a role
// that the file does not name may do nothing else.
class Permissions {
 public:
  // PermissionsError names the line of the first fault.
  static Permissions parse(std::string_view text);
  static Permissions load(const std::filesystem::path& file);

  bool allows(std::string_view role, Action action) const;

  // The table in the file's own form, each group with what it covers.
  std::string describe() const;

 private:
  struct Roles {
    std::vector<std::string> names;   // as written, for describe()
    std::vector<std::string> folded;  // compared
    bool includes(const std::string& foldedRole) const;
  };
  Roles everything_;
  std::map<Action, Roles> groups_;
};

// The text of a refusal: "Недостатньо прав: " and the group named in Ukrainian.
std::string refusalText(Action action);

}  // namespace korvant::access
