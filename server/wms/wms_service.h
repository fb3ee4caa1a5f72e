#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "http/list_body.h"
#include "http/responses.h"
#include "http/row_texts.h"
#include "store/database.h"
#include "store/timestamps.h"
#include "wms/warehouse_code.h"
#include "wms/wms_store.h"

namespace korvant::wms {

// At most this many rolls in one bulk creation: a large delivery is a few
// hundred rolls, and one transaction of this size still takes well under a
// second.
inline constexpr std::size_t kMaxRollsPerCall = 10'000;

// Warehouse locations and rolls. Each change is one transaction; the lists
// are serialised once per change of their tables (the rolls list also follows
// its materials and locations).
class WmsService {
 public:
  WmsService(korvant::store::Database& db, std::string_view warehouseCode, korvant::store::Clock now = {});

  // Whether an X-WMS-Auth value is the warehouse code.
  bool admits(std::string_view header) const { return code_.admits(header); }

  // [{"Id", "Name", "Barcode", "Description"}] in natural order of the names
  // (digit runs compared as numbers, so A-2-1 comes before A-10-1).
  std::shared_ptr<const http::ListBody> racks();
  // Creates a location from {Name, Barcode, Description} and answers it. The
  // name is a record's name (http::Kind::Name: trimmed, in NFC, no invisible
  // characters); 400 for a bad name or a barcode not of the form
  // RACK-XXXXXXXX, 409 when the name (as text::comparableName compares) or
  // the barcode is taken.
  http::Json createRack(const http::Json& body);
  // 404 for an unknown id, 409 while rolls "На складі" lie there; rolls in
  // other statuses lose their location.
  void removeRack(std::int64_t id);

  // Every roll, by id, as the warehouse lists them.
  std::shared_ptr<const http::ListBody> rolls();
  // Creates the rolls of a receipt, all or none, and answers them.
  http::Json createRolls(const http::Json& body);
  // 404 when no roll has that barcode. Stock is not booked: balances follow
  // the stock history only.
  void removeRoll(std::string_view barcode);

  // Puts a roll on a location ({"RackId": id}), moves it there, or takes it
  // off its shelf ({"RackId": null}), keeps the move with `username`, and
  // answers the roll as the list serves it. 404 for an unknown roll or
  // location, 409 for a roll that is not "На складі". A roll already where it
  // is sent stays, and no move is kept. No stock is booked.
  http::Json placeRoll(std::string_view barcode, const http::Json& body, std::string_view username);
  // [{"Id", "FromRackId", "FromRackName", "ToRackId", "ToRackName",
  // "Username", "MovedAt"}], newest first; 404 for an unknown roll.
  http::Json rollMoves(std::string_view barcode);

 private:
  korvant::store::Database& db_;
  WarehouseCode code_;
  korvant::store::Clock now_;
  http::ListCache racksCache_;
  http::ListCache rollsCache_;
  http::RowTexts<Roll, std::less<>> rollTexts_;  // oldest first, as the list
};

}  // namespace korvant::wms
