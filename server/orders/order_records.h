#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The records of calculated orders that other modules read.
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

  // Whatever its wire form shows: a list reuses a row's text while its row is equal.
  bool operator==(const Order&) const = default;
};

// What the reservation rules read of an order.
struct ReservingOrder {
  std::int64_t id = 0;
  std::string orderNumber;
  std::string orderName;
  std::string clientName;
  std::string orderStatus;
  std::string orderDate;
  std::string materialsJson;
};

// The order a purchase request or a shortfall is for.
struct OrderRef {
  std::int64_t id = 0;
  std::string number;
  std::string clientName;
  std::string orderName;
};

}  // namespace korvant::orders
