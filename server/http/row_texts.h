#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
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
  // `position` is where the table's change log stood when `rows` were read
  // (-1 for a table without one).
  template <class Wire>
  std::string array(const std::vector<Row>& rows, Wire&& wire, std::int64_t position = -1) {
    std::lock_guard lock(mutex_);
    position_ = -1;
    Texts kept;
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
    position_ = position;
    return out;
  }

  // The array of a list ordered by id, newest first, whose table logs its
  // changed rows: `changes(since)` gives the log's position now and the ids
  // changed after `since` (none when the log no longer reaches back to it),
  // `listed(ids)` those rows as they are now and `all()` every row. Only the
  // changed rows are read, unless the kept texts cannot be brought up to date.
  template <class Changes, class Listed, class All, class Wire>
  std::string upToDate(Changes&& changes, Listed&& listed, All&& all, Wire&& wire) {
    auto [position, changed] = changes(this->position());
    return changed ? patched(*changed, listed(*changed), wire, position) : array(all(), wire, position);
  }

 private:
  // The array again when only the rows of the ids in `changed` can differ
  // from the kept texts; `now` holds those rows as they are now (a removed
  // row is not in it), read at log position `position`.
  template <class Wire>
  std::string patched(const std::vector<std::int64_t>& changed, const std::vector<Row>& now, Wire&& wire,
                      std::int64_t position) {
    std::lock_guard lock(mutex_);
    position_ = -1;
    for (std::int64_t id : changed) texts_.erase(id);
    for (const Row& row : now) texts_.insert_or_assign(row.id, Kept{row, text(wire(row))});
    std::string out;
    out.reserve(lastSize_);
    out += '[';
    for (const auto& [id, kept] : texts_) {
      if (out.size() > 1) out += ',';
      out += kept.text;
    }
    out += ']';
    lastSize_ = out.size();
    position_ = position;
    return out;
  }

  // Where the change log stood when the kept texts were last brought up to
  // date; -1 when they are not known to follow it.
  std::int64_t position() {
    std::lock_guard lock(mutex_);
    return position_;
  }

  struct Kept {
    Row row;
    std::string text;
  };
  using Texts = std::map<std::int64_t, Kept, std::greater<>>;  // newest id first, as patched() serves them

  static std::string text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

  std::mutex mutex_;
  Texts texts_;
  std::size_t lastSize_ = 0;
  std::int64_t position_ = -1;
};

}  // namespace korvant::http
