// Talks real HTTP to a real korvant-server process over loopback.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli.h"
#include "test_support.h"

namespace korvant::testing {
namespace {

namespace fs = std::filesystem;
namespace net = boost::asio;
using Json = nlohmann::ordered_json;

constexpr const char* kUser = "Олена";
constexpr const char* kRole = "Менеджер";
constexpr const char* kPassword = "довгий пароль 42";
constexpr std::string_view kPlainText = "text/plain; charset=utf-8";

// One server for the suite, with one user added through the CLI.
class ServerTest : public ::testing::Test {
 protected:
  // The user is added before the server starts, on the same data folder. The password goes in
  // through standard input, ended by a newline, so it does not show among the command's arguments.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    fs::create_directories(dir_->path() / "client");
    // Lies beside the client folder, not in it. The path tests look for its text in replies to
    // prove that nothing outside the folder is served.
    std::ofstream(dir_->path() / "secret.txt") << "top secret";
    writeClientFixture(dir_->path() / "client", dir_->path() / "secret.txt");
    auto added = runServerCommand({"add-user", kUser, "--role", kRole, "--data", (dir_->path() / "data").string()},
                                  std::string(kPassword) + "\n");
    ASSERT_EQ(added.exitCode, 0) << added.err;
    server_ = new ServerProcess(dir_->path() / "data", dir_->path() / "client");
  }
  static void TearDownTestSuite() {
    // The process goes first, so that the folder it works on is not removed under it.
    delete server_;
    delete dir_;
  }

  static unsigned short port() { return server_->port(); }
  // With an empty cookie no Cookie header is sent at all, which is a different request from one
  // with an empty header.
  static Reply get(const std::string& target, const std::string& cookie = "") {
    return request(
        port(), http::verb::get, target, "",
        cookie.empty() ? std::map<std::string, std::string>{} : std::map<std::string, std::string>{{"Cookie", cookie}});
  }

