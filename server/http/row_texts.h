#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "http/responses.h"

namespace korvant::http {

// The JSON text of each row of a list, kept from one rebuild of the list to
// the next. A list is rebuilt whole after every change to its table, and
// turning rows into JSON values and those into text was most of a rebuild's
// time; with the texts kept, a rebuild after one launch serialises that one
// order and copies the texts of the ten thousand others.
//
// A row's text is reused while the row read now equals the row it was made
// from (so Row needs operator== over everything its wire form shows) and
// dropped when its row is gone from the list.
template <class Row>
class RowTexts {
 public:
  // The rows as one JSON array: byte for byte the dump of the array of their
  // wire values. `wire(row)` gives a row's JSON value; `row.id` names it.
  template <class Wire>
  std::string array(const std::vector<Row>& rows, Wire&& wire) {
    std::lock_guard lock(mutex_);
    std::unordered_map<std::int64_t, Kept> kept;
    kept.reserve(rows.size());
    std::string out;
    out.reserve(lastSize_);
    out += '[';
    for (const Row& row : rows) {
      if (out.size() > 1) out += ',';
      auto node = texts_.extract(row.id);
      if (node.empty()) {
        auto [at, inserted] = kept.try_emplace(row.id, Kept{row, text(wire(row))});
        if (inserted) {
          out += at->second.text;
        } else {
          // A second row of the same id (never in a list keyed by it) is served as it is.
          out += text(wire(row));
        }
        continue;
      }
      if (!(node.mapped().row == row)) node.mapped() = Kept{row, text(wire(row))};
      out += node.mapped().text;
      kept.insert(std::move(node));
    }
    out += ']';
    texts_ = std::move(kept);
    lastSize_ = out.size();
    return out;
  }

 private:
  struct Kept {
    Row row;
    std::string text;
  };

  static std::string text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

  std::mutex mutex_;
  std::unordered_map<std::int64_t, Kept> texts_;
  std::size_t lastSize_ = 0;
};

}  // namespace korvant::http
