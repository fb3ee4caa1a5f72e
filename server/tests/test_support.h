#pragma once

#include <sys/types.h>

#include <boost/beast/http.hpp>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvant::testing {

namespace http = boost::beast::http;
using Reply = http::response<http::string_body>;

// What the client sends with every write that carries a body.
inline const std::map<std::string, std::string> kJsonHeaders{{"Content-Type", "application/json"}};

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct ProcessResult {
  int exitCode;
  std::string out;
  std::string err;
};

// The bytes a gzip stream holds; a test failure when it is not one whole stream.
std::string gunzip(const std::string& data);

// Runs korvant-server with `args`, feeding `input` on standard input.
ProcessResult runServerCommand(const std::vector<std::string>& args, const std::string& input = "");

// A small client folder: index.html, a hashed bundle under assets/, bg.jpg
// and one file of each media type, plus a link pointing outside the folder.
void writeClientFixture(const std::filesystem::path& clientDir, const std::filesystem::path& outsideFile);

// A running korvant-server on a free loopback port, stopped on destruction.
// Its log (standard error) goes to `logFile` when one is given.
class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& dataDir, const std::filesystem::path& clientDir,
                const std::vector<std::string>& extraArgs = {}, const std::filesystem::path& logFile = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }
  // What the server printed on standard output before it started listening.
  const std::string& startOutput() const { return startOutput_; }
  // SIGTERM and wait; answers the exit status.
  int stop();
  // SIGKILL and wait: the process ends mid-work, as on a crash.
  void crash();

 private:
  pid_t pid_ = -1;
  int stdoutFd_ = -1;
  unsigned short port_ = 0;
  std::string startOutput_;
};

// One request over a new connection, from `fromAddress` (any 127.x.y.z, to act as another client).
Reply request(unsigned short port, http::verb method, const std::string& target, const std::string& body = "",
              const std::map<std::string, std::string>& headers = {}, const std::string& fromAddress = "127.0.0.1");

// What came back for raw bytes sent (then the sending side shut) over a new connection from `fromAddress`
// (any 127.x.y.z, to act as another client): the answer, if one could be
// read, and whether the server then closed the connection.
struct RawExchange {
  std::optional<Reply> reply;
  bool closed = false;
};
RawExchange exchangeRaw(unsigned short port, const std::string& bytes, const std::string& fromAddress = "127.0.0.1");

// Signs in and answers the "korvant_session=..." pair for a Cookie header.
std::string signIn(unsigned short port, const std::string& username, const std::string& password);
std::string loginBody(const std::string& username, const std::string& password);
// The "name=value" part of a Set-Cookie header.
std::string cookiePair(const Reply& reply);

// A server on a fresh, demo-seeded database with its users signed in, for a
// test suite that shares one server among its tests. Every user has `password`.
class SignedInServer {
 public:
  SignedInServer(const std::vector<std::pair<std::string, std::string>>& usersAndRoles, const std::string& password,
                 const std::vector<std::string>& serverArgs = {}, const std::filesystem::path& logFile = {});

  unsigned short port() const { return server_->port(); }
  pid_t pid() const { return server_->pid(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // The Cookie header value of a user; the first user's by default.
  const std::string& cookie(const std::string& user = "") const;
  // A request with the user's cookie, and the JSON media type when it carries a body.
  Reply call(http::verb method, const std::string& target, const std::string& body = "",
             const std::string& user = "") const;

 private:
  TempDir dir_;
  std::filesystem::path dataDir_;
  std::unique_ptr<ServerProcess> server_;
  std::string firstUser_;
  std::map<std::string, std::string> cookies_;
};

}  // namespace korvant::testing