  // Static because the suite shares one server: starting a process for each test would be slow.
  // Sessions and users made by one test are therefore still there for the next.
  static TempDir* dir_;
  static ServerProcess* server_;
};
TempDir* ServerTest::dir_ = nullptr;
ServerProcess* ServerTest::server_ = nullptr;

TEST_F(ServerTest, SignInSetsAStrictHttpOnlySessionCookie) {
  Reply reply = request(port(), http::verb::post, "/api/Login", loginBody(kUser, kPassword), kJsonHeaders);
  ASSERT_EQ(reply.result(), http::status::ok) << reply.body();
  // The whole body is compared, so the session token cannot slip into it unnoticed; it travels in
  // the cookie.
  EXPECT_EQ(Json::parse(reply.body()), Json({{"role", kRole}}));
  EXPECT_EQ(reply[http::field::cache_control], "no-store");

  std::string cookie(reply[http::field::set_cookie]);
  EXPECT_TRUE(cookie.starts_with("korvant_session=")) << cookie;
  // The pair is the cookie's name and value without its attributes, so this fixes the token at 43
  // characters.
  EXPECT_EQ(cookiePair(reply).size(), std::string("korvant_session=").size() + 43);
  for (const char* flag : {"; HttpOnly", "; SameSite=Strict", "; Path=/", "; Max-Age="}) {
    EXPECT_NE(cookie.find(flag), std::string::npos) << flag << " missing in " << cookie;
  }
  // Each sign-in is a session of its own.
  EXPECT_NE(cookiePair(reply), signIn(port(), kUser, kPassword));
}

TEST_F(ServerTest, WrongCredentialsAreRefusedAlikeWithoutACookie) {
  struct Case {
    const char* name;
    std::string username, password;
  };
  // Known and unknown names must give the same status, text and headers, or the answer would
  // reveal which users exist. The row with blanks shows that the server compares the password as
  // sent, without trimming it.
  for (const Case& c :
       {Case{"wrong password", kUser, "wrong"}, Case{"password with blanks around it", kUser, " довгий пароль 42 "},
        Case{"unknown user", "Нікого", kPassword}, Case{"empty fields", "", ""}}) {
    Reply reply = request(port(), http::verb::post, "/api/Login", loginBody(c.username, c.password), kJsonHeaders);
    EXPECT_EQ(reply.result(), http::status::unauthorized) << c.name;
    EXPECT_EQ(reply.body(), "Невірний логін або пароль") << c.name;
    EXPECT_EQ(reply[http::field::content_type], kPlainText) << c.name;
    EXPECT_EQ(reply.count(http::field::set_cookie), 0u) << c.name;
  }
}

TEST_F(ServerTest, MalformedSignInBodiesAreRefusedWithAReason) {
  struct Case {
    std::string body;
    std::string reason;
  };
  // The rows go from text that does not parse, through JSON that is not an object, to fields of
  // the wrong type. Bytes that are not valid UTF-8 count as broken JSON, and a missing Password
  // gets the same reason as a null one.
  for (const Case& c : {
           Case{"", "Некоректний JSON у тілі запиту"},
           Case{"{\"Username\": \"Олена\",", "Некоректний JSON у тілі запиту"},
           Case{"{\"Username\": \"\xff\xfe\", \"Password\": \"x\"}", "Некоректний JSON у тілі запиту"},
           Case{"[\"Олена\", \"x\"]", "Тіло запиту має бути JSON-об'єктом"},
           Case{"{\"Username\": 5, \"Password\": \"x\"}", "Поле «Username» має бути текстом"},
           Case{"{\"Username\": \"Олена\"}", "Поле «Password» має бути текстом"},
           Case{"{\"Username\": \"Олена\", \"Password\": null}", "Поле «Password» має бути текстом"},
           Case{"{\"Username\": \"Олена\", \"Password\": \"x\", \"ClientVersion\": 1}",
                "Поле «ClientVersion» має бути текстом"},
       }) {
    Reply reply = request(port(), http::verb::post, "/api/Login", c.body, kJsonHeaders);
    EXPECT_EQ(reply.result(), http::status::bad_request) << c.body;
    EXPECT_EQ(reply.body(), c.reason) << c.body;
    EXPECT_EQ(reply[http::field::content_type], kPlainText);
  }
}

TEST_F(ServerTest, OversizedBodyIsRefusedWith413) {
  // Announce a body just over the limit and send only its start: the server
  // must answer from the header alone, without reading 16 MiB.
  net::io_context io;
  net::ip::tcp::socket socket(io);
  socket.connect({net::ip::make_address("127.0.0.1"), port()});
  // Content-Length is 16777217, one byte above 16 MiB. The request is written by hand because a
  // normal client would go on to send the whole body.
  std::string head = "POST /api/Login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " +
                     std::to_string(16 * 1024 * 1024 + 1) + "\r\n\r\n{\"Username\":";
  net::write(socket, net::buffer(head));
  boost::beast::flat_buffer buffer;
  Reply reply;
  // Blocks until a full reply has arrived. A server that waited for the rest of the body would
  // leave the test hanging here.
  http::read(socket, buffer, reply);
  EXPECT_EQ(reply.result(), http::status::payload_too_large);
  EXPECT_EQ(reply.body(), "Тіло запиту завелике");
}

TEST_F(ServerTest, EveryApiPathButLoginNeedsASession) {
  std::string cookie = signIn(port(), kUser, kPassword);
  struct Case {
    http::verb method;
    const char* target;
    bool withSession;
    http::status status;
    const char* body;
  };
  // The session is checked before the route: without one, an unknown resource gives 401 just like
  // a real one, so outsiders cannot probe which paths exist. With a session the same path gives
  // 404, and a known path with the wrong method 405.
  for (const Case& c : {
           Case{http::verb::get, "/api/Materials", false, http::status::unauthorized, "Потрібна авторизація"},
           Case{http::verb::delete_, "/api/Materials/7", false, http::status::unauthorized, "Потрібна авторизація"},
           Case{http::verb::get, "/api/Login", false, http::status::unauthorized, "Потрібна авторизація"},
           Case{http::verb::get, "/api/NoSuchResource", true, http::status::not_found, "Ресурс не знайдено"},
           Case{http::verb::get, "/api/NoSuchResource", false, http::status::unauthorized, "Потрібна авторизація"},
           Case{http::verb::get, "/api/Login/extra", true, http::status::not_found, "Ресурс не знайдено"},
           Case{http::verb::put, "/api/Login", true, http::status::method_not_allowed, "Метод не підтримується"},
       }) {
    std::map<std::string, std::string> headers;
    // Another cookie is put in front, so the server has to pick its own out of the header instead
    // of reading it from the start.
    if (c.withSession) headers["Cookie"] = "theme=dark; " + cookie;
    Reply reply = request(port(), c.method, c.target, "", headers);
    EXPECT_EQ(reply.result(), c.status) << c.target;
    EXPECT_EQ(reply.body(), c.body) << c.target;
    // Refusals must not be cached either, or a browser could show an old 401 after signing in.
    EXPECT_EQ(reply[http::field::cache_control], "no-store") << c.target;
  }
  // A forged or mangled cookie is no session.
  EXPECT_EQ(get("/api/Login", "korvant_session=" + std::string(43, 'A')).result(), http::status::unauthorized);
  // A real token with one more character must fail, so a matching beginning is not enough.
  EXPECT_EQ(get("/api/Login", cookie + "x").result(), http::status::unauthorized);
}

TEST_F(ServerTest, SignOutEndsTheSession) {
  std::string cookie = signIn(port(), kUser, kPassword);
  Reply who = get("/api/Login", cookie);
  ASSERT_EQ(who.result(), http::status::ok);
  // The same path serves three purposes by method: POST signs in, GET tells who is signed in and
  // DELETE signs out.
  EXPECT_EQ(Json::parse(who.body()), Json({{"username", kUser}, {"role", kRole}}));

  Reply out = request(port(), http::verb::delete_, "/api/Login", "", {{"Cookie", cookie}});
  EXPECT_EQ(out.result(), http::status::no_content);
  // The browser may hold a newer session's cookie by the time this answer
  // arrives: the answer must not clear it.
  EXPECT_EQ(out.count(http::field::set_cookie), 0u);
  // The client still sends the old cookie, so this shows that the session was ended on the server
  // and not merely forgotten by the browser.
  EXPECT_EQ(get("/api/Login", cookie).result(), http::status::unauthorized);

  // Signing out without a session, or twice, is harmless.
  EXPECT_EQ(request(port(), http::verb::delete_, "/api/Login").result(), http::status::no_content);
  EXPECT_EQ(request(port(), http::verb::delete_, "/api/Login", "", {{"Cookie", cookie}}).result(),
            http::status::no_content);
}

TEST_F(ServerTest, ReplacingAPasswordEndsTheUsersSessions) {
  auto data = (dir_->path() / "data").string();
  // Running add-user again for an existing name replaces both password and role. It is a separate
  // process, so the running server has to pick up the change from the shared data folder without a
  // restart.
  ASSERT_EQ(runServerCommand({"add-user", "Петро", "--role", "Склад", "--data", data}, "old\n").exitCode, 0);
  std::string cookie = signIn(port(), "Петро", "old");
  ASSERT_EQ(runServerCommand({"add-user", "Петро", "--role", "Постачання", "--data", data}, "new\n").exitCode, 0);
  // The cookie was valid until the password changed. Were it still accepted, someone who knew the
  // old password could stay signed in, and with the old role.
  EXPECT_EQ(get("/api/Login", cookie).result(), http::status::unauthorized);
  EXPECT_EQ(request(port(), http::verb::post, "/api/Login", loginBody("Петро", "old"), kJsonHeaders).result(),
            http::status::unauthorized);
  Reply reply = request(port(), http::verb::post, "/api/Login", loginBody("Петро", "new"), kJsonHeaders);
  // Signing in with the new password also shows the new role, so both were replaced together.
  EXPECT_EQ(Json::parse(reply.body()), Json({{"role", "Постачання"}}));
}

TEST_F(ServerTest, ServesClientFilesWithTheirTypesAndCaching) {
  struct Case {
    const char* target;
    const char* type;
    const char* cache;
  };
  // Files under assets may be cached for a year (31536000 seconds is 365 days) and are marked
  // immutable, so changed content needs a new file name. The rest is no-cache, which makes
  // browsers revalidate: a new index.html is noticed and can point to new assets. The ?v=1 row
  // shows that a query does not affect the file lookup.
  for (const Case& c : {
           Case{"/korvant-web/", "text/html; charset=utf-8", "no-cache"},
           Case{"/korvant-web/index.html", "text/html; charset=utf-8", "no-cache"},
           Case{"/korvant-web/assets/index-Ab12Cd34.js?v=1", "text/javascript; charset=utf-8",
                "public, max-age=31536000, immutable"},
           Case{"/korvant-web/assets/index-Ab12Cd34.css", "text/css; charset=utf-8",
                "public, max-age=31536000, immutable"},
           Case{"/korvant-web/assets/logo.svg", "image/svg+xml", "public, max-age=31536000, immutable"},
           Case{"/korvant-web/assets/font.woff2", "font/woff2", "public, max-age=31536000, immutable"},
           Case{"/korvant-web/assets/index-Ab12Cd34.js.map", "application/json; charset=utf-8",
                "public, max-age=31536000, immutable"},
           Case{"/korvant-web/manifest.json", "application/json; charset=utf-8", "no-cache"},
           Case{"/korvant-web/icon.png", "image/png", "no-cache"},
           Case{"/korvant-web/pic.webp", "image/webp", "no-cache"},
           Case{"/korvant-web/robots.txt", "text/plain; charset=utf-8", "no-cache"},
           Case{"/bg.jpg", "image/jpeg", "no-cache"},
       }) {
    Reply reply = get(c.target);
    EXPECT_EQ(reply.result(), http::status::ok) << c.target;
    EXPECT_EQ(reply[http::field::content_type], c.type) << c.target;
    EXPECT_EQ(reply[http::field::cache_control], c.cache) << c.target;
    EXPECT_FALSE(reply.body().empty()) << c.target;
  }
  // The folder address and its index page are the same document.
  EXPECT_EQ(get("/korvant-web/").body(), get("/korvant-web/index.html").body());
  // Both short forms redirect to the address with the trailing slash, which relative links in the
  // page need in order to resolve inside the folder.
  for (const char* target : {"/", "/korvant-web"}) {
    Reply reply = get(target);
    EXPECT_EQ(reply.result(), http::status::found) << target;
    EXPECT_EQ(reply[http::field::location], "/korvant-web/") << target;
  }
  EXPECT_EQ(get("/korvant-web/missing.js").result(), http::status::not_found);
  // Client files can be read but not posted to, even where the file exists.
  EXPECT_EQ(request(port(), http::verb::post, "/korvant-web/index.html", "x").result(),
            http::status::method_not_allowed);
}

TEST_F(ServerTest, RefusesPathsThatLeaveTheClientFolder) {
  struct Case {
    const char* target;
    http::status status;
  };
  // Paths are judged after percent-decoding: %2e is a dot, %2f a slash, %5c a backslash and %00 a
  // zero byte, which could cut a file name short. Malformed or escaping paths give 400;
  // well-formed ones that lead to no servable file give 404.
  for (const Case& c : {
           Case{"/korvant-web/../secret.txt", http::status::bad_request},
           Case{"/korvant-web/assets/../../secret.txt", http::status::bad_request},
           Case{"/korvant-web/%2e%2e/secret.txt", http::status::bad_request},
           Case{"/korvant-web/assets/..%2f..%2fsecret.txt", http::status::bad_request},
           Case{"/korvant-web/..%5csecret.txt", http::status::bad_request},
           Case{"/korvant-web/index.html%00.js", http::status::bad_request},
           Case{"/korvant-web/%zz", http::status::bad_request},
           Case{"/korvant-web/escape.txt", http::status::not_found},  // a link pointing outside
           Case{"/korvant-web/assets", http::status::not_found},      // a folder is not a file
       }) {
    Reply reply = get(c.target);
    EXPECT_EQ(reply.result(), c.status) << c.target;
    // Checked besides the status, since an error reply that quoted the file would leak it just as
    // well.
    EXPECT_EQ(reply.body().find("top secret"), std::string::npos) << c.target;
  }
}

TEST_F(ServerTest, StalledConnectionsDoNotDelayOthers) {
  // 200 clients that send half a request line and then nothing.
  net::io_context io;
  std::vector<std::unique_ptr<net::ip::tcp::socket>> stalled;
  for (int i = 0; i < 200; ++i) {
    auto socket = std::make_unique<net::ip::tcp::socket>(io);
    socket->connect({net::ip::make_address("127.0.0.1"), port()});
    net::write(*socket, net::buffer(std::string("GET /korvant-web/ HT")));
    // Keeping the sockets in the vector holds all 200 connections open until the test ends. If
    // they were closed in the loop, the server would have nothing to wait for.
    stalled.push_back(std::move(socket));
  }
  std::string cookie = signIn(port(), kUser, kPassword);
  // A hang would show as the 10 s bound being hit; speed itself is measured by the benchmark.
  auto answer = std::async(std::launch::async, [&] { return get("/api/Login", cookie).result(); });
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(answer.get(), http::status::ok);
}

TEST_F(ServerTest, MalformedRequestsGetA400AndTheServerCarriesOn) {
  // In turn: an unknown protocol in place of HTTP, a request line without a version, and a
  // negative Content-Length. Each goes over a connection of its own, so one refusal cannot
  // influence the next.
  for (std::string raw : {std::string("BREW /korvant-web/ HTCPCP/1.0\r\n\r\n"), std::string("GET /\r\n\r\n"),
                          std::string("GET / HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n")}) {
    net::io_context io;
    net::ip::tcp::socket socket(io);
    socket.connect({net::ip::make_address("127.0.0.1"), port()});
    net::write(socket, net::buffer(raw));
    boost::beast::flat_buffer buffer;
    Reply reply;
    http::read(socket, buffer, reply);
    EXPECT_EQ(reply.result(), http::status::bad_request) << raw;
  }
  // An ordinary request afterwards proves that the process survived all of them.
  EXPECT_EQ(get("/korvant-web/").result(), http::status::ok);
}

// Starts and restarts servers of its own on a fresh data folder.
TEST(ServerLifecycleTest, FirstStartMakesAnAdministratorAndSessionsSurviveRestart) {
  TempDir dir;
  fs::create_directories(dir.path() / "client");
  std::ofstream(dir.path() / "outside.txt") << "x";
  writeClientFixture(dir.path() / "client", dir.path() / "outside.txt");
  fs::path passwordFile = dir.path() / "data" / "admin-password.txt";

  // Declared outside the block so that it outlives the first server and can be tried on the
  // second.
  std::string cookie;
  {
    ServerProcess server(dir.path() / "data", dir.path() / "client");
    struct stat info {};
    ASSERT_EQ(::stat(passwordFile.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 lets the owner read and
    // write and shuts out everyone else, as the file holds a password in plain text.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    std::string password;
    // getline drops the line end, so the length below counts the password alone.
    std::getline(std::ifstream(passwordFile), password);
    EXPECT_EQ(password.size(), 16u);
    EXPECT_NE(server.startOutput().find(password), std::string::npos) << "printed once with the sign-in hint";
    std::string address =
        "Sign in at http://localhost:" + std::to_string(server.port()) + "/korvant-web/ as user admin";
    EXPECT_NE(server.startOutput().find(address), std::string::npos) << server.startOutput();
    cookie = signIn(server.port(), "admin", password);
    // The first server must exit with code 0 before the second one opens the same data folder.
    EXPECT_EQ(server.stop(), 0);
  }
  ServerProcess again(dir.path() / "data", dir.path() / "client");
  // The administrator already exists on the second start, so no password is generated or announced
  // again.
  EXPECT_EQ(again.startOutput().find("password"), std::string::npos) << again.startOutput();
  // The second server may listen on another port, hence again.port(). The cookie comes from the
  // first one, so the session must have been kept in the data folder and not just in memory.
  Reply who = request(again.port(), http::verb::get, "/api/Login", "", {{"Cookie", cookie}});
  ASSERT_EQ(who.result(), http::status::ok);
  EXPECT_EQ(Json::parse(who.body()), Json({{"username", "admin"}, {"role", "Адміністратор"}}));
}

TEST(ServerCommandLineTest, TellsTheAddressOfTheClientOnThisMachine) {
  struct Case {
    const char* listen;
    const char* address;
  };
  for (const Case& c :
       {Case{"127.0.0.1", "http://localhost:8080/korvant-web/"},
        Case{"127.0.1.1", "http://localhost:8080/korvant-web/"}, Case{"::1", "http://localhost:8080/korvant-web/"},
        Case{"0.0.0.0", "http://localhost:8080/korvant-web/"}, Case{"::", "http://localhost:8080/korvant-web/"},
        Case{"192.168.1.20", "http://192.168.1.20:8080/korvant-web/"},
        Case{"fd00::20", "http://[fd00::20]:8080/korvant-web/"}}) {
    EXPECT_EQ(clientAddress(net::ip::make_address(c.listen), 8080), c.address) << c.listen;
  }
}

TEST(ServerCommandLineTest, RefusesBadInvocations) {
  TempDir dir;
  std::string data = (dir.path() / "data").string();
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int exitCode;
  };
  // Exit code 2 means that the command line itself is wrong: an unknown option, a bad value or a
  // missing one. Code 1 means that the arguments were fine but the password read from standard
  // input was refused. An allowed origin needs a scheme and must not have a path.
  for (const Case& c : {
           Case{{"--listen", "127.0.0.1:0", "--data", data, "--client", data, "--verbose", "1"}, "", 2},
           Case{{"--listen", "nowhere", "--data", data, "--client", data}, "", 2},
           Case{{"--data", data, "--client", data, "--allow-origin", "localhost:5173"}, "", 2},
           Case{{"--data", data, "--client", data, "--allow-origin", "http://localhost:5173/app"}, "", 2},
           Case{{"--data", data, "--client", data, "--max-connections", "0"}, "", 2},
           Case{{"--data", data, "--client", data, "--max-connections", "many"}, "", 2},
           Case{{"--data", data}, "", 2},
           Case{{"add-user", "x", "--data", data}, "pw\n", 2},
           Case{{"add-user", "x", "--role", "r", "--data", data}, "\n", 1},
           Case{{"add-user", "x", "--role", "r", "--data", data}, "", 1},
           // the login screen trims, so such a password could never be typed
           Case{{"add-user", "x", "--role", "r", "--data", data}, " pw\n", 1},
           Case{{"add-user", "x", "--role", "r", "--data", data}, "pw \n", 1},
       }) {
    ProcessResult result = runServerCommand(c.args, c.input);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    // Whatever the code, the reason has to appear on the error stream.
    EXPECT_FALSE(result.err.empty());
  }
  EXPECT_NE(runServerCommand({"--bogus"}).err.find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace korvant::testing
