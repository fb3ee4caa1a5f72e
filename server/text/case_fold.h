#pragma once

#include <string>
#include <string_view>

namespace korvant::text {

// Lower-cases UTF-8 text for comparisons that ignore letter case: Latin and
// Cyrillic letters (Ukrainian Є, І, Ї, Ґ included); other characters, and
// bytes that are not valid UTF-8, pass through unchanged.
std::string foldCase(std::string_view utf8);

// Whether two texts are equal ignoring letter case as above.
bool equalFolded(std::string_view a, std::string_view b);

}  // namespace korvant::text
