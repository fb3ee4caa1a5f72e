#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/database.h"
#include "store/list_revisions.h"

namespace korvant::wms {

// Roll statuses the warehouse knows; a roll may carry another text too.
namespace status {
inline constexpr std::string_view kInStock = "На складі";
inline constexpr std::string_view kInProduction = "У виробництві";
inline constexpr std::string_view kWrittenOff = "Списано";
}  // namespace status

struct Rack {
  std::int64_t id = 0;
  std::string name;
  std::string barcode;
  std::string description;
};

// A roll as stored.
struct NewRoll {
  std::int64_t materialId = 0;
  double initialQuantity = 0;
  double currentQuantity = 0;
  std::string status;
  std::optional<std::int64_t> rackId;
  std::optional<std::int64_t> invoiceId;
  std::string dateAdded;
};

// A roll as listed: with its material's unit and sizes and its location's name.
struct Roll {
  std::int64_t id = 0;
  std::string barcode;
  std::int64_t materialId = 0;
  std::string materialName;
  std::string materialUnit;
  double materialWidth = 0;
  double materialThickness = 0;
  double initialQuantity = 0;
  double currentQuantity = 0;
  std::string status;
  std::optional<std::int64_t> rackId;
  std::optional<std::string> rackName;
  std::string dateAdded;

  // Whatever its wire form shows: a list reuses a row's text while its row is equal.
  bool operator==(const Roll&) const = default;
};

// A roll put on a location, moved, or taken off its shelf; a location of
// none is no shelf. Names are the locations' names at the time.
struct RollMove {
  std::int64_t id = 0;
  std::int64_t rollId = 0;
  std::optional<std::int64_t> fromRackId;
  std::optional<std::string> fromRackName;
  std::optional<std::int64_t> toRackId;
  std::optional<std::string> toRackName;
  std::string username;
  std::string movedAt;
};

}  // namespace korvant::wms

// SQL of the warehouse locations and rolls.
namespace korvant::wms::store {

using korvant::store::Tx;

// In the order stored; the service sorts them for the list.
std::vector<Rack> racks(Tx& tx);
bool rackExists(Tx& tx, std::int64_t id);
std::optional<Rack> rack(Tx& tx, std::int64_t id);
bool barcodeTaken(Tx& tx, std::string_view barcode);
std::int64_t insertRack(Tx& tx, const Rack& rack);
// Rolls on it lose their location (ON DELETE SET NULL).
bool removeRack(Tx& tx, std::int64_t id);

// Gives the new roll its barcode and answers its id.
std::int64_t insertRoll(Tx& tx, const NewRoll& roll);
bool removeRoll(Tx& tx, std::string_view barcode);
// Every roll, by id; or those with ids from `first` to `last`.
std::vector<Roll> rolls(Tx& tx);
std::vector<Roll> rolls(Tx& tx, std::int64_t first, std::int64_t last);
// The rolls of `ids` that exist, as rolls() reads them.
std::vector<Roll> listedRolls(Tx& tx, const std::vector<std::int64_t>& ids);
// The rolls changed after change log position `since` (see listChanges),
// with those whose material or location changed what they show.
korvant::store::ListChanges rollChanges(Tx& tx, std::int64_t since);
std::optional<Roll> roll(Tx& tx, std::string_view barcode);
void setRollRack(Tx& tx, std::int64_t rollId, std::optional<std::int64_t> rackId);

void insertMove(Tx& tx, const RollMove& move);
// A roll's moves, newest first.
std::vector<RollMove> moves(Tx& tx, std::int64_t rollId);

// Rolls with status "На складі" on a location, and of a material.
std::int64_t rollsInStockOnRack(Tx& tx, std::int64_t rackId);
std::int64_t rollsInStockOf(Tx& tx, std::int64_t materialId);
// Rolls of a material in any status.
std::int64_t rollsOf(Tx& tx, std::int64_t materialId);

std::int64_t racksRevision(Tx& tx);
std::int64_t rollsRevision(Tx& tx);
// Moved on by the changes of materials that the rolls list shows.
std::int64_t rollMaterialsRevision(Tx& tx);

}  // namespace korvant::wms::store
