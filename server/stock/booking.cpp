/*
 * Computes stock balances as pure functions: `apply` moves a balance by one operation and `replay`
 * chains it over a history, stopping at the first overdraft.
 */
#include "stock/booking.h"

#include <cmath>
#include <cstdio>

namespace korvant::stock {

std::optional<Balance> apply(Balance balance, const Movement& m) {
  // An opening entry sets the average price outright instead of weighing it in.
  if (m.type == operation::kOpening) return Balance{balance.quantity + m.quantity, m.price};
  if (m.type == operation::kReceipt) {
    double total = balance.quantity + m.quantity;
    // 30 held at 9.8 plus 90 received at 10.1 make 120 at 10.025. The guard avoids dividing by
    // zero.
    if (total > 0) balance.averagePrice = (balance.quantity * balance.averagePrice + m.quantity * m.price) / total;
    balance.quantity = total;
    return balance;
  }
  double left = balance.quantity - m.quantity;
  if (left < -kTolerance) return std::nullopt;
  // A write-off of the whole balance leaves exactly nothing, not a trace of rounding.
  balance.quantity = left < kTolerance ? 0 : left;
  return balance;
}

std::optional<Balance> replay(std::span<const Movement> movements) {
  Balance balance;
  for (const Movement& m : movements) {
    auto next = apply(balance, m);
    if (!next) return std::nullopt;
    balance = *next;
  }
  return balance;
}

std::string variantName(std::string_view base, double width) {
  char text[32];
  std::snprintf(text, sizeof text, " / %.3f", width);
  return std::string(base) + text;
}

std::string baseName(std::string_view name) {
  std::size_t cut = name.find_first_of("/\\");
  std::string_view base = name.substr(0, cut);
  std::size_t first = base.find_first_not_of(" \t");
  // With nothing but blanks before the separator, the whole name is returned, so a non-empty name
  // never yields an empty base.
  if (first == std::string_view::npos) return std::string(name);
  std::size_t last = base.find_last_not_of(" \t");
  return std::string(base.substr(first, last - first + 1));
}

bool sameWidth(double a, double b) { return std::llround(a * 1000) == std::llround(b * 1000); }

}  // namespace korvant::stock
