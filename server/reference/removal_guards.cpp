/*
 * Decides whether a reference record may be deleted, by asking orders, templates, stock, rolls and
 * purchase requests whether they still use it. Each guarded resource has a function that gathers
 * its reasons, and one helper turns them into a 409 whose text lists them. Returning normally lets
 * the removal go on; throwing stops it. The lookups run in the caller's transaction, the same one
 * that then deletes the record.
 */
#include "reference/removal_guards.h"

#include <string>
#include <vector>

#include "orders/orders_service.h"
#include "orders/reservations.h"
#include "procurement/procurement_service.h"
#include "repeats/repeats_service.h"
#include "stock/stock_service.h"
#include "store/form_references.h"
#include "text/names.h"
#include "wms/roll_counts.h"

namespace korvant::reference {

namespace {

using korvant::store::Tx;

// "2026-00001, 2026-00002 та ще 3": the first few, so a reason stays short.
std::string listed(const std::vector<std::string>& items) {
  // Seven order numbers give the first five joined by commas, then " та ще 2"; exactly five give
  // no suffix.
  constexpr std::size_t kShown = 5;
  std::string text;
  for (std::size_t i = 0; i < items.size() && i < kShown; ++i) text += (i ? ", " : "") + items[i];
  if (items.size() > kShown) text += " та ще " + std::to_string(items.size() - kShown);
  return text;
}

std::string quoted(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& name : names) out.push_back("«" + name + "»");
  return listed(out);
}

// Reasons are joined with "; " because one reason may itself hold a comma-separated list. Callers
// pass at least one, or the sentence would end at its colon.
[[noreturn]] void refuse(const std::string& what, const std::vector<std::string>& reasons, std::string_view hint = {}) {
  std::string text = what + " не можна видалити, бо є: ";
  for (std::size_t i = 0; i < reasons.size(); ++i) text += (i ? "; " : "") + reasons[i];
  if (!hint.empty()) text += ". " + std::string(hint);
  throw http::HttpError(http::Status::conflict, text);
}

// A missing or non-string field gives an empty string, so wording a refusal doesn't throw for it.
std::string textOf(const Json& record, const char* field) {
  auto it = record.find(field);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// All four checks run before refusing, so the answer names every obstacle at once rather than one
// per attempt.
void guardMaterial(Tx& tx, std::int64_t id, const Json& record) {
  std::vector<std::string> reasons;
  // Also picks the hint below, which is given only when booked history is among the reasons.
  bool booked = stock::hasHistory(tx, id);
  if (booked) reasons.push_back("історія складських операцій");
  if (std::int64_t rolls = wms::rollsOf(tx, id)) reasons.push_back("рулони (" + std::to_string(rolls) + ")");
  std::vector<std::string> orders = orders::activeOrdersNeeding(tx, id);
  if (!orders.empty()) reasons.push_back("рядки в активних замовленнях " + listed(orders));
  std::vector<std::string> requests;
  for (std::int64_t request : procurement::openRequestsFor(tx, id)) {
    requests.push_back("#" + std::to_string(request));
  }
  if (!requests.empty()) reasons.push_back("відкриті заявки на закупівлю " + listed(requests));
  if (reasons.empty()) return;
  refuse("Матеріал «" + textOf(record, "name") + "»", reasons,
         booked ? "Матеріал разом з його історією видаляють на складі" : "");
}

void guardClient(Tx& tx, const Json& record) {
  std::vector<std::string> orders = orders::ordersOfClient(tx, textOf(record, "name"));
  if (!orders.empty()) refuse("Клієнта «" + textOf(record, "name") + "»", {"замовлення " + listed(orders)});
}

void guardDie(Tx& tx, const Json& record) {
  // Both sides go through comparableName, so a form may differ from the stored name in whatever
  // that function evens out. Order matches collect the order number, template matches the order
  // name.
  std::string name = text::comparableName(textOf(record, "name"));
  std::vector<std::string> orders, templates;
  for (const auto& [number, die] : korvant::store::existingDieNames(tx, orders::kOrderForms)) {
    if (text::comparableName(die) == name) orders.push_back(number);
  }
  for (const auto& [orderName, die] : korvant::store::existingDieNames(tx, repeats::kTemplateForms)) {
    if (text::comparableName(die) == name) templates.push_back(orderName);
  }
  std::vector<std::string> reasons;
  if (!orders.empty()) reasons.push_back("замовлення, що його використовують: " + listed(orders));
  if (!templates.empty()) reasons.push_back("шаблони, що його використовують: " + quoted(templates));
  if (!reasons.empty()) refuse("Штамп «" + textOf(record, "name") + "»", reasons);
}

// Unlike dies, aniloxes are looked up by id, so no names are compared here.
void guardAnilox(Tx& tx, std::int64_t id, const Json& record) {
  std::vector<std::string> orders = korvant::store::namingAnilox(tx, orders::kOrderForms, id);
  std::vector<std::string> templates = korvant::store::namingAnilox(tx, repeats::kTemplateForms, id);
  std::vector<std::string> reasons;
  if (!orders.empty()) reasons.push_back("замовлення, що його використовують: " + listed(orders));
  if (!templates.empty()) reasons.push_back("шаблони, що його використовують: " + quoted(templates));
  if (reasons.empty()) return;
  // Two figures identify an anilox in the message: lineature 120 and volume 3.5 read "Анілокс 120
  // (3.5)". A missing figure prints as null.
  refuse("Анілокс " + record.value("lineature", Json(nullptr)).dump() + " (" +
             record.value("volume", Json(nullptr)).dump() + ")",
         reasons);
}

}  // namespace

// The names compared here are those given in resources(); renaming a resource there alone would
// silently drop its guard.
void refuseRemovalInUse(Tx& tx, const Resource& resource, const Json& record) {
  std::int64_t id = record.at("id").get<std::int64_t>();
  if (resource.name == "Materials") guardMaterial(tx, id, record);
  if (resource.name == "Clients") guardClient(tx, record);
  if (resource.name == "WorkingDies") guardDie(tx, record);
  if (resource.name == "Aniloxes") guardAnilox(tx, id, record);
}

}  // namespace korvant::reference
