#pragma once

#include <span>
#include <string_view>

namespace korvant::access {

// The groups of actions that the permissions table gives to roles. Every
// route names the group its requests belong to where it is registered.
enum class Action {
  // Reading every list and record, signing in and out: every signed-in user.
  Read,
  // Launching orders, saving and deleting drafts, deleting repeat orders and
  // templates, creating and changing customers.
  Sales,
  // Order status changes, sending to the print plan, deleting orders.
  OrderWorkflow,
  TechApproval,
  FinApproval,
  // Stock operations and history changes, receipts, releasing reservations,
  // racks and rolls.
  Warehouse,
  // Purchase requests: status, shortage analysis, cover from stock, substitution.
  PurchaseRequests,
  // Materials, aniloxes, dies, press profiles, employees, report types.
  Reference,
};

struct ActionGroup {
  Action action;
  // The group's name in the permissions file.
  std::string_view key;
  // What a refusal names, after "Недостатньо прав: ".
  std::string_view refusal;
  // What the file and `korvant-server permissions` say of it.
  std::string_view description;
};

// Every group the file gives to roles, in the file's order (reading is not
// among them: it is every signed-in user's).
std::span<const ActionGroup> actionGroups();
const ActionGroup& actionGroup(Action action);

}  // namespace korvant::access
