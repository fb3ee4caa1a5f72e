#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/database.h"

namespace korvant::orders {

// A calculated order as stored.
struct Order {
  std::int64_t id = 0;
  std::string orderNumber;
  std::string orderDate;
  std::string clientName;
  std::string orderName;
  std::int64_t quantity = 0;
  double finalPrice = 0;
  std::string orderStatus;
  std::string orderDetailsText;
  std::string manager;
  std::optional<std::string> desiredShipDate;
  std::optional<double> estimatedPrintMeters;
  std::optional<std::string> printMachine;
  bool isPrepressApproved = false;
  bool isTechApproved = false;
  bool isFinApproved = false;
  std::string materialsJson = "[]";
  bool reservationCancelled = false;
  std::optional<std::string> calculatorSnapshot;
};

}  // namespace korvant::orders

// SQL of the calculated orders.
namespace korvant::orders::store {

using korvant::store::Tx;

// Moves the year's counter on and answers the new value (1 for a new year).
std::int64_t nextSequence(Tx& tx, int year);
// Stores every field but `id`; answers the new id.
std::int64_t insert(Tx& tx, const Order& order);
std::optional<Order> find(Tx& tx, std::int64_t id);
// Newest first.
std::vector<Order> list(Tx& tx);
// The unit of a material: nullopt when there is no such material, an empty
// text when it has none.
std::optional<std::string> materialUnit(Tx& tx, std::int64_t materialId);
std::int64_t revision(Tx& tx);

}  // namespace korvant::orders::store
