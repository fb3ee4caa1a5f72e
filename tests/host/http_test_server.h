#pragma once
// A tiny HTTP/1.1 server for the integration tests: serves fixed pages and
// keeps the bodies that pages POST to /report.
#include <netinet/in.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class HttpTestServer {
 public:
  explicit HttpTestServer(const std::string& address);  // a free port on `address`
  ~HttpTestServer();

  uint16_t port() const { return port_; }
  void serve(const std::string& path, const std::string& html);
  std::optional<std::string> waitForReport(std::chrono::seconds timeout);  // the first one
  std::vector<std::string> reports();                                      // all so far

 private:
  void acceptLoop();
  void handle(int client);

  int listener_ = -1;
  int stop_pipe_[2] = {-1, -1};
  uint16_t port_ = 0;
  std::mutex mutex_;
  std::condition_variable reported_;
  std::map<std::string, std::string> pages_;
  std::vector<std::string> reports_;
  std::thread thread_;
};
