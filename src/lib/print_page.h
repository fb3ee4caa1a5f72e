#pragma once
// The paper a printed document asks for in its @page rule.
//
// WebKitGTK lays print pages out on the paper of the print operation's page
// setup and ignores the document's own @page size and margins, so a label
// sheet would come out on the printer's default paper. The backend reads the
// rule with `kPageRuleScript` and sets the page setup from it before printing.
#include <optional>
#include <string>
#include <string_view>

namespace korvant {

// The descriptors of the document's @page rule as CSS text, "" when absent.
struct PageRuleText {
  std::string size;
  std::string marginTop, marginRight, marginBottom, marginLeft;
};

struct Millimetres {
  double width = 0;
  double height = 0;
};

struct PageMargins {
  double top = 0, right = 0, bottom = 0, left = 0;  // millimetres
};

struct PrintPage {
  std::optional<Millimetres> paper;    // none: keep the print operation's paper
  std::optional<PageMargins> margins;  // none: keep its margins
};

// A script for the printed document's page that returns an object with the
// members of PageRuleText (size, marginTop, ...) taken from the last @page rule
// without a page selector that applies to print.
extern const char* const kPageRuleScript;

// A CSS length ("110mm", "0", "8.5in", "12pt", "96px") in millimetres; none
// for anything else, negative lengths included.
std::optional<double> cssLengthMillimetres(std::string_view text);

// The page box described by `rule`. A size is one or two lengths, or a named
// paper (A5, A4, A3, B5, B4, JIS-B5, JIS-B4, letter, legal, ledger) with an
// optional orientation; `auto`, an orientation alone or anything unreadable
// leaves the paper as it is. Margins count only when all four are readable.
PrintPage printPageFromRule(const PageRuleText& rule);

}  // namespace korvant
