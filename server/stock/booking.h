#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The arithmetic of stock booking, apart from storage: how one operation
// moves a balance, a replay of a material's operations, and the names of
// width variants.
namespace korvant::stock {

namespace operation {
inline constexpr std::string_view kReceipt = "IN";
inline constexpr std::string_view kWriteOff = "OUT";
// The balance a material already held when its first operation was booked.
inline constexpr std::string_view kOpening = "OPENING";
}  // namespace operation

// Stock figures are kept to the gram or the square centimetre; a smaller
// overdraft is rounding, not a shortage.
inline constexpr double kTolerance = 1e-6;

struct Balance {
  double quantity = 0;
  double averagePrice = 0;
};

struct Movement {
  std::string_view type;
  double quantity;
  double price;
};

// The balance after `movement`, or none when a write-off takes more than the
// balance holds. A receipt moves the average price to the weighted average of
// what was held and what came; a write-off leaves it as it was.
std::optional<Balance> apply(Balance balance, const Movement& movement);

// The balance after every movement in turn from nothing; none when the
// balance would go below zero at any point.
std::optional<Balance> replay(std::span<const Movement> movements);

// "Напівглянець / 0.330": a material's variant at a roll width in metres.
std::string variantName(std::string_view baseName, double width);

// The name before " / " (or any "/" or "\"), trimmed: the base material of a
// width variant, or the name itself.
std::string baseName(std::string_view name);

// Whether two roll widths in metres name the same roll (to the millimetre).
bool sameWidth(double a, double b);

}  // namespace korvant::stock
