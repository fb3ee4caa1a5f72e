#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/database.h"
#include "store/list_revisions.h"

namespace korvant::store {

// Rows of one logged table that the writer keeps from one write to the next
// (as a Tx::writerMemo), in the order of their `Place`: read whole once,
// then only the rows the change log names since are read again. For rules
// that walk many rows on every write, such as the line of holding orders.
//
// `Row` has an `id`. The readers choose which rows are kept (a row they do
// not answer is dropped): `readAll(tx)` answers every kept row and
// `readByIds(tx, ids)` the kept ones among `ids`, each as a vector of Row.
template <class Row, class Place = std::int64_t>
class KeptRows {
 public:
  using Rows = std::map<Place, Row>;

  template <class PlaceOf, class ReadAll, class ReadByIds>
  const Rows& upToDate(Tx& tx, std::string_view list, PlaceOf&& placeOf, ReadAll&& readAll, ReadByIds&& readByIds) {
    ListChanges changes = listChanges(tx, list, position_);
    if (changes.rows) {
      for (std::int64_t id : *changes.rows) forget(id);
      for (Row& row : readByIds(tx, *changes.rows)) keep(placeOf, std::move(row));
    } else {
      rows_.clear();
      placeOf_.clear();
      for (Row& row : readAll(tx)) keep(placeOf, std::move(row));
    }
    position_ = changes.position;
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
