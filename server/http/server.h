#pragma once

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>

#include "http/connection.h"
#include "http/request_dispatcher.h"

namespace korvant::http {

// Accepts connections on one endpoint and gives each its own Connection.
class Listener {
 public:
  Listener(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint,
           const RequestDispatcher& dispatcher, ConnectionLimits limits = {});

  // The bound address (with the real port when 0 was asked for).
  boost::asio::ip::tcp::endpoint endpoint() const { return acceptor_.local_endpoint(); }
  void start() { accept(); }
  void stop();

 private:
  void accept();

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer retry_;
  const RequestDispatcher& dispatcher_;
  ConnectionLimits limits_;
  // Shared with every connection's slot, which may outlive the listener.
  std::shared_ptr<std::atomic<std::size_t>> open_ = std::make_shared<std::atomic<std::size_t>>(0);
};

}  // namespace korvant::http
