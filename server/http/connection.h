#pragma once

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "http/request_dispatcher.h"

namespace korvant::http {

struct ConnectionLimits {
  // Die drawings travel as base64 inside JSON, so bodies may be large, but
  // never unbounded.
  std::uint64_t bodyBytes = 16 * 1024 * 1024;
  // The request line and header fields together; also the most a connection
  // buffers at once, so a chunk-size line or trailer can be no longer.
  std::uint32_t headerBytes = 16 * 1024;
  // Chunk-size lines and extensions of one request, beyond its body.
  std::uint64_t chunkFramingBytes = 1024 * 1024;
  // Open connections at most; past it a new one is closed at once, so the
  // process keeps descriptors for the ones it serves.
  std::size_t maxConnections = 512;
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
  Connection(boost::asio::ip::tcp::socket&& socket, const RequestDispatcher& dispatcher, const ConnectionLimits& limits,
             std::shared_ptr<void> slot);
  void start();

 private:
  void readHeader();
  void onHeader(boost::beast::error_code ec, std::size_t headerEnd);
  void readBody();
  void onRequest(boost::beast::error_code ec);
  void respond(Response response, bool keepAlive);
  void onWrite(boost::beast::error_code ec, bool keepAlive);
  // Answers a request that could not be read, then closes.
  void refuse(boost::beast::error_code ec);
  void refuse(Status status, std::string_view reason);
  void drainAndClose();
  void drain(std::size_t left);
  void close();

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::string clientAddress_;
  std::uint64_t chunkFraming_ = 0;
  std::array<char, 4096> scratch_;
  std::optional<beast_http::request_parser<beast_http::string_body>> parser_;
  beast_http::response<beast_http::empty_body> continue_{beast_http::status::continue_, 11};
  Response response_;
  const RequestDispatcher& dispatcher_;
  const ConnectionLimits& limits_;
  bool firstRequest_ = true;
  // Held while the connection lives; the listener counts live connections by it.
  std::shared_ptr<void> slot_;
  // The parser keeps a reference to its chunk callback, so it lives here.
  std::function<void(std::uint64_t, std::string_view, boost::beast::error_code&)> countChunkFraming_;
};

}  // namespace korvant::http
