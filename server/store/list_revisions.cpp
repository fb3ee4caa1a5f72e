#include "store/list_revisions.h"

namespace korvant::store {

std::int64_t listRevision(Tx& tx, std::string_view list) {
  Query q = tx.query("SELECT rev FROM list_revisions WHERE list = ?1", list);
  return q.next() ? q.int64(0) : 0;
}

}  // namespace korvant::store
