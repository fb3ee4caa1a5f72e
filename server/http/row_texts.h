#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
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
//
// A list read by id (see upToDate) is served in `IdOrder`: newest first by
// default, oldest first with std::less<>.
template <class Row, class IdOrder = std::greater<>>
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
    Blocks kept;
    std::string out;
    out.reserve(lastSize_);
    out += '[';
    for (const Row& row : rows) {
      if (out.size() > 1) out += ',';
      Block& into = kept[blockOf(row.id)];
      if (into.rows.contains(row.id)) {
        // A second row of the same id (never in a list keyed by it) is served as it is.
        out += text(wire(row));
        continue;
      }
      std::string made;
      if (auto* block = found(blocks_, blockOf(row.id)); block && block->rows.contains(row.id)) {
        Kept& before = block->rows.at(row.id);
        if (before.row == row) made = std::string(textOf(*block, before));
      }
      if (made.empty()) made = text(wire(row));
      out += made;
      into.rows.emplace(row.id, Kept{row, std::move(made)});
    }
    out += ']';
    blocks_ = std::move(kept);
    lastSize_ = out.size();
    position_ = position;
    return out;
  }

  // The array of a list ordered by id in IdOrder, whose table logs its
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
    for (std::int64_t id : changed) {
      if (Block* block = found(blocks_, blockOf(id)); block && block->rows.erase(id) > 0) block->stale = true;
    }
    for (const Row& row : now) {
      Block& block = blocks_[blockOf(row.id)];
      block.rows.insert_or_assign(row.id, Kept{row, text(wire(row))});
      block.stale = true;
    }
    std::string out;
    out.reserve(lastSize_);
    out += '[';
    for (auto at = blocks_.begin(); at != blocks_.end();) {
      Block& block = at->second;
      if (block.rows.empty()) {
        at = blocks_.erase(at);
        continue;
      }
      if (block.stale) join(block);
      if (out.size() > 1) out += ',';
      out += block.joined;
      ++at;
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

  // The texts are kept in blocks of neighbouring ids, each block also as its
  // rows' texts joined: a patch joins again only the blocks it touched, and
  // the list is copied a block at a time. Copying it a row at a time, ten
  // thousand small texts from all over the heap, was most of a rebuild.
  static constexpr std::int64_t kBlockIds = 64;
  static std::int64_t blockOf(std::int64_t id) { return id >= 0 ? id / kBlockIds : -1 - (-1 - id) / kBlockIds; }

  struct Kept {
    Row row;
    std::string text;  // the row's own text until its block is joined; then empty, and the text is in the join
    std::size_t at = 0;
    std::size_t size = 0;
  };
  struct Block {
    std::map<std::int64_t, Kept, IdOrder> rows;  // in the order patched() serves them
    std::string joined;                          // the texts of `rows` in that order, comma-separated, unless stale
    bool stale = true;
  };
  using Blocks = std::map<std::int64_t, Block, IdOrder>;  // by blockOf(id), as the rows

  static Block* found(Blocks& blocks, std::int64_t key) {
    auto at = blocks.find(key);
    return at == blocks.end() ? nullptr : &at->second;
  }

  static std::string_view textOf(const Block& block, const Kept& kept) {
    if (!kept.text.empty()) return kept.text;
    return std::string_view(block.joined).substr(kept.at, kept.size);
  }

  static void join(Block& block) {
    std::string joined;
    for (auto& [id, kept] : block.rows) {
      if (!joined.empty()) joined += ',';
      std::string_view text = textOf(block, kept);
      kept.at = joined.size();
      kept.size = text.size();
      joined += text;
    }
    for (auto& [id, kept] : block.rows) std::string().swap(kept.text);
    block.joined = std::move(joined);
    block.stale = false;
  }

  static std::string text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

  std::mutex mutex_;
  Blocks blocks_;
  std::size_t lastSize_ = 0;
  std::int64_t position_ = -1;
};

}  // namespace korvant::http
