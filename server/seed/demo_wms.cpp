#include "seed/demo_wms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "stock/booking.h"
#include "stock/stock_store.h"
#include "wms/wms_store.h"

namespace korvant::seed {

namespace {

using korvant::store::Tx;

// A stable 32-bit code for a location's label (FNV-1a of its name).
std::string rackBarcode(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  char text[16];
  std::snprintf(text, sizeof text, "RACK-%08X", hash);
  return text;
}

std::vector<std::int64_t> addRacks(Tx& tx) {
  std::vector<std::int64_t> ids;
  for (char rack : {'A', 'B', 'C', 'D'}) {
    for (int shelf = 1; shelf <= 3; ++shelf) {
      for (int place = 1; place <= 3; ++place) {
        wms::Rack r;
        r.name = std::string(1, rack) + "-" + std::to_string(shelf) + "-" + std::to_string(place);
        r.barcode = rackBarcode(r.name);
        r.description =
            std::string("Стелаж ") + rack + ", полиця " + std::to_string(shelf) + ", місце " + std::to_string(place);
        ids.push_back(wms::store::insertRack(tx, r));
      }
    }
  }
  return ids;
}

struct RollMaterial {
  std::int64_t id;
  std::string unit;
  double width;
  double thickness;
};

// Materials kept on rolls: a roll width, and a unit a roll can be measured in.
std::vector<RollMaterial> rollMaterials(Tx& tx) {
  std::vector<RollMaterial> all;
  auto q = tx.query(
      "SELECT id, coalesce(unit, ''), width, coalesce(thickness, 0) FROM materials WHERE width > 0 ORDER BY id");
  while (q.next()) {
    RollMaterial m{q.int64(0), q.text(1), q.real(2), q.real(3)};
    bool area = m.unit == "м.кв" || m.unit == "м2";
    bool weight = m.unit == "кг" && m.thickness > 0;
    if (area || weight) all.push_back(m);
  }
  return all;
}

// Down to the gram, so that the rolls of a receipt never add up to more than it.
double roundedDown(double value) { return std::floor(value * 1000) / 1000; }

}  // namespace

void addWarehouseDemo(Tx& tx) {
  std::vector<std::int64_t> places = addRacks(tx);
  std::size_t nextPlace = 0, inStock = 0, taken = 0;
  for (const RollMaterial& m : rollMaterials(tx)) {
    std::vector<stock::HistoryEntry> receipts;
    for (stock::HistoryEntry& e : stock::store::inBookingOrder(tx, m.id)) {
      if (e.operationType == stock::operation::kReceipt) receipts.push_back(std::move(e));
    }
    // A full roll is about a thousand linear metres: that many m² per metre
    // of width, or their weight.
    double fullRoll = m.width * 1000 * (m.unit == "кг" ? m.thickness : 1);
    for (std::size_t r = 0; r < receipts.size(); ++r) {
      const stock::HistoryEntry& receipt = receipts[r];
      bool last = r + 1 == receipts.size();
      int count = std::clamp(static_cast<int>(std::lround(receipt.quantity / fullRoll)), 1, 5);
      double size = roundedDown(receipt.quantity / count);
      if (size <= 0) continue;
      for (int i = 0; i < count; ++i) {
        wms::NewRoll roll;
        roll.materialId = m.id;
        roll.initialQuantity = size;
        roll.invoiceId = receipt.id;
        roll.dateAdded = receipt.operationDate;
        if (last) {
          // The newest delivery is in stock: the first roll opened, the rest whole.
          roll.status = wms::status::kInStock;
          roll.currentQuantity = i == 0 && count > 1 ? roundedDown(size * 0.6) : size;
          if (++inStock % 6 != 0) roll.rackId = places[nextPlace++ % places.size()];
        } else if (++taken % 3 == 0) {
          roll.status = wms::status::kInProduction;
          roll.currentQuantity = roundedDown(size * 0.35);
          if (taken % 2 == 0) roll.rackId = places[(taken * 7) % places.size()];
        } else {
          roll.status = wms::status::kWrittenOff;
          roll.currentQuantity = 0;
        }
        wms::store::insertRoll(tx, roll);
      }
    }
  }
}

}  // namespace korvant::seed
