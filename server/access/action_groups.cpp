/*
 * Keeps one constant table that ties each group of actions to its key, refusal wording and
 * description. The permissions parser, its printout and the refusal text read it, either by
 * walking the whole span or by asking for one action.
 */
#include "access/action_groups.h"

#include <array>
#include <stdexcept>

namespace korvant::access {

namespace {

// Keys are matched exactly against the permissions file, and Permissions::parse() demands a line
// for every entry. Renaming a key or adding a group therefore makes existing files be refused
// until they are edited.
constexpr std::array kGroups = {
    ActionGroup{Action::Sales, "sales", "запуск замовлень, чернетки, повторні замовлення, шаблони та клієнти",
                "launch orders; save and delete drafts; delete repeat orders and templates; create and change "
                "customers"},
    ActionGroup{Action::OrderWorkflow, "order-workflow", "зміна статусу, план друку та видалення замовлень",
                "order status changes, sending to the print plan, deleting orders"},
    ActionGroup{Action::TechApproval, "tech-approval", "технічне затвердження замовлення",
                "technical approval of an order"},
    ActionGroup{Action::FinApproval, "fin-approval", "фінансове затвердження замовлення",
                "financial approval of an order"},
    ActionGroup{Action::Warehouse, "warehouse", "складські операції, резерви, стелажі та рулони",
                "stock operations and history changes, receipts, removing a material with its stock, releasing "
                "reservations, racks and rolls"},
    ActionGroup{Action::PurchaseRequests, "purchase-requests", "заявки на закупівлю",
                "purchase requests: status, shortage analysis, cover from stock, substitution"},
    ActionGroup{Action::Reference, "reference", "зміна довідників",
                "reference records: materials, aniloxes, dies, press profiles, employees, report types"},
};

}  // namespace

std::span<const ActionGroup> actionGroups() { return kGroups; }

const ActionGroup& actionGroup(Action action) {
  for (const ActionGroup& group : kGroups) {
    if (group.action == action) return group;
  }
  // Reached for Action::Read, which has no entry above. Permissions::allows() answers Read without
  // a group, but refusalText(Action::Read) would end here.
  throw std::logic_error("reading is no group of the permissions table");
}

}  // namespace korvant::access
