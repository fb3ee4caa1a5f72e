#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "http/responses.h"
#include "orders/orders_store.h"
#include "reference/list_body.h"
#include "store/database.h"
#include "store/timestamps.h"

namespace korvant::orders {

inline constexpr std::string_view kNewStatus = "Новий";

// "2026-00042": the year, then the order's place in that year with at least
// five digits, so numbers sort as they were given within each width.
std::string orderNumber(int year, std::int64_t sequence);

// The order as the register reads it. The material lines travel as
// `materialsJson` (the text the warehouse parses); the kept calculator form
// stays on the server.
http::Json toWire(const Order& order);

// The rules of calculated orders: launching, numbering, material lines.
class OrdersService {
 public:
  explicit OrdersService(korvant::store::Database& db, korvant::store::Clock now = {});

  // Stores a launched order with the next number of the current year, the
  // current time and status "Новий"; answers it as listed. A bad body is
  // refused with 400 before anything is stored. Each material line takes its
  // material's unit; a line whose material is unknown (an ink row with no ink
  // chosen sends id 0) is kept with an empty unit.
  http::Json launch(const http::Json& body);

  // Every order, newest first, serialised once per change.
  std::shared_ptr<const reference::ListBody> list();

 private:
  korvant::store::Database& db_;
  korvant::store::Clock now_;
  reference::ListCache cache_;
};

}  // namespace korvant::orders
