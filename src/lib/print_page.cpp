/*
 * Turns the CSS text of an @page rule into a paper size and margins in millimetres. The script
 * gathers the descriptors as text inside the page; printPageFromRule then passes the size to
 * paperFromSize and each margin to cssLengthMillimetres. Text that cannot be read yields an empty
 * optional, not an error, so the caller can keep the setting it has.
 */
#include "print_page.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace korvant {

// Values are merged per descriptor: a later rule overwrites only what it declares, so a size from
// one rule and a margin from a later one both survive. An undeclared property reads as "" and is
// skipped. The media test looks at the start of a query, so "print and (color)" counts as print.
const char* const kPageRuleScript = R"JS((() => {
  const found = { size: '', marginTop: '', marginRight: '', marginBottom: '', marginLeft: '' };
  const descriptors = [['size', 'size'], ['marginTop', 'margin-top'], ['marginRight', 'margin-right'],
    ['marginBottom', 'margin-bottom'], ['marginLeft', 'margin-left']];
  const forPrint = (media) => !media || media.length === 0 ||
    Array.from(media).some((query) => /^(only\s+)?(print|all)\b/i.test(query.trim()));
  const visitSheet = (sheet) => {
    if (sheet.disabled || !forPrint(sheet.media)) return;
    let rules;
    try { rules = sheet.cssRules; } catch { return; }  // another origin's sheet
    visit(rules);
  };
  const visit = (rules) => {
    for (const rule of rules) {
      if (rule instanceof CSSPageRule) {
        if (rule.selectorText && rule.selectorText !== '@page') continue;  // :first, :left, ...
        for (const [name, property] of descriptors) {
          const value = rule.style.getPropertyValue(property);
          if (value) found[name] = value;
        }
      } else if (rule instanceof CSSMediaRule) {
        if (forPrint(rule.media)) visit(rule.cssRules);
      } else if (rule instanceof CSSSupportsRule) {
        visit(rule.cssRules);
      } else if (rule instanceof CSSImportRule && rule.styleSheet && forPrint(rule.media)) {
        visitSheet(rule.styleSheet);
      }
    }
  };
  for (const sheet of document.styleSheets) visitSheet(sheet);
  return found;
})())JS";

namespace {

// Splits at runs of whitespace and lower-cases, so later comparisons can be exact: "  100mm   50mm
// " gives "100mm" and "50mm", with no empty words.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> result;
  std::string word;
  for (char c : text) {
    // The cast is needed because the <cctype> functions are undefined for negative char values.
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) result.push_back(std::move(word));
      // A moved-from string has unspecified content, so it must be cleared before the next word.
      word.clear();
    } else {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (!word.empty()) result.push_back(std::move(word));
  return result;
}

struct NamedPaper {
  const char* name;
  Millimetres portrait;
};

// Names are lower case to match what words() produces, and each width is the shorter side.
constexpr std::array kNamedPapers{
    NamedPaper{"a5", {148, 210}},         NamedPaper{"a4", {210, 297}},         NamedPaper{"a3", {297, 420}},
    NamedPaper{"b5", {176, 250}},         NamedPaper{"b4", {250, 353}},         NamedPaper{"jis-b5", {182, 257}},
    NamedPaper{"jis-b4", {257, 364}},     NamedPaper{"letter", {215.9, 279.4}}, NamedPaper{"legal", {215.9, 355.6}},
    NamedPaper{"ledger", {279.4, 431.8}},
};

std::optional<Millimetres> namedPaper(const std::string& word) {
  for (const auto& paper : kNamedPapers)
    if (word == paper.name) return paper.portrait;
  return std::nullopt;
}

bool isOrientation(const std::string& word) { return word == "portrait" || word == "landscape"; }

// Sorts the sides first, then places them: A4 landscape turns 210 x 297 into 297 x 210.
Millimetres oriented(Millimetres paper, const std::string& orientation) {
  const double shorter = std::min(paper.width, paper.height), longer = std::max(paper.width, paper.height);
  return orientation == "landscape" ? Millimetres{longer, shorter} : Millimetres{shorter, longer};
}

std::optional<Millimetres> paperFromSize(std::string_view size) {
  const auto parts = words(size);
  if (parts.size() == 1) {
    if (auto paper = namedPaper(parts[0])) return paper;
    // A single length describes a square, so "110mm" is 110 x 110.
    if (auto side = cssLengthMillimetres(parts[0]); side && *side > 0) return Millimetres{*side, *side};
    return std::nullopt;  // auto, or an orientation of the paper it already has
  }
  if (parts.size() != 2) return std::nullopt;
  const auto width = cssLengthMillimetres(parts[0]), height = cssLengthMillimetres(parts[1]);
  // Two lengths are width then height and are not reordered. Zero is refused here, not in
  // cssLengthMillimetres, because a margin may be zero.
  if (width && height) {
    if (*width <= 0 || *height <= 0) return std::nullopt;
    return Millimetres{*width, *height};
  }
  // A named paper and an orientation, in either order.
  for (const auto& [name, orientation] : {std::pair{parts[0], parts[1]}, std::pair{parts[1], parts[0]}}) {
    // For "landscape a5" the first pass finds no paper called "landscape"; the second, with the
    // words swapped, gives 210 x 148. "a4 a4" fails both passes for want of an orientation.
    auto paper = namedPaper(name);
    if (paper && isOrientation(orientation)) return oriented(*paper, orientation);
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> cssLengthMillimetres(std::string_view text) {
  // Zero is the one length that may omit its unit.
  if (text == "0") return 0.0;
  double number = 0;
  // from_chars ignores the locale and stops at the first character that is not part of the number,
  // where the unit begins. It also accepts "inf" and "nan" without an error, hence the isfinite
  // test.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || !std::isfinite(number) || number < 0) return std::nullopt;
  std::string unit(end, text.data() + text.size());
  std::transform(unit.begin(), unit.end(), unit.begin(), [](unsigned char c) { return std::tolower(c); });
  // Millimetres per unit, derived from the inch: 72 points, 6 picas or 96 pixels make 25.4 mm.
  static constexpr std::array<std::pair<const char*, double>, 7> kUnits{{
      {"mm", 1.0},
      {"cm", 10.0},
      {"q", 0.25},
      {"in", 25.4},
      {"pt", 25.4 / 72},
      {"pc", 25.4 / 6},
      {"px", 25.4 / 96},
  }};
  // A bare "110" leaves an empty unit, which matches no entry.
  for (const auto& [name, millimetres] : kUnits)
    if (unit == name) return number * millimetres;
  return std::nullopt;
}

PrintPage printPageFromRule(const PageRuleText& rule) {
  PrintPage page;
  page.paper = paperFromSize(rule.size);
  const auto top = cssLengthMillimetres(rule.marginTop), right = cssLengthMillimetres(rule.marginRight),
             bottom = cssLengthMillimetres(rule.marginBottom), left = cssLengthMillimetres(rule.marginLeft);
  // One missing or "auto" margin discards the other three, while the paper is kept regardless.
  if (top && right && bottom && left) page.margins = PageMargins{*top, *right, *bottom, *left};
  return page;
}

}  // namespace korvant
