#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "http/request_dispatcher.h"

namespace korvant::http {

struct ConnectionLimits {
  // Die drawings travel as base64 inside JSON, so bodies may be large, but
  // never unbounded.
  std::uint64_t bodyBytes = 16 * 1024 * 1024;
  std::uint32_t headerBytes = 16 * 1024;
  // A request (header and body) must arrive within this once it has begun...
  std::chrono::seconds requestTimeout{30};
  // ...and a kept-alive connection may wait this long for its next request.
  std::chrono::seconds idleTimeout{60};
};

// One HTTP/1.1 client connection: reads a request, hands it to the
// dispatcher, writes the answer, and repeats while the client keeps it alive.
// All its steps run on its own strand; nothing in it blocks.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(boost::asio::ip::tcp::socket&& socket, const RequestDispatcher& dispatcher, const ConnectionLimits& limits);
  void start();

 private:
  void readHeader();
  void onHeader(boost::beast::error_code ec);
  void readBody();
  void onRequest(boost::beast::error_code ec);
  void respond(Response response, bool keepAlive);
  void onWrite(boost::beast::error_code ec, bool keepAlive);
  // Answers a request that could not be read, then closes.
  void refuse(boost::beast::error_code ec);
  void close();

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::optional<beast_http::request_parser<beast_http::string_body>> parser_;
  beast_http::response<beast_http::empty_body> continue_{beast_http::status::continue_, 11};
  Response response_;
  const RequestDispatcher& dispatcher_;
  const ConnectionLimits& limits_;
  bool firstRequest_ = true;
};

}  // namespace korvant::http
