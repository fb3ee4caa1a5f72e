/*
 * Binds the order endpoints to the two services behind them, the register with its launches and
 * the workflow. Handlers only unpack the request, pass on the signed-in user where a change is
 * recorded, and wrap the result; the rules and refusals come from the services. Routes that change
 * something name the permission group they need, while the reads name none.
 */
#include "orders/orders_routes.h"

#include "orders/order_workflow.h"
#include "orders/orders_service.h"

namespace korvant::orders {

namespace {

// An approval belongs to the group of the approval it gives.
access::Action approvalAction(const http::RequestContext& ctx) {
  // The group depends on the query, so it is worked out per request. An absent role becomes an
  // empty name and goes through the same name check as any other; approve later parses the same
  // parameter, so the permission and the approval given agree.
  return requireApproval(ctx.query("role").value_or("")) == Approval::Tech ? access::Action::TechApproval
                                                                           : access::Action::FinApproval;
}

}  // namespace

// The handlers hold references to the services, not copies, so `services` must outlive the router.
void registerOrdersRoutes(http::Router& router, Services& services) {
  OrdersService& service = services.orders;
  OrderWorkflow& workflow = services.orderWorkflow;
  router.get("/api/CalculatedOrders",
             [&service](http::RequestContext& ctx) { return http::listResponse(ctx.request(), *service.list()); });
  router.post("/api/CalculatedOrders", access::Action::Sales,
              [&service](http::RequestContext& ctx) { return http::created(service.launch(ctx.json())); });
  router.get("/api/CalculatedOrders/reserved-materials", [&workflow](http::RequestContext& ctx) {
    return http::listResponse(ctx.request(), *workflow.reservedMaterials());
  });
  router.del("/api/CalculatedOrders/{id}", access::Action::OrderWorkflow, [&workflow](http::RequestContext& ctx) {
    workflow.remove(ctx.idParam("id"), ctx.signedInUser());
    return http::noContent();
  });
  router.put(
      "/api/CalculatedOrders/{id}/status", access::Action::OrderWorkflow, [&workflow](http::RequestContext& ctx) {
        // A missing status is passed on as empty text, which setStatus answers with 400.
        return http::json(workflow.setStatus(ctx.idParam("id"), ctx.query("status").value_or(""), ctx.signedInUser()));
      });
  router.put("/api/CalculatedOrders/{id}/approve", approvalAction, [&workflow](http::RequestContext& ctx) {
    return http::json(workflow.approve(ctx.idParam("id"), ctx.query("role").value_or(""), ctx.signedInUser()));
  });
  router.put("/api/CalculatedOrders/{id}/send-to-production", access::Action::OrderWorkflow,
             [&workflow](http::RequestContext& ctx) {
               return http::json(workflow.sendToProduction(ctx.idParam("id"), ctx.signedInUser()));
             });
  router.post("/api/CalculatedOrders/{id}/cancel-reserve", access::Action::Warehouse,
              [&workflow](http::RequestContext& ctx) {
                return http::json(workflow.cancelReservation(ctx.idParam("id"), ctx.signedInUser()));
              });
  router.get("/api/CalculatedOrders/{id}/mockup",
             [&workflow](http::RequestContext& ctx) { return http::json(workflow.mockup(ctx.idParam("id"))); });
}

}  // namespace korvant::orders
