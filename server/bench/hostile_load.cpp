// Loads a running korvant-server the way an attacker would and prints figures.
//
//   korvant-bench-hostile chunks PORT SERVER_PID CONNECTIONS MEGABYTES
//       each connection streams MEGABYTES of chunk framing (a chunk-size line
//       that never ends); prints the server's peak resident memory
//   korvant-bench-hostile flood PORT USER PASSWORD ROUNDS WRONG
//       per round, WRONG parallel wrong sign-ins from one address, and during
//       them one correct sign-in from another; prints its median time
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

int connectFrom(const std::string& from, unsigned short port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in local{AF_INET, 0, {}, {}};
  ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  sockaddr_in server{AF_INET, htons(port), {}, {}};
  ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool sendAll(int fd, const std::string& data) {
  for (std::size_t done = 0; done < data.size();) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection closed
    // by the server into an error return; without it SIGPIPE would end the whole benchmark.
    ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The status code of the answer, or 0.
int statusOf(int fd) {
  char buffer[512];
  ssize_t n = ::recv(fd, buffer, sizeof buffer - 1, 0);
  // "HTTP/1.1 429" is 12 characters, with the code at offset 9, so a shorter first read holds no
  // full code. atoi stops at the space after it.
  if (n < 12) return 0;
  return std::atoi(buffer + 9);
}

// VmHWM is the kernel's high-water mark of resident memory, so it can be read after the load has
// ended. It covers the process's whole life: earlier runs against the same server count too.
long peakKilobytes(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return -1;
}

int chunks(unsigned short port, int pid, int connections, long megabytes) {
  std::atomic<long> sent{0};
  std::vector<std::thread> senders;
  for (int i = 0; i < connections; ++i) {
    senders.emplace_back([&] {
      int fd = connectFrom("127.0.0.1", port);
      if (fd < 0) return;
      // "1;" is a chunk size followed by the start of a chunk extension. The blocks sent next hold
      // no line break, so the server never sees that line end.
      sendAll(fd, "POST /korvant-web/x HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n1;");
      std::string block(1 << 20, 'a');
      // Counts only whole blocks handed to the kernel, and stops at the first failed send, which
      // is how a server that hangs up early shows in the total.
      for (long mb = 0; mb < megabytes && sendAll(fd, block); ++mb) sent += 1;
      ::close(fd);
    });
  }
  for (auto& sender : senders) sender.join();
  std::printf("streamed before the server closed: %ld MB of %ld MB\n", sent.load(), megabytes * connections);
  std::printf("server peak resident memory: %.1f MB\n", peakKilobytes(pid) / 1024.0);
  return 0;
}

std::string signInRequest(const std::string& user, const std::string& password) {
  std::string body = "{\"Username\":\"" + user + "\",\"Password\":\"" + password + "\"}";
  return "POST /api/Login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nConnection: close\r\n"
         "Content-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// 0 stands for no connection, a failed send or an answer too short to hold a status.
int signIn(const std::string& from, unsigned short port, const std::string& user, const std::string& password) {
  int fd = connectFrom(from, port);
  if (fd < 0) return 0;
  int status = sendAll(fd, signInRequest(user, password)) ? statusOf(fd) : 0;
  ::close(fd);
  return status;
}

int flood(unsigned short port, const std::string& user, const std::string& password, int rounds, int wrong) {
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    // A fresh attacking address each round, trying a different name each time.
    std::string attacker = "127.0.1." + std::to_string(round + 1);
    std::atomic<int> refused{0};
    std::vector<std::thread> attackers;
    for (int i = 0; i < wrong; ++i) {
      // `i` is copied because the loop changes it while the threads run. The rest is captured by
      // reference, which holds because the threads are joined before the round ends.
      attackers.emplace_back([&, i] {
        if (signIn(attacker, port, "guess" + std::to_string(round) + "-" + std::to_string(i), "wrong") == 429)
          ++refused;
      });
    }
    // Gives the wrong sign-ins time to get under way, so that the timed one runs among them.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto start = std::chrono::steady_clock::now();
    int status = signIn("127.0.2.1", port, user, password);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto& attacker : attackers) attacker.join();
    std::printf("round %d: correct sign-in %d in %.1f ms; %d of %d wrong ones refused at once\n", round + 1, status, ms,
                refused.load(), wrong);
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  // With an even number of rounds this is the upper of the two middle times: for 4 rounds, index
  // 2, the third smallest.
  std::printf("correct sign-in during the flood, median of %d: %.1f ms\n", rounds, times[times.size() / 2]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 5 && args[0] == "chunks") {
    return chunks(std::stoi(args[1]), std::stoi(args[2]), std::stoi(args[3]), std::stol(args[4]));
  }
  if (args.size() == 6 && args[0] == "flood") {
    return flood(std::stoi(args[1]), args[2], args[3], std::stoi(args[4]), std::stoi(args[5]));
  }
  std::fprintf(stderr,
               "usage: korvant-bench-hostile chunks PORT SERVER_PID CONNECTIONS MEGABYTES\n"
               "       korvant-bench-hostile flood PORT USER PASSWORD ROUNDS WRONG\n");
  return 2;
}
