/*
 * One background thread accepts connections and answers them one at a time, while test code adds
 * pages and collects reports from other threads. Both sides share the pages and reports under one
 * mutex, and a condition variable wakes whoever waits for a report. A pipe carries the stop signal
 * from the destructor to the accept loop.
 */
#include "http_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

HttpTestServer::HttpTestServer(const std::string& address) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The zeroed port lets the kernel pick a free one, which getsockname reads back.
  sockaddr_in where{};
  where.sin_family = AF_INET;
  inet_pton(AF_INET, address.c_str(), &where.sin_addr);
  socklen_t size = sizeof where;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&where), size) != 0 || listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &size) != 0 || pipe2(stop_pipe_, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot listen on " + address);
  port_ = ntohs(where.sin_port);
  // Started last, because the loop polls the listener and the pipe at once.
  thread_ = std::thread([this] { acceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
  (void)!write(stop_pipe_[1], "x", 1);
  // Joining before the closes keeps the loop from polling closed descriptors.
  thread_.join();
  close(listener_);
  close(stop_pipe_[0]);
  close(stop_pipe_[1]);
}

void HttpTestServer::serve(const std::string& path, const std::string& html) {
  std::lock_guard lock(mutex_);
  pages_[path] = html;
}

std::vector<std::string> HttpTestServer::reports() {
  std::lock_guard lock(mutex_);
  return reports_;
}

std::optional<std::string> HttpTestServer::waitForReport(std::chrono::seconds timeout) {
  std::unique_lock lock(mutex_);
  // A report that came earlier satisfies the predicate without waiting, and it stays stored, so
  // later calls return it again.
  if (!reported_.wait_for(lock, timeout, [&] { return !reports_.empty(); })) return std::nullopt;
  return reports_.front();
}

void HttpTestServer::acceptLoop() {
  while (true) {
    pollfd fds[] = {{listener_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    // Checked before the listener, so stopping wins over a pending connection.
    if (fds[1].revents) return;
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) handle(client);
  }
}

void HttpTestServer::handle(int client) {
  std::string request;
  char buffer[65536];
  size_t headerEnd = std::string::npos;
  size_t wanted = 0;
  while (true) {
    const ssize_t n = read(client, buffer, sizeof buffer);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
    if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
      const size_t length = request.find("Content-Length: ");
      // With the blank line at offset 100 and a length of 20, wanted is 124; without that header
      // it is 104.
      wanted = headerEnd + 4 + (length < headerEnd ? std::stoul(request.substr(length + 16)) : 0);
    }
    if (headerEnd != std::string::npos && request.size() >= wanted) break;
  }
  // "GET /a HTTP/1.1" gives pathStart 4 and path "/a".
  const size_t pathStart = request.find(' ') + 1;
  const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);

  std::string body;
  int status = 200;
  {
    std::lock_guard lock(mutex_);
    if (request.starts_with("POST /report")) {
      reports_.push_back(request.substr(headerEnd + 4));
      reported_.notify_all();
    } else if (auto page = pages_.find(path); page != pages_.end()) {
      body = page->second;
    } else {
      status = 404;
    }
  }
  const std::string answer = "HTTP/1.1 " + std::to_string(status) +
                             " X\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                             "Content-Length: " +
                             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  (void)!write(client, answer.data(), answer.size());
  close(client);
}
