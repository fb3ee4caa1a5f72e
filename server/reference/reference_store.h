#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "reference/resources.h"
#include "reference/wire.h"
#include "store/database.h"

// SQL of the reference resources. Every statement is built once from the
// resource's field table (names from that table only, never from a request)
// and runs prepared, with the values bound as parameters.
namespace korvant::reference::store {

using korvant::store::Tx;

// All records in id order, in wire form; working dies carry "HAS_IMAGE" or
// null instead of their drawing, customers their manager's name.
Json list(Tx& tx, const Resource& resource);
// One record in wire form, the whole drawing included.
std::optional<Json> find(Tx& tx, const Resource& resource, std::int64_t id);

std::int64_t insert(Tx& tx, const Resource& resource, const Values& values);
// False when there is no such record.
bool update(Tx& tx, const Resource& resource, std::int64_t id, const Values& values);
bool remove(Tx& tx, const Resource& resource, std::int64_t id);

void saveDrawing(Tx& tx, std::int64_t dieId, std::string_view data);
void removeDrawing(Tx& tx, std::int64_t dieId);

// Whether `table` (one named in a field table) has a row with this id.
bool exists(Tx& tx, std::string_view table, std::int64_t id);
// Whether `table` (a reference or supplier table) holds no row.
bool isEmpty(Tx& tx, std::string_view table);
// Suppliers are listed by the warehouse and named by materials.
std::int64_t insertSupplier(Tx& tx, std::string_view name);

}  // namespace korvant::reference::store
