/*
 * Runs the real server binary as a child process and talks HTTP to it over loopback, so tests meet
 * it as an outside client would. The process helpers hand the child pipes for its standard
 * streams; ServerProcess reads the printed port from one of them, and the request helpers open a
 * new connection to that port for each call. SignedInServer ties these together in a fixed order:
 * it adds the users by command, starts the server on the same data folder, then signs the users in
 * and keeps their cookies. A failed start or sign-in throws, so no test goes on with half a setup.
 */
#include "test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <zlib.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace korvant::testing {

std::string gunzip(const std::string& data) {
  z_stream stream{};
  // 15 is the largest window zlib knows; adding 16 makes it accept the gzip wrapper only, so a raw
  // or zlib-wrapped stream fails.
  inflateInit2(&stream, 15 + 16);
  std::string out;
  char buffer[65536];
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  int rc = Z_OK;
  // Each pass offers the whole buffer again, so what was written is its size less avail_out.
  // Cut-off or empty input cannot loop forever: once inflate makes no progress it answers
  // Z_BUF_ERROR, which ends the loop and fails the check below.
  while (rc == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    rc = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
  }
  EXPECT_EQ(rc, Z_STREAM_END) << "not one whole gzip stream";
  // inflate stops at the end of the first stream and leaves what follows unread, so a second gzip
  // member shows up here too.
  EXPECT_EQ(stream.avail_in, 0u) << "bytes after the gzip stream";
  inflateEnd(&stream);
  return out;
}

namespace fs = std::filesystem;
namespace net = boost::asio;
namespace beast = boost::beast;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "korvant-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so it needs a writable string, and path_
  // can be set only afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of a destructor, which would
  // end the whole test program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

