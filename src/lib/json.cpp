/*
 * Validates JSON text and reads values out of it without building a tree. `parse` runs a scanner
 * over the whole message once; the accessors then start a new scanner on a value's own text and
 * walk it again. Because of that first check they skip most error handling, so they must be given
 * only values that `parse` accepted, or parts of these. A value is a view, so the message text
 * must stay alive and unchanged as long as any value is used. Strings and numbers are converted
 * only when asked for.
 */
#include "json.h"

#include <cstdio>
#include <cstdlib>

namespace korvant::json {
namespace {

// Page scripts choose the nesting; a limit keeps a hostile message from
// exhausting the stack.
constexpr int kMaxDepth = 256;

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void skipSpace() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }
  // Uses >= because `string()` can step one past the end when the text stops right after a
  // backslash.
  bool atEnd() const { return pos_ >= text_.size(); }
  // Gives a zero byte at the end, which matches no JSON token, so callers can look ahead without a
  // bounds check.
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  bool eat(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }
  size_t pos() const { return pos_; }

  // Reads one value (after whitespace); nullopt when the text is not JSON.
  std::optional<Value> value(int depth = 0) {
    skipSpace();
    const size_t start = pos_;
    std::optional<Kind> kind;
    switch (peek()) {
      case '{':
        kind = object(depth) ? std::optional(Kind::Object) : std::nullopt;
        break;
      case '[':
        kind = array(depth) ? std::optional(Kind::Array) : std::nullopt;
        break;
      case '"':
        kind = string() ? std::optional(Kind::String) : std::nullopt;
        break;
      case 't':
        kind = word("true") ? std::optional(Kind::Boolean) : std::nullopt;
        break;
      case 'f':
        kind = word("false") ? std::optional(Kind::Boolean) : std::nullopt;
        break;
      case 'n':
        kind = word("null") ? std::optional(Kind::Null) : std::nullopt;
        break;
      default:
        // Also takes characters that start no value. `number()` fails on them without moving,
        // which is how `member` and `forEachElement` notice the closing bracket of an empty
        // container.
        kind = number() ? std::optional(Kind::Number) : std::nullopt;
        break;
    }
    if (!kind) return std::nullopt;
    // The view begins after leading whitespace and ends at the value's last character, with quotes
    // or brackets included.
    return Value{*kind, text_.substr(start, pos_ - start)};
  }

 private:
  bool word(std::string_view w) {
    if (text_.substr(pos_, w.size()) != w) return false;
    pos_ += w.size();
    return true;
  }

  bool digits() {
    const size_t start = pos_;
    while (peek() >= '0' && peek() <= '9') ++pos_;
    return pos_ > start;
  }

  bool number() {
    eat('-');
    // After a leading zero no more digits are read. In "01" the 1 is left over, and the caller
    // then rejects it as unexpected text.
    if (eat('0')) {
    } else if (!digits()) {
      return false;
    }
    if (eat('.') && !digits()) return false;
    if (peek() == 'e' || peek() == 'E') {
      ++pos_;
      if (!eat('+')) eat('-');
      if (!digits()) return false;
    }
    return true;
  }

  static bool hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

  bool string() {
    if (!eat('"')) return false;
    while (!atEnd()) {
      // The unsigned cast keeps bytes of 0x80 and above, parts of UTF-8 characters, from looking
      // negative and failing the control-character test below.
      const unsigned char c = static_cast<unsigned char>(text_[pos_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') continue;
      const char e = peek();
      ++pos_;
      if (e == 'u') {
        for (int i = 0; i < 4; ++i, ++pos_)
          if (!hex(peek())) return false;
      } else if (e == '\0' || std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
        return false;
      }
    }
    return false;
  }

  bool array(int depth) {
    // The outermost container has depth 0, so 256 nested levels pass and the next one fails.
    // Arrays and objects share the count.
    if (depth >= kMaxDepth) return false;
    eat('[');
    skipSpace();
    if (eat(']')) return true;
    // A comma must be followed by another value, so "[1,]" fails on the bracket.
    do {
      if (!value(depth + 1)) return false;
      skipSpace();
    } while (eat(','));
    return eat(']');
  }

  bool object(int depth) {
    if (depth >= kMaxDepth) return false;
    eat('{');
    skipSpace();
    if (eat('}')) return true;
    do {
      skipSpace();
      if (!string()) return false;
      skipSpace();
      if (!eat(':')) return false;
      if (!value(depth + 1)) return false;
      skipSpace();
    } while (eat(','));
    return eat('}');
  }

  std::string_view text_;
  size_t pos_ = 0;
};

// Splits the code point into groups of six bits behind a lead byte. For 0xE9 the lead is 0xC0 | 3
// = 0xC3 and the rest 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Cuts out four digits first, since strtoul would otherwise run on into following characters that
// are also hex digits.
unsigned hex4(std::string_view s) {
  return static_cast<unsigned>(std::strtoul(std::string(s.substr(0, 4)).c_str(), nullptr, 16));
}

}  // namespace

Result<Value> parse(std::string_view text) {
  Scanner scanner(text);
  auto value = scanner.value();
  scanner.skipSpace();
  // The position is where scanning stopped: "{} {}" holds one good value, then fails at byte 3.
  if (!value || !scanner.atEnd()) return Error{"malformed JSON near byte " + std::to_string(scanner.pos())};
  return *value;
}

// Scans the object from its start on each call and does not stop at a match, because a later
// duplicate replaces it. Keys are compared after decoding, so an escaped spelling of a name
// matches too.
std::optional<Value> member(Value object, std::string_view name) {
  if (object.kind != Kind::Object) return std::nullopt;
  Scanner scanner(object.text);
  scanner.eat('{');
  std::optional<Value> found;
  while (true) {
    auto key = scanner.value();
    if (!key) break;  // "}" of an empty object
    scanner.skipSpace();
    scanner.eat(':');
    auto item = scanner.value();
    if (string(*key) == name) found = item;
    scanner.skipSpace();
    if (!scanner.eat(',')) break;
  }
  return found;
}

void forEachElement(Value array, const std::function<bool(Value)>& visit) {
  if (array.kind != Kind::Array) return;
  Scanner scanner(array.text);
  scanner.eat('[');
  while (auto item = scanner.value()) {
    if (!visit(*item)) return;
    scanner.skipSpace();
    if (!scanner.eat(',')) return;
  }
}

// strtod needs a terminated string, which a view into the message is not, hence the copy. A number
// too large for a double comes back as infinity.
double number(Value value) { return std::strtod(std::string(value.text).c_str(), nullptr); }

std::string string(Value value) {
  std::string out;
  // Drops the surrounding quotes, so the value must be of kind String.
  std::string_view s = value.text.substr(1, value.text.size() - 2);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    const char e = s[++i];
    switch (e) {
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        unsigned code = hex4(s.substr(i + 1));
        i += 4;
        const bool high = code >= 0xD800 && code < 0xDC00;
        // Here `i` stands on the last hex digit, so a second escape would begin at i + 1 with its
        // digits at i + 3. If it is not a low surrogate it is left unread, and the next round
        // decodes it by itself.
        if (high && s.substr(i + 1, 2) == "\\u") {
          const unsigned low = hex4(s.substr(i + 3));
          if (low >= 0xDC00 && low < 0xE000) {
            // Each half carries ten bits. For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
          }
        }
        if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;  // lone surrogate
        appendUtf8(out, code);
        break;
      }
      default:
        out += e;
        break;  // \" \\ \/
    }
  }
  return out;
}

std::string quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace korvant::json
