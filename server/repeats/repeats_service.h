#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "http/list_body.h"
#include "http/responses.h"
#include "orders/order_records.h"
#include "orders/workflow_peers.h"
#include "repeats/repeats_store.h"
#include "store/database.h"
#include "store/form_references.h"
#include "store/timestamps.h"

namespace korvant::repeats {

http::Json toWire(const RepeatOrder& record);

// Templates' calculator forms (or work-order parameters), named by their
// order name.
inline constexpr korvant::store::FormColumn kTemplateForms{"repeat_orders", "json_data", "order_name",
                                                           "kind = 'template'"};

// The repeat order of a finished order, made at `creationDate`: its number,
// customer, job, run length, price and manager; its format and processes from
// the kept calculator form, its materials (one a line) from the order's
// material lines, and the form itself as `jsonData`. An order launched
// without a form gets one holding its customer, job and run length, so that
// loading it still fills those.
RepeatOrder repeatOf(const orders::Order& order, std::string creationDate);

// The rules of repeat orders and templates.
class RepeatsService : public orders::FinishedOrders {
 public:
  explicit RepeatsService(korvant::store::Database& db, korvant::store::Clock now = {});

  // Repeat orders newest first, or templates by customer and name;
  // serialised once per change.
  std::shared_ptr<const http::ListBody> list(Kind kind);
  // Deletes a repeat order or a template; 404 when unknown.
  void remove(std::int64_t id);

  // Keeps a finished order as a repeat order, inside the caller's write
  // transaction (the status change that finishes the order). An order is kept
  // once: a second call answers the record made by the first.
  http::Json recordFinishedOrder(korvant::store::Tx& tx, const orders::Order& order) override;
  // The same in a transaction of its own; 404 when the order is unknown.
  http::Json recordFinishedOrder(std::int64_t orderId);

 private:
  korvant::store::Database& db_;
  korvant::store::Clock now_;
  http::ListCache repeats_;
  http::ListCache templates_;
};

}  // namespace korvant::repeats