namespace {

// Reads until end of file, which comes only when no process holds the write end any more. A caller
// must close its own copy of that end first, or the last read blocks for good.
std::string drain(int fd) {
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

// Starts the binary with the given descriptors as its streams 0, 1 and 2; a negative one leaves
// that stream shared with the tests. The caller owns the returned pid and must wait for it.
pid_t spawnServer(const std::vector<std::string>& args, int stdinFd, int stdoutFd, int stderrFd) {
  std::vector<std::string> all{KORVANT_SERVER_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of `all`, so that vector must be complete before this loop and
  // must live until the spawn is done.
  for (auto& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 lose the close-on-exec flag, so the child keeps just these and none of
  // the O_CLOEXEC originals.
  if (stdinFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  if (stderrFd >= 0) posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno.
  if (rc != 0) throw std::runtime_error("cannot start korvant-server");
  return pid;
}

void writeFile(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  // The temporary stream is closed at the end of the statement, so the content is written out
  // before the function returns.
  std::ofstream(file, std::ios::binary) << content;
}

}  // namespace

ProcessResult runServerCommand(const std::vector<std::string>& args, const std::string& input) {
  int in[2], out[2], err[2];
  // Without O_CLOEXEC the child would inherit the write end of its own standard input and never
  // see it end.
  if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC)) throw std::runtime_error("pipe");
  pid_t pid = spawnServer(args, in[0], out[1], err[1]);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  // Inputs are short: they fit in the pipe, so writing first cannot deadlock.
  // A command refused before it reads its input may have exited already: the
  // broken pipe is then an answer (EPIPE), not a signal that ends the tests.
  ::signal(SIGPIPE, SIG_IGN);
  if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0 && errno != EPIPE) {
    throw std::runtime_error("write to child");
  }
  ::close(in[1]);
  // Draining comes before waitpid, as a child stuck writing to a full pipe could not exit.
  std::string stdoutText = drain(out[0]);
  std::string stderrText = drain(err[0]);
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // -1 stands for a death by signal; real exit statuses run from 0 to 255, so the two cannot be
  // mixed up.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, stdoutText, stderrText};
}

void writeClientFixture(const fs::path& client, const fs::path& outsideFile) {
  writeFile(client / "index.html", "<!doctype html><title>Korvant</title><div id=\"root\"></div>");
  writeFile(client / "assets/index-Ab12Cd34.js", "console.log('korvant');");
  writeFile(client / "assets/index-Ab12Cd34.css", "body{}");
  writeFile(client / "assets/core-bMPGLOdi.js", "export{}");
  writeFile(client / "assets/logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  writeFile(client / "assets/font.woff2", "wOF2");
  writeFile(client / "assets/index-Ab12Cd34.js.map", "{}");
  writeFile(client / "manifest.json", "{}");
  // The hex escape ends at P, which is no hex digit, so PNG follows as plain letters.
  writeFile(client / "icon.png", "\x89PNG");
  writeFile(client / "pic.webp", "RIFF");
  writeFile(client / "robots.txt", "User-agent: *");
  writeFile(client / "bg.jpg", "\xFF\xD8\xFF");
  // The link may dangle, as its target need not exist, but a link already there makes this throw:
  // the fixture wants a fresh folder.
  fs::create_symlink(outsideFile, client / "escape.txt");
}

ServerProcess::ServerProcess(const fs::path& dataDir, const fs::path& clientDir,
                             const std::vector<std::string>& extraArgs, const fs::path& logFile) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC)) throw std::runtime_error("pipe");
  int log = -1;
  if (!logFile.empty()) {
    log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (log < 0) throw std::runtime_error("cannot create " + logFile.string());
  }
  // Port 0 lets the system pick a free port, so servers running side by side do not clash. The
  // real port is read from the output below.
  std::vector<std::string> args{"--listen", "127.0.0.1:0", "--data", dataDir.string(), "--client", clientDir.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  pid_ = spawnServer(args, -1, out[1], log);
  ::close(out[1]);
  // The child has its own copies by now. The parent's write end of the pipe had to go as well, or
  // a dead server would never show as end of file in the loop below.
  if (log >= 0) ::close(log);
  stdoutFd_ = out[0];

  // The server prints its bound address once it accepts connections.
  const std::string marker = "listening on http://127.0.0.1:";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Waits for the line's end as well as the marker, since a read may cut the port in two: "4123"
  // now and "5\n" later would otherwise give port 4123 instead of 41235.
  while (startOutput_.find(marker) == std::string::npos ||
         startOutput_.find('\n', startOutput_.find(marker)) == std::string::npos) {
    pollfd waiting{stdoutFd_, POLLIN, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The time left is tested first because a negative timeout makes poll wait without limit. The
    // budget covers all passes together: output after 12 s leaves 18 s for the rest.
    if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
      // A constructor that throws gets no destructor call, so the child must be ended and reaped
      // here.
      stop();
      throw std::runtime_error("korvant-server did not start: " + startOutput_);
    }
    char buffer[1024];
    ssize_t n = ::read(stdoutFd_, buffer, sizeof buffer);
    if (n <= 0) {
      stop();
      throw std::runtime_error("korvant-server exited: " + startOutput_);
    }
    startOutput_.append(buffer, static_cast<std::size_t>(n));
  }
  // stoi stops at the first character that is no digit, so the rest of the output does no harm.
  port_ = static_cast<unsigned short>(std::stoi(startOutput_.substr(startOutput_.find(marker) + marker.size())));
}

