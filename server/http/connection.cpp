#include "http/connection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

namespace korvant::http {

namespace beast = boost::beast;
namespace net = boost::asio;

Connection::Connection(net::ip::tcp::socket&& socket, const RequestDispatcher& dispatcher,
                       const ConnectionLimits& limits)
    : stream_(std::move(socket)), dispatcher_(dispatcher), limits_(limits) {}

void Connection::start() {
  net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->readHeader(); });
}

void Connection::readHeader() {
  parser_.emplace();
  parser_->header_limit(limits_.headerBytes);
  parser_->body_limit(limits_.bodyBytes);
  stream_.expires_after(firstRequest_ ? limits_.requestTimeout : limits_.idleTimeout);
  beast_http::async_read_header(stream_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHeader(ec); });
}

void Connection::onHeader(beast::error_code ec) {
  if (ec) return refuse(ec);
  stream_.expires_after(limits_.requestTimeout);
  auto expect = parser_->get().find(beast_http::field::expect);
  if (expect != parser_->get().end() && beast::iequals(expect->value(), "100-continue")) {
    beast_http::async_write(stream_, continue_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->close();
      self->readBody();
    });
    return;
  }
  readBody();
}

void Connection::readBody() {
  beast_http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRequest(ec); });
}

void Connection::onRequest(beast::error_code ec) {
  if (ec) return refuse(ec);
  Request request = parser_->release();
  bool keepAlive = request.keep_alive();
  // No deadline while the answer is being prepared; the dispatcher always answers.
  stream_.expires_never();
  dispatcher_.dispatch(std::move(request), [self = shared_from_this(), keepAlive](Response response) {
    net::post(self->stream_.get_executor(), [self, keepAlive, response = std::move(response)]() mutable {
      self->respond(std::move(response), keepAlive);
    });
  });
}

void Connection::respond(Response response, bool keepAlive) {
  response_ = std::move(response);
  response_.version(11);
  response_.keep_alive(keepAlive);
  stream_.expires_after(limits_.requestTimeout);
  beast_http::async_write(stream_, response_,
                          [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                            self->onWrite(ec, keepAlive);
                          });
}

void Connection::onWrite(beast::error_code ec, bool keepAlive) {
  if (ec || !keepAlive) return close();
  firstRequest_ = false;
  readHeader();
}

void Connection::refuse(beast::error_code ec) {
  Response answer;
  if (ec == beast_http::error::body_limit) answer = text(Status::payload_too_large, reason::kBodyTooLarge);
  else if (ec == beast_http::error::header_limit) answer = text(Status::request_header_fields_too_large, reason::kHeadersTooLarge);
  else if (ec.category() == beast_http::make_error_code(beast_http::error::bad_target).category() &&
           ec != beast_http::error::end_of_stream && ec != beast_http::error::partial_message)
    answer = text(Status::bad_request, reason::kBadRequest);
  else return close();  // the peer left or timed out: nobody to answer
  answer.set(beast_http::field::cache_control, "no-store");
  respond(std::move(answer), false);
}

void Connection::close() {
  beast::error_code ignored;
  stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
  stream_.close();
}

}  // namespace korvant::http
