#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "http/list_body.h"
#include "http/responses.h"
#include "http/row_texts.h"
#include "stock/stock_store.h"
#include "store/database.h"
#include "store/timestamps.h"

namespace korvant::stock {

// Inside the caller's transaction, for other modules: a material as the
// stock keeps it, a booked operation, and whether a material has any.
std::optional<StockedMaterial> stockedMaterial(korvant::store::Tx& tx, std::int64_t id);
std::optional<HistoryEntry> bookedOperation(korvant::store::Tx& tx, std::int64_t id);
bool hasHistory(korvant::store::Tx& tx, std::int64_t materialId);

// Books stock: receipts and write-offs, changes and removals of booked
// operations, the removal of a material with its history. Each call is one
// transaction, and after each a material's `quantity` and `averagePrice` are
// exactly what a replay of its operations in booking order gives (the
// materials list's cache follows, as its triggers move with every change).
class StockService {
 public:
  explicit StockService(korvant::store::Database& db, korvant::store::Clock now = {});

  // Books a receipt ("IN") or write-off ("OUT") and answers
  // {"HistoryId", "TargetMaterialId"}. A receipt adds its quantity, moves the
  // average price to the weighted average and makes its price the last
  // purchase price; one for a roll width other than the material's goes to
  // the material's width variant ("{base name} / 0.330"), created as a copy
  // of the material when missing. A write-off of more than the balance is
  // refused with 409. A material's first operation first books what it
  // already held as its opening balance.
  http::Json book(const http::Json& operation);

  // Inside the caller's write transaction: books a write-off of `quantity`
  // of material `materialId` as `book` does (409 when it takes more than the
  // balance) and answers its history id.
  std::int64_t writeOff(korvant::store::Tx& tx, std::int64_t materialId, double quantity, const std::string& manager,
                        const std::string& comment);

  // Replaces the booked operation `id` with `operation` (it keeps its id and
  // booking time and place) and replays the materials it moves from and to;
  // 409 when a replay would go below zero at any point, 404 for an unknown id.
  http::Json change(std::int64_t id, const http::Json& operation);

  // Removes a booked operation and replays its material; 409 as above.
  void removeEntry(std::int64_t id);

  // Removes a material with its history and rolls; 409 while an active order
  // reserves it or rolls of it are in stock.
  void removeMaterial(std::int64_t id);

  // Booked operations, newest first; the whole list is serialised once per change.
  std::shared_ptr<const http::ListBody> history(std::optional<std::int64_t> materialId);

  // The names of the materials whose stored balance or average price is not
  // the replay of their history: none in sound books. A check of a whole
  // database (after a load, of a copy), read in one transaction.
  std::vector<std::string> balancesOffHistory();

  // [{"Id", "Name"}] in the order stored.
  http::Json suppliers();

 private:
  korvant::store::Database& db_;
  korvant::store::Clock now_;
  http::ListCache historyCache_;
  http::RowTexts<HistoryEntry> historyTexts_;
};

}  // namespace korvant::stock
