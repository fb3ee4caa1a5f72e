#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/database.h"
#include "store/list_revisions.h"

namespace korvant::stock {

// One booked operation as stored.
struct HistoryEntry {
  std::int64_t id = 0;
  std::string operationType;
  std::string operationDate;
  std::int64_t materialId = 0;
  std::string materialName;
  double quantity = 0;
  std::string unit;
  double price = 0;
  double width = 0;
  std::optional<std::int64_t> supplierId;
  std::optional<std::string> supplierName;
  std::string manager;
  std::optional<std::string> invoiceNumber;
  std::optional<std::string> invoiceDate;
  std::optional<std::string> comment;

  // Whatever its wire form shows: a list reuses a row's text while its row is equal.
  bool operator==(const HistoryEntry&) const = default;
};

// What booking reads and writes of a material.
struct StockedMaterial {
  std::int64_t id = 0;
  std::string name;
  std::string unit;
  double width = 0;  // 0 when the material has none
  double quantity = 0;
  double averagePrice = 0;
};

struct Supplier {
  std::int64_t id;
  std::string name;
};

}  // namespace korvant::stock

// SQL of the stock history and of the stock figures of materials.
namespace korvant::stock::store {

using korvant::store::Tx;

std::optional<StockedMaterial> material(Tx& tx, std::int64_t id);
// The material whose name equals `name` as text::comparableName compares them.
std::optional<StockedMaterial> materialNamed(Tx& tx, const std::string& name);
// A copy of material `sourceId` under another name and roll width, with no
// stock; answers its id.
std::int64_t copyMaterial(Tx& tx, std::int64_t sourceId, const std::string& name, double width);
void setBalance(Tx& tx, std::int64_t materialId, double quantity, double averagePrice);
void setLastPrice(Tx& tx, std::int64_t materialId, double price);
bool removeMaterial(Tx& tx, std::int64_t id);

std::int64_t insert(Tx& tx, const HistoryEntry& entry);
// Every field but `id` and `operationDate`.
void update(Tx& tx, const HistoryEntry& entry);
bool remove(Tx& tx, std::int64_t id);
std::optional<HistoryEntry> find(Tx& tx, std::int64_t id);
bool hasHistory(Tx& tx, std::int64_t materialId);
// The materials that have any history, by id.
std::vector<std::int64_t> materialsWithHistory(Tx& tx);
// Newest first; one material's only when `materialId` is given.
std::vector<HistoryEntry> list(Tx& tx, std::optional<std::int64_t> materialId);
// The entries of `ids` that exist.
std::vector<HistoryEntry> entries(Tx& tx, const std::vector<std::int64_t>& ids);
// The entries changed after change log position `since` (see listChanges).
korvant::store::ListChanges changes(Tx& tx, std::int64_t since);
// One material's entries as a replay takes them: its opening balance, then
// the rest in booking order.
std::vector<HistoryEntry> inBookingOrder(Tx& tx, std::int64_t materialId);
std::int64_t revision(Tx& tx);

std::optional<std::string> supplierName(Tx& tx, std::int64_t id);
std::vector<Supplier> suppliers(Tx& tx);

}  // namespace korvant::stock::store
