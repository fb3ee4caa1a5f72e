/*
 * Runs an accept loop: each finished accept hands its socket to a new connection or closes it,
 * then asks for the next. An accept error pauses the loop on a timer instead. The handlers capture
 * the listener itself, so it must outlive them.
 */
#include "http/server.h"

#include <boost/asio/strand.hpp>
#include <iostream>
#include <memory>

namespace korvant::http {

namespace net = boost::asio;
using tcp = net::ip::tcp;

Listener::Listener(net::io_context& io, const tcp::endpoint& endpoint, const RequestDispatcher& dispatcher,
                   ConnectionLimits limits)
    : io_(io), acceptor_(io), retry_(io), dispatcher_(dispatcher), limits_(limits) {
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(net::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(net::socket_base::max_listen_connections);
}

void Listener::stop() {
  boost::system::error_code ignored;
  acceptor_.close(ignored);
  retry_.cancel();
}

void Listener::accept() {
  acceptor_.async_accept(net::make_strand(io_), [this](boost::system::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted || !acceptor_.is_open()) return;
    if (ec) {
      // Typically out of file descriptors: wait a little instead of spinning.
      std::cerr << "korvant-server: accept failed: " << ec.message() << std::endl;
      retry_.expires_after(std::chrono::milliseconds(100));
      retry_.async_wait([this](boost::system::error_code waitError) {
        if (!waitError) accept();
      });
      return;
    }
    // At the limit the socket is accepted and closed at once, and the loop goes on. With a limit
    // of 2, a third client is dropped while two are open.
    if (open_->load() >= limits_.maxConnections) {
      boost::system::error_code ignored;
      socket.close(ignored);
    } else {
      ++*open_;
      // A shared_ptr to null still runs its deleter when the last copy goes, so the count falls
      // however the connection ends.
      std::shared_ptr<void> slot(nullptr, [open = open_](void*) { --*open; });
      std::make_shared<Connection>(std::move(socket), dispatcher_, limits_, std::move(slot))->start();
    }
    accept();
  });
}

}  // namespace korvant::http
