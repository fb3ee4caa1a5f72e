#pragma once

#include "store/database.h"

namespace korvant::seed {

// The warehouse's locations and rolls: racks A to D, three shelves of three
// places each (A-1-1 ... D-3-3), and rolls of every roll material cut from
// its demo receipts. The last receipt's rolls are in stock, most on a place
// and some not yet placed, adding up to no more than the balance; older
// receipts' rolls are in production or written off. Runs after the stock demo.
void addWarehouseDemo(korvant::store::Tx& tx);

}  // namespace korvant::seed
