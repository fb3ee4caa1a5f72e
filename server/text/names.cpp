/*
 * Brings names to a form fit for comparison and finds the characters or letter mixes that make a
 * name misleading. utf8proc supplies decoding, categories and composition, and foldCase the letter
 * case. nameProblem tests each character on its own, then the script of the word it stands in, and
 * stops at the first problem. No state outlives a call, but order matters: nameProblem expects
 * text that toNfc has accepted, since the walk over characters simply ends at bytes it cannot
 * decode.
 */
#include "text/names.h"

#include <utf8proc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "text/case_fold.h"

namespace korvant::text {

namespace {

enum class Script { Other, Latin, Cyrillic, Greek };

// The three scripts whose letters look alike. Letters of any other script,
// and characters that are not letters, take no part in the mixing rule.
Script scriptOf(char32_t c) {
  // 0xD7 and 0xF7 are the signs × and ÷, which sit among the Latin-1 letters.
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xAA || c == 0xBA ||
      (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x250 && c <= 0x2AF) ||
      (c >= 0x1E00 && c <= 0x1EFF) || (c >= 0x2C60 && c <= 0x2C7F) || (c >= 0xA720 && c <= 0xA7FF) ||
      (c >= 0xAB30 && c <= 0xAB6F) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A)) {
    return Script::Latin;
  }
  if ((c >= 0x400 && c <= 0x52F) || (c >= 0x1C80 && c <= 0x1C8F) || (c >= 0x2DE0 && c <= 0x2DFF) ||
      (c >= 0xA640 && c <= 0xA69F)) {
    return Script::Cyrillic;
  }
  if ((c >= 0x370 && c <= 0x3FF) || (c >= 0x1F00 && c <= 0x1FFF)) return Script::Greek;
  return Script::Other;
}

bool isDirectionControl(char32_t c) {
  return c == 0x61C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Characters that draw nothing although they are not format characters:
// the combining grapheme joiner, Hangul and Khmer fillers, variation selectors.
bool isInvisibleFiller(char32_t c) {
  return c == 0x34F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 || c == 0x3164 || c == 0xFFA0 ||
         (c >= 0x180B && c <= 0x180F) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

std::string codePoint(char32_t c) {
  char text[16];
  // At least four digits, more when needed: a tab gives "U+0009", a variation selector "U+E0100".
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// What is wrong with one character on its own, or none.
std::optional<std::string> characterProblem(char32_t c) {
  utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
  if (category == UTF8PROC_CATEGORY_CC) return "містить керівний символ " + codePoint(c);
  // Must come before the category test below: direction controls are format characters too and
  // would be reported as merely invisible.
  if (isDirectionControl(c)) return "містить символ напрямку тексту " + codePoint(c);
  if (category == UTF8PROC_CATEGORY_CF || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP ||
      (category == UTF8PROC_CATEGORY_ZS && c != ' ') || isInvisibleFiller(c)) {
    return "містить невидимий символ " + codePoint(c);
  }
  if (category == UTF8PROC_CATEGORY_CN || category == UTF8PROC_CATEGORY_CO || category == UTF8PROC_CATEGORY_CS) {
    return "містить недопустимий символ " + codePoint(c);
  }
  return std::nullopt;
}

bool isWordPart(char32_t c) {
  // Digits and punctuation are not listed, so they end a word: "А1A" with a Cyrillic first and a
  // Latin last letter is two words and mixes nothing. Marks are listed, so an accent does not
  // split its word.
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
      return true;
    default:
      return false;
  }
}

// Calls `each(c, begin, end)` for every character with its byte offsets,
// until it answers false.
template <class Each>
void forEachCharacter(std::string_view utf8, Each&& each) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  std::size_t at = 0;
  while (at < utf8.size()) {
    utf8proc_int32_t c = 0;
    utf8proc_ssize_t length = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(utf8.size() - at), &c);
    if (length <= 0) return;
    std::size_t end = at + static_cast<std::size_t>(length);
    if (!each(static_cast<char32_t>(c), at, end)) return;
    at = end;
  }
}

// The byte offset where the word going on at `from` ends.
std::size_t wordEnd(std::string_view utf8, std::size_t from) {
  std::size_t end = from;
  forEachCharacter(utf8.substr(from), [&](char32_t c, std::size_t, std::size_t after) {
    if (!isWordPart(c)) return false;
    // Offsets passed in count from the start of the substring, hence the added `from`.
    end = from + after;
    return true;
  });
  return end;
}

}  // namespace

std::optional<std::string> toNfc(std::string_view utf8) {
  utf8proc_uint8_t* mapped = nullptr;
  utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()),
                   &mapped, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  // utf8proc allocates the result with malloc, so it is released with free; on failure the pointer
  // is null and nothing is freed.
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
  if (length < 0) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
}

std::string_view trimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // The result points into the caller's text and must not outlive it.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string comparableName(std::string_view name) {
  std::string_view trimmed = trimBlanks(name);
  // Composing comes before folding: И with a separate breve becomes Й and then й, whereas folding
  // alone would leave two characters. Text that is not valid UTF-8 is folded as it stands.
  return foldCase(toNfc(trimmed).value_or(std::string(trimmed)));
}

std::size_t characterCount(std::string_view utf8) {
  std::size_t count = 0;
  forEachCharacter(utf8, [&](char32_t, std::size_t, std::size_t) {
    ++count;
    return true;
  });
  return count;
}

std::optional<std::string> nameProblem(std::string_view nfc) {
  std::optional<std::string> problem;
  std::size_t wordBegin = 0;
  bool inWord = false;
  Script wordScript = Script::Other;
  forEachCharacter(nfc, [&](char32_t c, std::size_t begin, std::size_t end) {
    if ((problem = characterProblem(c))) return false;
    if (!isWordPart(c)) {
      inWord = false;
      return true;
    }
    // A new word forgets the script of the one before, so a Latin word may follow a Cyrillic one.
    if (!inWord) {
      inWord = true;
      wordBegin = begin;
      wordScript = Script::Other;
    }
    Script script = scriptOf(c);
    if (script == Script::Other) return true;
    // The first letter of a known script sets the script of its word; letters and marks of other
    // scripts leave it open.
    if (wordScript == Script::Other) wordScript = script;
    if (script == wordScript) return true;
    // The message quotes the entire word, not just the part read so far: in "Напiвглянець" the
    // Latin "i" ends at byte 7, and wordEnd goes on from there to byte 23.
    problem = "змішує в слові «" + std::string(nfc.substr(wordBegin, wordEnd(nfc, end) - wordBegin)) +
              "» літери різних абеток (латиниці, кирилиці чи грецької)";
    return false;
  });
  return problem;
}

}  // namespace korvant::text
