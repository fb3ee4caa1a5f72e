#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "access/action_groups.h"
#include "http/field_kinds.h"
#include "store/database.h"

namespace korvant::reference {

using Json = nlohmann::ordered_json;
using http::Kind;

// Who may change a field after the record exists.
enum class Access {
  Editable,
  // The back-end keeps it (a material's stock balance and average price are
  // moved by stock operations). A create may set it; an update that sends it
  // back keeps the stored value, so a form saved after a receipt cannot roll
  // the balance back to what the form had loaded.
  KeptOnUpdate,
};

struct Field {
  std::string_view wire;    // camelCase name on the wire
  std::string_view column;  // column in the resource's table
  // What it holds, and so how it travels (whole numbers, numbers or texts)
  // and which values a write may give it.
  Kind kind;
  bool required;
  // The value a create takes when the field is absent from the body (null: none).
  Json fallback = nullptr;
  Access access = Access::Editable;
  // Table whose id this field holds, or empty. A write naming a missing row is
  // refused, and deleting that row clears the field.
  std::string_view references = {};
};

// One reference resource: its path under /api/, its table and its fields in
// wire order (after `id`). The flags name the few behaviours that only some
// resources have.
struct Resource {
  std::string_view name;   // path segment, e.g. "Materials"
  std::string_view table;  // SQL table; the primary key is always `id`
  std::vector<Field> fields;
  bool writable = true;      // Raports are read-only
  bool readOne = false;      // GET /{id}: the dies
  bool drawing = false;      // working dies carry `imageBase64`
  bool managerName = false;  // clients carry the manager's name in lists
  // Whose changes these are: the directories' keepers, but customers are the
  // managers' (the calculator creates them).
  access::Action writes = access::Action::Reference;
};

// All resources, in the order their routes are registered.
const std::vector<Resource>& resources();
const Resource& resource(std::string_view name);

// Inside the caller's transaction, for this module and the others: the
// counter that every change of a reference record moves on (triggers move
// it, whichever module or process makes the change); and clearing the
// fields of every resource that hold record `id` of `table`, as the removal
// of that record does.
std::int64_t revision(korvant::store::Tx& tx);
void clearReferencesTo(korvant::store::Tx& tx, std::string_view table, std::int64_t id);

}  // namespace korvant::reference
