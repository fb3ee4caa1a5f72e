#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "http/responses.h"
#include "orders/order_records.h"
#include "store/database.h"

// What the order workflow asks of other modules inside its own transaction.
// Procurement and repeat orders answer these, and main.cpp hands them to
// OrderWorkflow: orders include neither module.
namespace korvant::orders {

// An order line that free stock does not cover: what it needs and what is
// free, in the material's unit.
struct Shortfall {
  OrderRef order;
  std::int64_t materialId = 0;
  std::string materialName;
  std::string unit;
  double need = 0;
  double free = 0;
};

class Purchasing {
 public:
  virtual ~Purchasing() = default;
  // Asks for a purchase of the shortfall, unless the order already has an
  // open request for its material; answers whether it asked.
  virtual bool requestShortfall(korvant::store::Tx& tx, const Shortfall& shortfall) = 0;
  // Before the order is deleted: closes its open requests, since nothing
  // would ever cover them, and answers their ids.
  virtual std::vector<std::int64_t> closeRequestsOfDeletedOrder(korvant::store::Tx& tx, const OrderRef& order) = 0;
};

class FinishedOrders {
 public:
  virtual ~FinishedOrders() = default;
  // Keeps an order that has just become "Виконаний" (once: a second call
  // answers what the first kept).
  virtual http::Json recordFinishedOrder(korvant::store::Tx& tx, const Order& order) = 0;
};

}  // namespace korvant::orders
