#pragma once

#include "reference/resources.h"
#include "store/database.h"

namespace korvant::reference {

// Refuses with 409 and the reasons the removal of a reference record that
// the books still need, where the removal would take stock history with it
// or leave records naming something that no longer exists:
// - a material with stock history, rolls, lines in active orders or open
//   purchase requests (the warehouse's own removal takes a material together
//   with its history on purpose: StockService::removeMaterial). A balance
//   never booked (an opening quantity given at creation) is the record's
//   own figure and goes with it;
// - a customer with orders (orders name their customer by name);
// - a working die that an order's or a template's calculator form uses;
// - an anilox that an order's or a template's calculator form names.
// Names compare as text::comparableName does. `record` is the record as
// stored; other resources are never refused here.
void refuseRemovalInUse(korvant::store::Tx& tx, const Resource& resource, const Json& record);

}  // namespace korvant::reference
