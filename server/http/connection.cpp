#include "http/connection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/beast/core/buffer_ref.hpp>

#include "http/framing.h"

namespace korvant::http {

namespace beast = boost::beast;
namespace net = boost::asio;

constexpr std::size_t kDrainBytes = 1024 * 1024;

Connection::Connection(net::ip::tcp::socket&& socket, const RequestDispatcher& dispatcher,
                       const ConnectionLimits& limits, std::shared_ptr<void> slot)
    : stream_(std::move(socket)),
      buffer_(limits.headerBytes),
      dispatcher_(dispatcher),
      limits_(limits),
      slot_(std::move(slot)),
      countChunkFraming_([this](std::uint64_t, std::string_view extensions, beast::error_code& ec) {
        chunkFraming_ += extensions.size() + kChunkLineCost;
        if (chunkFraming_ > limits_.chunkFramingBytes) ec = beast_http::error::body_limit;
      }) {
  beast::error_code ec;
  auto peer = stream_.socket().remote_endpoint(ec);
  if (!ec) clientAddress_ = peer.address().to_string();
}

void Connection::start() {
  net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->readHeader(); });
}

void Connection::readHeader() {
  parser_.emplace();
  parser_->header_limit(limits_.headerBytes);
  parser_->body_limit(limits_.bodyBytes);
  chunkFraming_ = 0;
  stream_.expires_after(firstRequest_ ? limits_.requestTimeout : limits_.idleTimeout);
  // The header is read whole into the bounded buffer first, so its raw form
  // can be checked for folded lines before the parser merges them.
  net::async_read_until(
      stream_, beast::ref(buffer_), "\r\n\r\n",
      [self = shared_from_this()](beast::error_code ec, std::size_t headerEnd) { self->onHeader(ec, headerEnd); });
}

void Connection::onHeader(beast::error_code ec, std::size_t headerEnd) {
  // A header that does not end within the buffer is too large.
  if (ec == net::error::not_found) return refuse(beast_http::error::header_limit);
  if (ec) return refuse(ec);
  std::string_view raw(static_cast<const char*>(buffer_.data().data()), headerEnd);
  if (hasFoldedLine(raw)) return refuse(Status::bad_request, reason::kBadRequest);
  std::size_t used = parser_->put(net::buffer(raw.data(), raw.size()), ec);
  if (ec) return refuse(ec);
  if (!parser_->is_header_done()) return refuse(Status::bad_request, reason::kBadRequest);
  buffer_.consume(used);
  if (!framingIsSound(parser_->get().base())) return refuse(Status::bad_request, reason::kBadRequest);
  if (parser_->chunked()) {
    // Chunk sizes and extensions are not body bytes: count them apart, so a
    // stream of ever new chunk lines cannot go on without end.
    parser_->on_chunk_header(countChunkFraming_);
  }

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
  dispatcher_.dispatch(std::move(request), clientAddress_, [self = shared_from_this(), keepAlive](Response response) {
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
  beast_http::async_write(
      stream_, response_,
      [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) { self->onWrite(ec, keepAlive); });
}

void Connection::onWrite(beast::error_code ec, bool keepAlive) {
  if (ec) return close();
  if (!keepAlive) return drainAndClose();
  firstRequest_ = false;
  readHeader();
}

void Connection::refuse(beast::error_code ec) {
  if (ec == beast_http::error::body_limit) return refuse(Status::payload_too_large, reason::kBodyTooLarge);
  if (ec == beast_http::error::header_limit)
    return refuse(Status::request_header_fields_too_large, reason::kHeadersTooLarge);
  // A chunk line or trailer longer than the buffer.
  if (ec == beast_http::error::buffer_overflow) return refuse(Status::bad_request, reason::kBadRequest);
  if (ec.category() == beast_http::make_error_code(beast_http::error::bad_target).category() &&
      ec != beast_http::error::end_of_stream && ec != beast_http::error::partial_message)
    return refuse(Status::bad_request, reason::kBadRequest);
  close();  // the peer left or timed out: nobody to answer
}

void Connection::refuse(Status status, std::string_view reason) {
  Response answer = text(status, reason);
  answer.set(beast_http::field::cache_control, "no-store");
  addSecurityHeaders(answer);
  respond(std::move(answer), false);
}

// Closing with unread request bytes would reset the connection and could
// take the answer with it; read and drop a bounded amount first, as a client
// that is still sending stops once it sees the answer or the end.
void Connection::drainAndClose() {
  beast::error_code ignored;
  stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
  stream_.expires_after(std::chrono::seconds(2));
  drain(kDrainBytes);
}

void Connection::drain(std::size_t left) {
  stream_.async_read_some(net::buffer(scratch_),
                          [self = shared_from_this(), left](beast::error_code ec, std::size_t n) {
                            if (ec || n >= left) return self->close();
                            self->drain(left - n);
                          });
}

void Connection::close() {
  beast::error_code ignored;
  stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
  stream_.close();
}

}  // namespace korvant::http
