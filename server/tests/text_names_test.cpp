// Names that identify a record: the one form they are kept in and the
// characters that would let two different records look alike.
#include <gtest/gtest.h>

#include "text/names.h"

namespace korvant::text {
namespace {

TEST(NamesTest, NamesAreKeptComposedAndCompareTrimmedComposedAndFolded) {
  // "й" typed as "и" and a combining breve.
  EXPECT_EQ(toNfc("Напівглянець ви\xCC\x86"), "Напівглянець вй");
  EXPECT_EQ(toNfc("A-1-1"), "A-1-1");
  EXPECT_EQ(toNfc("\xFF\xFE"), std::nullopt) << "not UTF-8";
  EXPECT_EQ(comparableName("  Стелаж Й-1 "), comparableName("стелаж и\xCC\x86-1"));
  EXPECT_NE(comparableName("А-1-1"), comparableName("A-1-1")) << "Cyrillic А and Latin A are different letters";
  EXPECT_EQ(characterCount("Ґанок"), 5u);
}

TEST(NamesTest, InvisibleDirectionAndMixedScriptNamesAreRefused) {
  struct Case {
    const char* name;
    const char* problem;  // the start of the reason, or nullptr when allowed
  };
  const Case cases[] = {
      {"A-1-1", nullptr},
      {"А-1-1", nullptr},  // Cyrillic
      {"РЕ плівка ПРОЗОРА на бум підкладці", nullptr},
      {"Clear on Clear Плівка ПРОЗОРА", nullptr},
      {"PE-плівка 50 µм", nullptr},  // words split at the hyphen; the micro sign is no letter of the three
      {"ТОВ «Лан» (м. Київ)", nullptr},
      {"A\xE2\x80\x8B-1-1", "містить невидимий символ U+200B"},        // zero-width space
      {"A-1-1\xE2\x80\x8F", "містить символ напрямку тексту U+200F"},  // right-to-left mark
      {"\xE2\x80\xAE"
       "1-1-A",
       "містить символ напрямку тексту U+202E"},
      {"\xEF\xBB\xBF"
       "A-1-1",
       "містить невидимий символ U+FEFF"},
      {"A\xC2\xAD-1", "містить невидимий символ U+00AD"},  // soft hyphen
      {"A\xC2\xA0"
       "1",
       "містить невидимий символ U+00A0"},  // no-break space
      {"A\xE2\x80\x8D"
       "1",
       "містить невидимий символ U+200D"},
      {"A\tB", "містить керівний символ U+0009"},
      {"A\xC2\x85"
       "B",
       "містить керівний символ U+0085"},
      {"A\xEE\x80\x80", "містить недопустимий символ U+E000"},  // private use
      {"Напiвглянець", "змішує в слові «Напiвглянець»"},        // a Latin i among Cyrillic letters
      {"Стелаж Aбв-1", "змішує в слові «Aбв»"},
      {"Κлей", "змішує в слові «Κлей»"},  // Greek capital kappa
  };
  for (const Case& c : cases) {
    std::optional<std::string> problem = nameProblem(*toNfc(c.name));
    if (!c.problem) {
      EXPECT_EQ(problem, std::nullopt) << c.name;
    } else {
      ASSERT_TRUE(problem) << c.name;
      EXPECT_EQ(problem->rfind(c.problem, 0), 0u) << *problem;
    }
  }
}

}  // namespace
}  // namespace korvant::text
