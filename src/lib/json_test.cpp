/*
 * Tests the reader on malformed texts, nesting depth, access to members and elements, and string
 * conversion in both directions.
 */
#include "json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvant::json {
namespace {

TEST(JsonTest, RejectsWhatIsNotOneJsonValue) {
  for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "01", "1.", "-", "\"\\x\"", "\"a\nb\"", "nul", "{} {}",
                           "[1] x", "\"\\u12\"", "'a'", "{a:1}"})
    EXPECT_FALSE(parse(text).ok()) << text;
}

TEST(JsonTest, RefusesNestingDeepEnoughToExhaustTheStack) {
  // 200 levels lie under the scanner's limit of 256. The brackets in the second text are balanced
  // too, so only its depth can make it fail.
  EXPECT_TRUE(parse(std::string(200, '[') + std::string(200, ']')).ok());
  EXPECT_FALSE(parse(std::string(100000, '[') + std::string(100000, ']')).ok());
}

TEST(JsonTest, ReadsMembersElementsAndStrings) {
  auto value =
      parse(R"( {"a": [1, -2.5e1, true, null], "s": "x\"\\\/\n\u00e9\ud83d\ude00\ud800", "a2": {}, "s": "last"} )");
  ASSERT_TRUE(value.ok());
  std::vector<Kind> kinds;
  forEachElement(*member(*value, "a"), [&](Value item) {
    kinds.push_back(item.kind);
    return true;
  });
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Number, Kind::Number, Kind::Boolean, Kind::Null}));
  EXPECT_EQ(string(*member(*value, "s")), "last");  // the last duplicate wins, as in JavaScript
  EXPECT_FALSE(member(*value, "missing"));
  // The escapes cover a two-byte character, a surrogate pair that joins into one four-byte
  // character, and a lone surrogate, which becomes U+FFFD, the bytes EF BF BD.
  EXPECT_EQ(string(*parse(R"("x\"\\\/\n\u00e9\ud83d\ude00\ud800")")), "x\"\\/\n\xc3\xa9\xf0\x9f\x98\x80\xef\xbf\xbd");
  EXPECT_EQ(number(*parse("-2.5e1")), -25.0);
}

TEST(JsonTest, QuoteRoundTrips) {
  const std::string text = "Permission \"denied\"\\\n\t\x01 — ok";
  EXPECT_EQ(string(*parse(quote(text))), text);
}

}  // namespace
}  // namespace korvant::json
