/*
 * Turns the text of a permissions file into lists of roles per group, and answers from them
 * whether a role may take an action. load() reads the file and hands it to parse(), which stops at
 * the first fault and otherwise returns a table with an entry for every group. allows() compares
 * case-folded role names, while describe() prints the names as they were written.
 */
#include "access/permissions.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "text/case_fold.h"

namespace korvant::access {

namespace {

// The line that gives its roles every group.
constexpr std::string_view kEverything = "all";

std::string_view trimmed(std::string_view text) {
  // '\r' is among the blanks because parse() splits at '\n' only; a CRLF file would otherwise
  // leave it on the last role of each line.
  constexpr std::string_view blanks = " \t\r\f\v";
  auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

[[noreturn]] void refuse(int line, const std::string& message) {
  throw PermissionsError("line " + std::to_string(line) + ": " + message);
}

std::string knownGroups() {
  std::string names(kEverything);
  for (const ActionGroup& group : actionGroups()) names += ", " + std::string(group.key);
  return names;
}

}  // namespace

bool Permissions::Roles::includes(const std::string& foldedRole) const {
  return std::find(folded.begin(), folded.end(), foldedRole) != folded.end();
}

Permissions Permissions::parse(std::string_view text) {
  // Editors on Windows may begin the file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Permissions table;
  std::set<std::string, std::less<>> seen;
  int number = 0;
  while (!text.empty()) {
    ++number;
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a '\n'; then all that is left is consumed, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // The comment is cut off before ':' and ',' are looked for, so a role name cannot contain '#'.
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;

    auto colon = line.find(':');
    if (colon == std::string_view::npos) refuse(number, "expected GROUP: ROLE, ROLE, ... but found no ':'");
    std::string_view key = trimmed(line.substr(0, colon));
    Roles* roles = nullptr;
    if (key == kEverything) {
      roles = &table.everything_;
    } else {
      for (const ActionGroup& group : actionGroups()) {
        // operator[] makes the entry even when the line names no roles; describe() relies on that
        // when it calls at().
        if (group.key == key) roles = &table.groups_[group.action];
      }
    }
    if (!roles) refuse(number, "unknown group '" + std::string(key) + "'; the groups are " + knownGroups());
    if (!seen.emplace(key).second) refuse(number, "group '" + std::string(key) + "' is given twice");

    std::string_view list = trimmed(line.substr(colon + 1));
    while (!list.empty()) {
      auto comma = list.find(',');
      std::string_view role = trimmed(list.substr(0, comma));
      if (role.empty()) refuse(number, "an empty role between commas");
      roles->names.emplace_back(role);
      roles->folded.push_back(text::foldCase(role));
      if (comma == std::string_view::npos) break;
      list.remove_prefix(comma + 1);
      // After "a," nothing is left and the loop would simply end, so a trailing comma has to be
      // caught here. The empty role in "a,,b" is caught at the top of the next round.
      if (trimmed(list).empty()) refuse(number, "an empty role after the last comma");
    }
  }
  // A missing line has no number to report, so these messages carry none.
  if (!seen.contains(kEverything)) throw PermissionsError("the group 'all' is missing");
  for (const ActionGroup& group : actionGroups()) {
    if (!seen.contains(group.key)) {
      throw PermissionsError("the group '" + std::string(group.key) +
                             "' is missing (give it with no roles to leave it to the roles of 'all')");
    }
  }
  return table;
}

Permissions Permissions::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw PermissionsError("cannot read the permissions file " + file.string());
  std::ostringstream content;
  content << in.rdbuf();
  try {
    return parse(content.str());
  } catch (const PermissionsError& e) {
    throw PermissionsError("permissions file " + file.string() + ", " + e.what());
  }
}

bool Permissions::allows(std::string_view role, Action action) const {
  if (action == Action::Read) return true;
  std::string folded = text::foldCase(role);
  if (everything_.includes(folded)) return true;
  auto group = groups_.find(action);
  // find() leaves the table unchanged, and a group without an entry is denied to all but the roles
  // of `all`.
  return group != groups_.end() && group->second.includes(folded);
}

std::string Permissions::describe() const {
  auto line = [](std::string_view key, const Roles& roles) {
    std::string out(key);
    out += ":";
    for (std::size_t i = 0; i < roles.names.size(); ++i) out += (i == 0 ? " " : ", ") + roles.names[i];
    return out + "\n";
  };
  // The explanations are printed as comments and the roles in the syntax parse() reads, so the
  // result can serve as a permissions file again.
  std::string out =
      "# Every signed-in user may read every list and record, and sign in and out.\n"
      "# everything below\n" +
      line(kEverything, everything_);
  for (const ActionGroup& group : actionGroups()) {
    out += "# " + std::string(group.description) + "\n";
    out += line(group.key, groups_.at(group.action));
  }
  return out;
}

std::string refusalText(Action action) { return "Недостатньо прав: " + std::string(actionGroup(action).refusal); }

}  // namespace korvant::access
