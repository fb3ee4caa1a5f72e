#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "http/list_body.h"
#include "http/responses.h"
#include "http/row_texts.h"
#include "orders/order_records.h"
#include "store/database.h"
#include "store/form_references.h"
#include "store/timestamps.h"

namespace korvant::orders {

// "2026-00042": the year, then the order's place in that year with at least
// five digits, so numbers sort as they were given within each width.
std::string orderNumber(int year, std::int64_t sequence);

// The order as the register reads it. The material lines travel as
// `materialsJson` (the text the warehouse parses); the kept calculator form
// stays on the server.
http::Json toWire(const Order& order);

// Inside the caller's transaction, for other modules: the order with id
// `id`, if there is one; the numbers of the orders whose customer is the
// client named `name` (compared as text::comparableName does).
std::optional<Order> findOrder(korvant::store::Tx& tx, std::int64_t id);
std::vector<std::string> ordersOfClient(korvant::store::Tx& tx, std::string_view name);

// Every order's calculator form, named by the order's number.
inline constexpr korvant::store::FormColumn kOrderForms{"calculated_orders", "calculator_snapshot", "order_number",
                                                        "1"};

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
  std::shared_ptr<const http::ListBody> list();

 private:
  korvant::store::Database& db_;
  korvant::store::Clock now_;
  http::ListCache cache_;
  http::RowTexts<Order> texts_;
};

}  // namespace korvant::orders
