#pragma once

namespace korvant {

namespace auth {
class AuthService;
class FailureThrottle;
}  // namespace auth
namespace reference {
class ReferenceService;
}
namespace orders {
class OrdersService;
class OrderWorkflow;
}  // namespace orders
namespace procurement {
class ProcurementService;
}
namespace drafts {
class DraftsService;
}
namespace repeats {
class RepeatsService;
}
namespace stock {
class StockService;
}
namespace wms {
class WmsService;
}

// The services of every module, built in main.cpp and handed to their routes.
// A new module (routes -> service -> store, plus a migration) adds its service
// here and its register call in routes.cpp.
struct Services {
  auth::AuthService& auth;
  auth::FailureThrottle& signInThrottle;
  auth::FailureThrottle& wrongCodeThrottle;
  reference::ReferenceService& reference;
  orders::OrdersService& orders;
  orders::OrderWorkflow& orderWorkflow;
  drafts::DraftsService& drafts;
  repeats::RepeatsService& repeats;
  procurement::ProcurementService& procurement;
  stock::StockService& stock;
  wms::WmsService& wms;
};

}  // namespace korvant
