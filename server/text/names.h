#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Names that identify a place or a record (a location, a material, a user, a
// customer, a die): the one form they are kept in, and the characters that
// would let two different records look the same.
namespace korvant::text {

// The text in Unicode normalisation form C (composed: "й" as one character
// however it was typed); none when it is not valid UTF-8.
std::optional<std::string> toNfc(std::string_view utf8);

// The text without the blanks (spaces, tabs, line ends) around it.
std::string_view trimBlanks(std::string_view text);

// A name as uniqueness and look-ups compare it: trimmed, in NFC and with
// letter case folded, so that names kept by earlier builds (neither trimmed
// nor normalised) compare like new ones.
std::string comparableName(std::string_view name);

// Characters (code points) in valid UTF-8.
std::size_t characterCount(std::string_view utf8);

// Why the name may not be kept, as the end of a Ukrainian sentence
// ("містить невидимий символ U+200B"), or none. `nfc` is valid UTF-8 in NFC.
//
// Refused, because they make a name look like another or hide part of it:
// control characters; direction marks, embeddings and isolates; invisible
// characters (zero-width spaces and joiners, soft hyphens, other format
// characters, line and paragraph separators, blanks other than the plain
// space, variation selectors and fillers); unassigned, private-use and
// non-character code points; and a word (a run of letters and marks) that
// mixes Latin, Cyrillic and Greek letters, such as "Напiвглянець" with a
// Latin "i". A name wholly in one script stays allowed beside its look-alike
// in another ("А-1-1" and "A-1-1"): telling those apart is what the scripts
// are for, and a plant may label racks in either.
std::optional<std::string> nameProblem(std::string_view nfc);

}  // namespace korvant::text
