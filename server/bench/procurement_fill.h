#pragma once

#include "store/database.h"

// The procurement part of korvant-bench-fill: orders that hold stock and
// purchase requests, for server/bench/procurement_bench.sh and the browser
// benchmark of the requests list.
namespace korvant::bench {

// Adds active orders, each with `lines` material lines spread over all the
// materials, until `wanted` active orders hold stock.
void fillActiveOrders(korvant::store::Tx& tx, int wanted, int lines);

// Adds purchase requests in every status until there are `wanted`: half for
// orders, half without, on the materials there are.
void fillRequests(korvant::store::Tx& tx, int wanted);

}  // namespace korvant::bench
