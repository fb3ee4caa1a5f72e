// Figures written into reasons, notes and generated names.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "text/numbers.h"

namespace korvant::text {
namespace {

// Checks plainNumber in its two modes: with a count of decimals the value is rounded and trailing
// zeros dropped, without one it keeps the digits that read back as the same double.
TEST(NumbersTest, FiguresAreWrittenPlainRoundedOrAsStored) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    std::optional<int> decimals;
    const char* text;
  };
  const Case cases[] = {
      {40, 3, "40"},
      {40.01, 3, "40.01"},
      {12.5, 3, "12.5"},
      {1000000000, 3, "1000000000"},
      {0.1 + 0.2, 3, "0.3"},
      {2.34567, 3, "2.346"},
      {0.0625, 3, "0.063"},  // half away from zero, as the figure stored beside it
      {-1.0625, 3, "-1.063"},
      {-0.0004, 3, "0"},  // never "-0"
      {-0.0, std::nullopt, "0"},
      {-500, std::nullopt, "-500"},
      {76.2, std::nullopt, "76.2"},
      {0.1 + 0.2, std::nullopt, "0.30000000000000004"},  // a stored figure as it is
      {-0.0001, std::nullopt, "-0.0001"},
      {2.9, 1, "2.9"},
      {1e15, 3, "1e+15"},
      {1e308, std::nullopt, "1e+308"},
      {0.00001, std::nullopt, "1e-05"},
      {kInf, std::nullopt, "inf"},
      {-kInf, 3, "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), 3, "nan"},
  };
  for (const Case& c : cases) {
    // -1 in the failure message marks a case without a count of decimals.
    EXPECT_EQ(plainNumber(c.value, c.decimals), c.text) << c.value << " to " << c.decimals.value_or(-1);
  }
}

// 0.125 is exact in binary, so it is a true tie: scaled to 12.5 it goes to 13 and gives 0.13,
// where rounding to even would give 0.12. The first line leaves the count out and so fixes the
// default at three decimals.
TEST(NumbersTest, RoundingIsHalfAwayFromZeroAtEachScale) {
  EXPECT_EQ(rounded(12.3456), 12.346);
  EXPECT_EQ(rounded(0.125, 2), 0.13);
  EXPECT_EQ(rounded(-2.25, 1), -2.3);
  EXPECT_EQ(rounded(329.96, 1), 330);
  EXPECT_EQ(rounded(-7.5, 0), -8);
}

}  // namespace
}  // namespace korvant::text
