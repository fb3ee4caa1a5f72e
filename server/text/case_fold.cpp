#include "text/case_fold.h"

namespace korvant::text {

namespace {

char32_t lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 capitals
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;           // А..Я
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;           // Ѐ..Џ, with Є, І, Ї
  // The rest of the Cyrillic block pairs a capital at an even code point with
  // its small letter right after it; Ӏ (palochka) and the range after it are
  // the odd ones out.
  if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x052F)) {
    return c % 2 == 0 ? c + 1 : c;
  }
  if (c == 0x04C0) return 0x04CF;
  if (c >= 0x04C1 && c <= 0x04CE) return c % 2 == 1 ? c + 1 : c;
  return c;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string foldCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    auto b0 = static_cast<unsigned char>(utf8[i]);
    // Only one- and two-byte sequences hold letters that fold here; longer
    // ones (and anything malformed) are copied as they are.
    if (b0 < 0x80) {
      append(out, lower(b0));
      ++i;
    } else if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2 && i + 1 < utf8.size() &&
               continuation(static_cast<unsigned char>(utf8[i + 1]))) {
      char32_t c = (char32_t{b0} & 0x1F) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      append(out, lower(c));
      i += 2;
    } else {
      out += utf8[i];
      ++i;
    }
  }
  return out;
}

bool equalFolded(std::string_view a, std::string_view b) { return foldCase(a) == foldCase(b); }

}  // namespace korvant::text
