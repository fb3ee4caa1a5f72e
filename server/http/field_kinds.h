#pragma once

#include <cstddef>
#include <cstdint>

// What each stored field is, and so what it may hold: the range of a number,
// the length of a text. Every write reads its fields through these kinds
// (http/body_fields.h), and the README's table of ranges is this one.
namespace korvant::http {

enum class Kind {
  // Texts.
  Name,       // identifies a place or record: trimmed, in NFC, no invisible characters; 200 characters
  ShortText,  // names of people and jobs, categories, units, phones, numbers of documents: 200 characters
  LongText,   // descriptions, comments, notes, addresses: 64 KiB
  // Whole numbers.
  Count,  // pieces, teeth, colours, minutes, metres per minute, run lengths, codes: 0 to 10^9
  Id,     // a record's id: 1 up
  // Numbers.
  Quantity,   // stock and material needs, in the material's unit: 0 to 10^9
  Price,      // money, per unit or in total: 0 to 10^9
  RollWidth,  // a material's roll width in metres: 0 to 10
  Size,       // label, die and web sizes in millimetres: 0 to 10 000
  Length,     // web lengths in linear metres: 0 to 10^9
  Factor,     // thickness, anilox volume, power: 0 to 10^6
};

inline constexpr std::size_t kMaxShortTextCharacters = 200;
inline constexpr std::size_t kMaxLongTextBytes = 64 * 1024;

struct NumberRange {
  double min;
  double max;
};

// The range of a number kind (Count included; not for texts or ids).
constexpr NumberRange rangeOf(Kind kind) {
  switch (kind) {
    case Kind::RollWidth:
      return {0, 10};
    case Kind::Size:
      return {0, 10'000};
    case Kind::Factor:
      return {0, 1e6};
    default:
      return {0, 1e9};
  }
}

constexpr bool isText(Kind kind) { return kind == Kind::Name || kind == Kind::ShortText || kind == Kind::LongText; }
constexpr bool isWhole(Kind kind) { return kind == Kind::Count || kind == Kind::Id; }

}  // namespace korvant::http
