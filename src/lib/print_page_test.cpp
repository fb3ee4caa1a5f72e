/*
 * Checks the reading of @page text without a browser, by writing out by hand the strings a page
 * would supply. Two parameterised suites run one test body for each table row, first for single
 * lengths and then for paper sizes, and a plain test covers the margins. A row that expects
 * nullopt is text the parser must refuse.
 */
#include "print_page.h"

#include <gtest/gtest.h>

namespace korvant {
namespace {

// Omitted descriptors become "", the form an absent one has in PageRuleText, so a size can be
// tested alone.
PageRuleText rule(const char* size, const char* top = "", const char* right = "", const char* bottom = "",
                  const char* left = "") {
  return PageRuleText{size, top, right, bottom, left};
}

struct LengthCase {
  const char* text;
  std::optional<double> millimetres;
};

class CssLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(CssLengthTest, ConvertsToMillimetres) {
  const auto length = cssLengthMillimetres(GetParam().text);
  // Stops at a mismatch, so when `length` holds a value below, the expected one does too.
  ASSERT_EQ(length.has_value(), GetParam().millimetres.has_value()) << GetParam().text;
  if (length) {
    // Factors such as 25.4 / 72 are not exact in binary, so results are compared with a tolerance.
    EXPECT_NEAR(*length, *GetParam().millimetres, 1e-9) << GetParam().text;
  }
}

// The refused rows fail at different steps: "mm" and "auto" have no number, "110" has no unit,
// "10em" and "5%" have units outside the table, and "infmm" and "nanmm" parse as numbers that are
// not finite.
INSTANTIATE_TEST_SUITE_P(Cases, CssLengthTest,
                         testing::Values(LengthCase{"110mm", 110}, LengthCase{"0", 0}, LengthCase{"0px", 0},
                                         LengthCase{"2cm", 20}, LengthCase{"8.5in", 215.9}, LengthCase{"72pt", 25.4},
                                         LengthCase{"96PX", 25.4}, LengthCase{"6pc", 25.4}, LengthCase{"4q", 1},
                                         LengthCase{"", std::nullopt}, LengthCase{"110", std::nullopt},
                                         LengthCase{"-1mm", std::nullopt}, LengthCase{"10em", std::nullopt},
                                         LengthCase{"5%", std::nullopt}, LengthCase{"infmm", std::nullopt},
                                         LengthCase{"nanmm", std::nullopt}, LengthCase{"mm", std::nullopt},
                                         LengthCase{"auto", std::nullopt}));

struct SizeCase {
  const char* size;
  std::optional<Millimetres> paper;
};

class PageSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(PageSizeTest, ReadsThePaper) {
  const auto page = printPageFromRule(rule(GetParam().size));
  ASSERT_EQ(page.paper.has_value(), GetParam().paper.has_value()) << GetParam().size;
  // Presence already matched above, so an empty paper is the expected result here.
  if (!page.paper) return;
  EXPECT_NEAR(page.paper->width, GetParam().paper->width, 1e-9) << GetParam().size;
  EXPECT_NEAR(page.paper->height, GetParam().paper->height, 1e-9) << GetParam().size;
}

// "4in 6in" is 4 * 25.4 = 101.6 by 6 * 25.4 = 152.4. Of the refused rows, "A4 110mm" mixes a name
// with a length, "A4 A4" lacks an orientation and "A6" is not in the table.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageSizeTest,
    testing::Values(SizeCase{"110mm 110mm", Millimetres{110, 110}}, SizeCase{"110mm", Millimetres{110, 110}},
                    SizeCase{"  100mm   50mm ", Millimetres{100, 50}}, SizeCase{"4in 6in", Millimetres{101.6, 152.4}},
                    SizeCase{"A4", Millimetres{210, 297}}, SizeCase{"a4 portrait", Millimetres{210, 297}},
                    SizeCase{"A4 landscape", Millimetres{297, 210}}, SizeCase{"landscape A5", Millimetres{210, 148}},
                    SizeCase{"letter", Millimetres{215.9, 279.4}}, SizeCase{"JIS-B5", Millimetres{182, 257}},
                    // Nothing the printer's paper should be replaced with:
                    SizeCase{"", std::nullopt}, SizeCase{"auto", std::nullopt}, SizeCase{"landscape", std::nullopt},
                    SizeCase{"0 0", std::nullopt}, SizeCase{"0mm", std::nullopt},
                    SizeCase{"110mm 110mm 110mm", std::nullopt}, SizeCase{"A4 A4", std::nullopt},
                    SizeCase{"A4 110mm", std::nullopt}, SizeCase{"A6", std::nullopt},
                    SizeCase{"110mm auto", std::nullopt}));

TEST(PrintPageTest, TakesMarginsOnlyWhenAllFourAreLengths) {
  // The arguments run top, right, bottom, left. Mixed units show that each margin is converted on
  // its own: 2cm is 20 and 1in is 25.4.
  const auto page = printPageFromRule(rule("A4", "20mm", "2cm", "0px", "1in"));
  ASSERT_TRUE(page.margins);
  EXPECT_DOUBLE_EQ(page.margins->top, 20);
  EXPECT_DOUBLE_EQ(page.margins->right, 20);
  // "0px" is a readable margin of zero, which differs from an absent one.
  EXPECT_DOUBLE_EQ(page.margins->bottom, 0);
  EXPECT_DOUBLE_EQ(page.margins->left, 25.4);

  EXPECT_FALSE(printPageFromRule(rule("A4")).margins);
  // A single "auto" is enough to drop three readable zeros.
  EXPECT_FALSE(printPageFromRule(rule("", "0", "0", "auto", "0")).margins);
}

}  // namespace
}  // namespace korvant