int ServerProcess::stop() {
  if (pid_ < 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // Once reaped, the number may pass to another process. Clearing it makes a second stop(), or the
  // destructor after one, do nothing but answer -1.
  pid_ = -1;
  if (stdoutFd_ >= 0) ::close(stdoutFd_);
  stdoutFd_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServerProcess::crash() {
  if (pid_ < 0) return;
  ::kill(pid_, SIGKILL);
  // stop() does the reaping here. Its SIGTERM changes nothing for a process already killed, whose
  // pid stays reserved until waitpid.
  stop();
}

ServerProcess::~ServerProcess() { stop(); }

Reply request(unsigned short port, http::verb method, const std::string& target, const std::string& body,
              const std::map<std::string, std::string>& headers, const std::string& fromAddress) {
  net::io_context io;
  beast::tcp_stream stream(io);
  stream.expires_after(std::chrono::seconds(30));
  if (fromAddress != "127.0.0.1") {
    // The source address must be bound before connecting, and binding needs an open socket. Port 0
    // leaves the source port to the system.
    stream.socket().open(net::ip::tcp::v4());
    stream.socket().bind({net::ip::make_address(fromAddress), 0});
  }
  stream.connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
  http::request<http::string_body> req{method, target, 11};
  req.set(http::field::host, "127.0.0.1");
  for (const auto& [name, value] : headers) req.set(name, value);
  // An empty POST or PUT goes through prepare_payload too, which gives it "Content-Length: 0"; a
  // GET without a body carries no length at all.
  if (!body.empty() || method == http::verb::post || method == http::verb::put) {
    req.body() = body;
    req.prepare_payload();
  }
  http::write(stream, req);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // Raises Beast's default limit for a body to 64 MiB; a longer answer makes the read throw.
  parser.body_limit(64 * 1024 * 1024);
  http::read(stream, buffer, parser);
  beast::error_code ignored;
  stream.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
  return parser.release();
}

// Sends the bytes exactly as given, so a test can send what no HTTP library would build. After
// connecting, errors land in `ec` and become part of the result instead of exceptions.
RawExchange exchangeRaw(unsigned short port, const std::string& bytes, const std::string& fromAddress) {
  net::io_context io;
  beast::tcp_stream stream(io);
  stream.expires_after(std::chrono::seconds(30));
  stream.socket().open(net::ip::tcp::v4());
  stream.socket().bind({net::ip::make_address(fromAddress), 0});
  stream.connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
  beast::error_code ec;
  // The server may answer and stop reading before all is sent; that is fine.
  net::write(stream.socket(), net::buffer(bytes), ec);
  // Closing just the sending side tells the server that nothing more comes, while its answer can
  // still be read.
  stream.socket().shutdown(net::ip::tcp::socket::shutdown_send, ec);
  RawExchange out;
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.body_limit(64 * 1024 * 1024);
  http::read(stream, buffer, parser, ec);
  // `ec` is used again below, so the outcome of the read has to be taken here. No answer, or one
  // that does not parse, leaves `reply` empty.
  if (!ec) out.reply = parser.release();
  // The server closes, or keeps the connection until its idle time: wait a moment to tell.
  char more;
  stream.expires_after(std::chrono::seconds(3));
  stream.read_some(net::buffer(&more, 1), ec);
  out.closed = ec == net::error::eof || ec == net::error::connection_reset;
  return out;
}

std::string loginBody(const std::string& username, const std::string& password) {
  return nlohmann::ordered_json{{"Username", username}, {"Password", password}, {"ClientVersion", "Web-1.0.0"}}.dump();
}

std::string cookiePair(const Reply& reply) {
  std::string header(reply[http::field::set_cookie]);
  // "korvant_session=abc; Path=/" gives "korvant_session=abc"; without a semicolon the whole
  // header is kept.
  return header.substr(0, header.find(';'));
}

std::string signIn(unsigned short port, const std::string& username, const std::string& password) {
  Reply reply = request(port, http::verb::post, "/api/Login", loginBody(username, password), kJsonHeaders);
  if (reply.result() != http::status::ok) throw std::runtime_error("sign-in failed: " + reply.body());
  return cookiePair(reply);
}

SignedInServer::SignedInServer(const std::vector<std::pair<std::string, std::string>>& usersAndRoles,
                               const std::string& password, const std::vector<std::string>& serverArgs,
                               const std::filesystem::path& logFile)
    : dataDir_(dir_.path() / "data") {
  std::filesystem::create_directories(dir_.path() / "client");
  for (const auto& [user, role] : usersAndRoles) {
    ProcessResult added =
        runServerCommand({"add-user", user, "--role", role, "--data", dataDir_.string()}, password + "\n");
    if (added.exitCode != 0) throw std::runtime_error("add-user " + user + " failed: " + added.err);
  }
  server_ = std::make_unique<ServerProcess>(dataDir_, dir_.path() / "client", serverArgs, logFile);
  for (const auto& [user, role] : usersAndRoles) cookies_[user] = signIn(server_->port(), user, password);
  // front() on an empty list is undefined. With no users firstUser_ stays empty, and cookie() then
  // throws.
  if (!usersAndRoles.empty()) firstUser_ = usersAndRoles.front().first;
}

const std::string& SignedInServer::cookie(const std::string& user) const {
  // at() throws for a user who was not signed in, so a misspelt name cannot pass as a request
  // without a session.
  return cookies_.at(user.empty() ? firstUser_ : user);
}

Reply SignedInServer::call(http::verb method, const std::string& target, const std::string& body,
                           const std::string& user) const {
  std::map<std::string, std::string> headers{{"Cookie", cookie(user)}};
  if (!body.empty()) headers.insert(kJsonHeaders.begin(), kJsonHeaders.end());
  return request(port(), method, target, body, headers);
}

}  // namespace korvant::testing
