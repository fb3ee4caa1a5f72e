#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace korvant::store {

// Rows of one logged table that the writer keeps from one write to the next
// (as a Tx::writerMemo), in the order of their `Place`: read whole once,
// then only the rows the change log names since are read again. For rules
// that walk many rows on every write, such as the line of holding orders.
//
// `Row` has an `id`; `placeOf(row)` gives its place. As for a list's kept
// texts (http::RowTexts::upToDate), `changes(since)` gives the log's position
// now and the ids changed after `since` (none when the log no longer
// reaches back to it). The readers choose which rows are kept, a row they do
// not answer being dropped: `listed(ids)` answers the kept ones among `ids`
// and `all()` every kept row, each as a vector of Row.
template <class Row, class Place = std::int64_t>
class KeptRows {
 public:
  using Rows = std::map<Place, Row>;

  template <class Changes, class Listed, class All, class PlaceOf>
  const Rows& upToDate(Changes&& changes, Listed&& listed, All&& all, PlaceOf&& placeOf) {
    auto [position, changed] = changes(position_);
    if (changed) {
      for (std::int64_t id : *changed) forget(id);
      for (Row& row : listed(*changed)) keep(placeOf, std::move(row));
    } else {
      rows_.clear();
      placeOf_.clear();
      for (Row& row : all()) keep(placeOf, std::move(row));
    }
    position_ = position;
    return rows_;
  }

 private:
  template <class PlaceOf>
  void keep(PlaceOf& placeOf, Row row) {
    Place place = placeOf(row);
    placeOf_.insert_or_assign(row.id, place);
    rows_.insert_or_assign(std::move(place), std::move(row));
  }

  void forget(std::int64_t id) {
    auto found = placeOf_.find(id);
    if (found == placeOf_.end()) return;
    rows_.erase(found->second);
    placeOf_.erase(found);
  }

  Rows rows_;
  std::unordered_map<std::int64_t, Place> placeOf_;  // where each kept row stands in rows_
  std::int64_t position_ = -1;                       // in the change log; -1 before the first read
};

}  // namespace korvant::store
