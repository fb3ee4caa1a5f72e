// Requests an attacker would send, over real sockets to a real server.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "test_support.h"

namespace korvant::testing {
namespace {

namespace fs = std::filesystem;
namespace net = boost::asio;
using Json = nlohmann::ordered_json;

constexpr const char* kUser = "Олена";
constexpr const char* kPassword = "довгий пароль 42";
// Given to the server as an allowed origin. The foreign origin tested below has the same port and
// an added host label, so a comparison of endings would wrongly let it in.
constexpr const char* kDevOrigin = "http://localhost:5173";

std::string repeat(std::string_view text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// nested(3) gives [[[]]]. As the value of an object's field it sits one level deeper, so
// nested(63) makes a document of 64 levels and nested(64) one of 65.
std::string nested(std::size_t depth) { return repeat("[", depth) + repeat("]", depth); }

// The headers argument must be empty or end in CRLF, because Content-Length is appended straight
// to it. The length counts bytes, not letters, which matters for Cyrillic names in UTF-8.
std::string post(const std::string& target, const std::string& headers, const std::string& body) {
  return "POST " + target + " HTTP/1.1\r\nHost: x\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

// One server, one data folder and one signed-in session serve all tests of this fixture. Customers
// that one test stores are still listed in the next, so checks on the customer list must look for
// names of their own and not for counts.
class HostileRequestTest : public ::testing::Test {
 protected:
  // The order matters: the client files and the user come first, then the server that uses them,
  // and the sign-in last because it needs the server's port.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    fs::create_directories(dir_->path() / "client");
    // The file lies beside the client folder, outside what the server is told to serve. The
    // temporary stream closes at the end of the statement, so the content is on disk before the
    // fixture is written.
    std::ofstream(dir_->path() / "outside.txt") << "x";
    writeClientFixture(dir_->path() / "client", dir_->path() / "outside.txt");
    ::mkfifo((dir_->path() / "client" / "pipe.js").c_str(), 0600);
    // The data folder exists before the first start, as when an operator made it.
    fs::create_directories(dir_->path() / "data");
    auto added = runServerCommand({"add-user", kUser, "--role", "Менеджер", "--data", (dir_->path() / "data").string()},
                                  std::string(kPassword) + "\n");
    ASSERT_EQ(added.exitCode, 0) << added.err;
    // The development origin is passed here once, so the origin test can tell an allowed foreign
    // page from the server's own.
    server_ = new ServerProcess(dir_->path() / "data", dir_->path() / "client", {"--allow-origin", kDevOrigin});
    cookie_ = new std::string(signIn(port(), kUser, kPassword));
  }
  static void TearDownTestSuite() {
    // The server is deleted before the folder it works in. Deleting a null pointer does nothing,
    // so this also holds when set-up stopped at its ASSERT and left the later pointers null.
    delete cookie_;
    delete server_;
    delete dir_;
  }
  static unsigned short port() { return server_->port(); }
  // Asks with the suite's cookie, so an ok shows two things: the process survived the bad requests
  // and the session is still accepted.
  static void expectStillAnswering() {
    EXPECT_EQ(request(port(), http::verb::get, "/api/Login", "", {{"Cookie", *cookie_}}).result(), http::status::ok);
  }

  // Pointers, so that set-up and tear-down decide when the objects live, and not the order in
  // which static objects are built and destroyed.
  static TempDir* dir_;
  static ServerProcess* server_;
  static std::string* cookie_;
};
TempDir* HostileRequestTest::dir_ = nullptr;
ServerProcess* HostileRequestTest::server_ = nullptr;
std::string* HostileRequestTest::cookie_ = nullptr;

TEST_F(HostileRequestTest, BadFramingIsRefusedAndTheConnectionClosed) {
  const std::string login = "{\"Username\":\"a\",\"Password\":\"b\"}";
  // Puts the codings and the body into the request as they are, without encoding anything. The
  // caller writes the chunk framing itself, and can therefore write it wrongly.
  auto chunked = [&](const std::string& codings, const std::string& body) {
    return "POST /korvant-web/x HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: " + codings + "\r\n\r\n" + body;
  };
  // What follows each body is a second request: it must never be answered.
  const std::string smuggled = "GET /korvant-web/ HTTP/1.1\r\nHost: x\r\n\r\n";
  struct Case {
    const char* name;
    std::string raw;
    http::status status;
  };
  // The two endless cases carry little data in much framing. 1100 chunks of one byte with long
  // extensions take 1100 × 1007 = 1107700 bytes on the wire, and 140000 plain chunks take 840000,
  // so the limit has to count framing as well as data. In the last case a single byte follows a
  // declared length of 16 MiB plus one, so the refusal must come from the header and not from
  // reading the body.
  for (const Case& c : {
           // Chunked must be the last coding, or the chunks do not tell where the body ends. Here
           // the bytes after the header form a whole second request, which a lenient server would
           // answer.
           Case{"coding after chunked", chunked("chunked, identity", smuggled), http::status::bad_request},
           Case{"xchunked", chunked("xchunked", smuggled), http::status::bad_request},
           Case{"gzip", chunked("gzip", smuggled), http::status::bad_request},
           Case{"identity", chunked("identity", smuggled), http::status::bad_request},
           Case{"gzip then chunked", chunked("gzip, chunked", "0\r\n\r\n"), http::status::bad_request},
           Case{"chunked twice", chunked("chunked, chunked", "0\r\n\r\n"), http::status::bad_request},
           Case{"chunked and a length",
                "POST /api/Login HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nTransfer-Encoding: "
                "chunked\r\n\r\n0\r\n\r\n",
                http::status::bad_request},
           Case{"folded Transfer-Encoding",
                "POST /api/Login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding:\r\n chunked\r\n\r\n0\r\n\r\n",
                http::status::bad_request},
           Case{"folded other field", "GET /korvant-web/ HTTP/1.1\r\nHost: x\r\nX-Note: a\r\n\tb\r\n\r\n",
                http::status::bad_request},
           Case{"no Host", "GET /korvant-web/ HTTP/1.1\r\n\r\n", http::status::bad_request},
           Case{"two Hosts", "GET /korvant-web/ HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", http::status::bad_request},
           Case{"chunk line without end", chunked("chunked", "1;" + std::string(200 * 1024, 'a')),
                http::status::bad_request},
           Case{"trailer without end", chunked("chunked", "0\r\nX-T: " + std::string(200 * 1024, 'a')),
                http::status::bad_request},
           Case{"endless chunk extensions",
                chunked("chunked", repeat("1;" + std::string(1000, 'e') + "\r\nx\r\n", 1100)),
                http::status::payload_too_large},
           Case{"endless empty chunks", chunked("chunked", repeat("1\r\nx\r\n", 140000)),
                http::status::payload_too_large},
           Case{"header without end", "GET /korvant-web/ HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(40000, 'a'),
                http::status::request_header_fields_too_large},
           Case{"body over the limit",
                "POST /api/Login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: "
                "16777217\r\n\r\n{",
                http::status::payload_too_large},
       }) {
    // The text is sent as raw bytes because an HTTP client library would correct or reject headers
    // like these before they reached the server.
    RawExchange got = exchangeRaw(port(), c.raw);
    ASSERT_TRUE(got.reply) << c.name;
    EXPECT_EQ(got.reply->result(), c.status) << c.name << ": " << got.reply->body();
    // The reply must announce the close and the socket must really close. After bad framing the
    // start of the next request is unknown, so reading on could take body bytes for a request.
    EXPECT_FALSE(got.reply->keep_alive()) << c.name;
    EXPECT_TRUE(got.closed) << c.name;
  }
  // A sound chunked sign-in still works.
  RawExchange sound = exchangeRaw(
      port(),
      "POST /api/Login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n"
      "Connection: close\r\n\r\n" +
          (std::stringstream() << std::hex << login.size()).str() + "\r\n" + login + "\r\n0\r\n\r\n");
  // The chunk size is hexadecimal: the 31 bytes of the login are announced as 1f, while a decimal
  // 31 would be read as 49.
  ASSERT_TRUE(sound.reply);
  // Unauthorized is the success here: the body was decoded and its user name and password were
  // judged.
  EXPECT_EQ(sound.reply->result(), http::status::unauthorized);
  expectStillAnswering();
}

TEST_F(HostileRequestTest, DeepJsonIsRefusedBeforeItIsBuilt) {
  struct Case {
    const char* name;
    std::string target;
    std::string body;
    bool signedIn;
    http::status status;
  };
  // Starts with a comma and closes the object, so the deep value comes before the credentials and
  // the parser meets it first.
  const std::string login = ",\"Username\":\"a\",\"Password\":\"b\"}";
  // Each level costs two bytes. 30000 levels are about 60 kB and pass the size limit of a sign-in,
  // while 80000 are about 160 kB and do not. The customer route takes 200 kB, so there the depth
  // is what is refused.
  for (const Case& c : {
           Case{"sign-in, 30 000 deep", "/api/Login", "{\"x\":" + nested(30000) + login, false,
                http::status::bad_request},
           // A sign-in is small: larger bodies are refused unread.
           Case{"sign-in, 80 000 deep", "/api/Login", "{\"x\":" + nested(80000) + login, false,
                http::status::payload_too_large},
           Case{"customer, 100 000 deep", "/api/Clients", "{\"name\":\"a\",\"notes\":" + nested(100000) + "}", true,
                http::status::bad_request},
           Case{"customer, just too deep", "/api/Clients", "{\"name\":\"a\",\"notes\":" + nested(64) + "}", true,
                http::status::bad_request},
       }) {
    // A copy, so the cookie of one case does not leak into the next or into the shared defaults.
    std::map<std::string, std::string> headers = kJsonHeaders;
    if (c.signedIn) headers["Cookie"] = *cookie_;
    Reply reply = request(port(), http::verb::post, c.target, c.body, headers);
    EXPECT_EQ(reply.result(), c.status) << c.name;
    // The message is compared only for bad_request, since the oversized sign-in is refused for its
    // size before its depth is known.
    if (c.status == http::status::bad_request) {
      EXPECT_EQ(reply.body(), "JSON у тілі запиту вкладений надто глибоко") << c.name;
    }
  }
  // One level less is parsed and then judged on its fields as usual.
  Reply allowed = request(port(), http::verb::post, "/api/Clients", "{\"name\":" + nested(63) + "}",
                          {{"Content-Type", "application/json"}, {"Cookie", *cookie_}});
  EXPECT_EQ(allowed.result(), http::status::bad_request);
  // The status is the same as for a body that is too deep, so only the field name in the message
  // proves that the parser accepted 64 levels.
  EXPECT_NE(allowed.body().find("«name»"), std::string::npos) << allowed.body();
  expectStillAnswering();
}

TEST_F(HostileRequestTest, ForeignPagesAndNonJsonWritesAreRefused) {
  // An origin counts as the server's own when it matches the Host header, so both are built from
  // this one string, port included.
  std::string host = "127.0.0.1:" + std::to_string(port());
  std::string own = "http://" + host;
  struct Case {
    const char* name;
    std::map<std::string, std::string> headers;
    http::status status;
  };
  // The rows vary the origin or the content type. Scheme, host and port must all match, so the own
  // address with https or another port is foreign. The media type is compared whole and without
  // regard to case: application/jsonp fails, while a charset parameter or capital letters do no
  // harm.
  for (const Case& c : {
           Case{"foreign origin",
                {{"Origin", "http://evil.localhost:5173"}, {"Content-Type", "application/json"}},
                http::status::forbidden},
           Case{"opaque origin", {{"Origin", "null"}, {"Content-Type", "application/json"}}, http::status::forbidden},
           Case{"own host, other port",
                {{"Origin", "http://127.0.0.1:1"}, {"Content-Type", "application/json"}},
                http::status::forbidden},
           Case{"own origin over https",
                {{"Origin", "https://" + host}, {"Content-Type", "application/json"}},
                http::status::forbidden},
           Case{"text/plain from the own page",
                {{"Origin", own}, {"Content-Type", "text/plain"}},
                http::status::unsupported_media_type},
           Case{"form without origin",
                {{"Content-Type", "application/x-www-form-urlencoded"}},
                http::status::unsupported_media_type},
           Case{"no content type", {}, http::status::unsupported_media_type},
           Case{"json lookalike", {{"Content-Type", "application/jsonp"}}, http::status::unsupported_media_type},
           Case{"own origin",
                {{"Origin", own}, {"Content-Type", "application/json; charset=utf-8"}},
                http::status::created},
           Case{"development server",
                {{"Origin", kDevOrigin}, {"Content-Type", "Application/JSON"}},
                http::status::created},
           Case{"no origin", {{"Content-Type", "application/json"}}, http::status::created},
       }) {
    std::map<std::string, std::string> headers = c.headers;
    headers["Cookie"] = *cookie_;
    headers["Host"] = host;
    // The case name doubles as the customer's name, which lets the list show whether this very
    // request was stored.
    Json client{{"name", c.name}, {"clientCode", 1}};
    Reply reply = request(port(), http::verb::post, "/api/Clients", client.dump(), headers);
    EXPECT_EQ(reply.result(), c.status) << c.name << ": " << reply.body();
    std::string listed = request(port(), http::verb::get, "/api/Clients", "", {{"Cookie", *cookie_}}).body();
    // The status alone would not reveal a write that was refused after it had been stored. The
    // search is for plain text, so the name of a refused case must not be part of a name stored
    // before it.
    EXPECT_EQ(listed.find(c.name) != std::string::npos, c.status == http::status::created) << c.name;
  }
  // The page's own origin is what the browser reached: localhost works as well.
  std::string byName = "localhost:" + std::to_string(port());
  // Host and Origin change together to localhost while the connection stays the same, so the
  // comparison cannot rest on a fixed address.
  Reply viaName = request(port(), http::verb::get, "/api/Login", "",
                          {{"Host", byName}, {"Origin", "http://" + byName}, {"Cookie", *cookie_}});
  EXPECT_EQ(viaName.result(), http::status::ok);
}

TEST_F(HostileRequestTest, NulInTextAndIdsOutOfRangeAreRefused) {
  std::map<std::string, std::string> headers = kJsonHeaders;
  headers["Cookie"] = *cookie_;
  // A real customer is needed so that the PUT and DELETE cases below are refused for their numbers
  // and not because the row is missing.
  Reply made = request(port(), http::verb::post, "/api/Clients", "{\"name\":\"Ціле\",\"clientCode\":1}", headers);
  ASSERT_EQ(made.result(), http::status::created);
  std::string id = std::to_string(Json::parse(made.body())["id"].get<std::int64_t>());
  struct Case {
    http::verb method;
    std::string target;
    std::string body;
  };
  // 18446744073709551615 is 2^64 - 1 and would turn into -1 in a signed 64-bit integer;
  // 9223372036854775808 is 2^63, one more than such an integer holds. 1e3 is a whole number in
  // value, but JSON parsers read it as floating point. A lenient parser would take +id for the
  // customer just made and delete it. The NUL is sent as a JSON escape, once in a value and once
  // in a key.
  for (const Case& c : {
           Case{http::verb::post, "/api/Clients", "{\"name\":\"a\\u0000b\",\"clientCode\":1}"},
           Case{http::verb::post, "/api/Clients", "{\"name\":\"a\",\"x\\u0000\":1}"},
           Case{http::verb::post, "/api/Clients",
                "{\"name\":\"a\",\"clientCode\":1,\"managerId\":18446744073709551615}"},
           Case{http::verb::post, "/api/Clients", "{\"name\":\"a\",\"clientCode\":1,\"managerId\":-1}"},
           Case{http::verb::put, "/api/Clients/" + id, "{\"id\":18446744073709551615,\"name\":\"b\",\"clientCode\":1}"},
           Case{http::verb::put, "/api/Clients/" + id, "{\"id\":1e3,\"name\":\"b\",\"clientCode\":1}"},
           Case{http::verb::get, "/api/WorkingDies/18446744073709551615", ""},
           Case{http::verb::get, "/api/WorkingDies/9223372036854775808", ""},
           Case{http::verb::delete_, "/api/Clients/-1", ""},
           Case{http::verb::delete_, "/api/Clients/0", ""},
           Case{http::verb::delete_, "/api/Clients/+" + id, ""},
       }) {
    Reply reply = request(port(), c.method, c.target, c.body, headers);
    EXPECT_EQ(reply.result(), http::status::bad_request) << c.target << " " << c.body << ": " << reply.body();
  }
  Reply kept = request(port(), http::verb::get, "/api/Clients", "", headers);
  // Only the refused PUTs carry the name b. The quotes keep the search from matching the letter
  // inside other words.
  EXPECT_EQ(kept.body().find("\"b\""), std::string::npos) << "no refused change was stored";
  // 2^63 - 1 is the largest valid id, so it is looked up and not found. Together with the refused
  // 2^63 above it pins the limit from both sides.
  EXPECT_EQ(request(port(), http::verb::get, "/api/WorkingDies/9223372036854775807", "", headers).result(),
            http::status::not_found);
}

TEST_F(HostileRequestTest, StaticFilesAreRegularFilesWithSafetyHeadersAndRevalidation) {
  // A FIFO would block whoever opens it for reading.
  auto fifo = std::async(std::launch::async, [] { return request(port(), http::verb::get, "/korvant-web/pipe.js"); });
  // The request runs on its own thread so that the wait can be bounded and a blocked open shows up
  // as a failure.
  ASSERT_EQ(fifo.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(fifo.get().result(), http::status::not_found);

  Reply page = request(port(), http::verb::get, "/korvant-web/");
  ASSERT_EQ(page.result(), http::status::ok);
  std::string policy(page["Content-Security-Policy"]);
  for (const char* part : {"default-src 'self'", "script-src 'self'", "frame-ancestors 'none'"}) {
    EXPECT_NE(policy.find(part), std::string::npos) << part << " in " << policy;
  }
  EXPECT_EQ(policy.find("'unsafe-inline'; script"), std::string::npos);
  // A page, a built asset, an API reply and an unknown path: the headers must be present on
  // refusals as well as on files.
  for (const char* target : {"/korvant-web/", "/korvant-web/assets/index-Ab12Cd34.js", "/api/Login", "/nowhere"}) {
    Reply reply = request(port(), http::verb::get, target);
    EXPECT_EQ(reply["X-Content-Type-Options"], "nosniff") << target;
    EXPECT_NE(std::string(reply["Content-Security-Policy"]).find("frame-ancestors 'none'"), std::string::npos)
        << target;
  }

  std::string etag(page[http::field::etag]), modified(page[http::field::last_modified]);
  // The cases below send these values back, and an empty one would make them compare nothing.
  ASSERT_FALSE(etag.empty());
  ASSERT_FALSE(modified.empty());
  struct Case {
    const char* name;
    std::map<std::string, std::string> headers;
    http::status status;
  };
  // If-None-Match uses weak comparison, so a W/ prefix still matches, and it may hold a list. When
  // both headers are sent the tag wins: the date alone would give not_modified, yet the last case
  // expects ok.
  for (const Case& c : {
           Case{"same tag", {{"If-None-Match", etag}}, http::status::not_modified},
           Case{"weak tag in a list", {{"If-None-Match", "\"x\", W/" + etag}}, http::status::not_modified},
           Case{"other tag", {{"If-None-Match", "\"other\""}}, http::status::ok},
           Case{"same date", {{"If-Modified-Since", modified}}, http::status::not_modified},
           Case{"tag decides over date",
                {{"If-None-Match", "\"other\""}, {"If-Modified-Since", modified}},
                http::status::ok},
       }) {
    Reply reply = request(port(), http::verb::get, "/korvant-web/", "", c.headers);
    EXPECT_EQ(reply.result(), c.status) << c.name;
    if (c.status == http::status::not_modified) {
      // A 304 has no body by the HTTP standard; bytes sent after it would be taken for the start
      // of the next reply.
      EXPECT_TRUE(reply.body().empty()) << c.name;
    }
  }
  // A new build changes the tag.
  std::ofstream(dir_->path() / "client" / "index.html") << "<!doctype html><title>new</title>";
  // The server has been running since before the file changed, so its tag has to follow the file
  // and cannot be fixed at start. The new page stays in place for later tests of the suite.
  EXPECT_EQ(request(port(), http::verb::get, "/korvant-web/", "", {{"If-None-Match", etag}}).result(),
            http::status::ok);
}

TEST_F(HostileRequestTest, DatabaseFilesAreOwnerOnly) {
  // SQLite keeps the -wal and -shm files while a database in write-ahead mode is open, so this
  // check needs the running server. Recent changes can be in the log, which is why it must be as
  // private as the database.
  for (const char* name : {"korvant.db", "korvant.db-wal", "korvant.db-shm"}) {
    struct stat info {};
    ASSERT_EQ(::stat((dir_->path() / "data" / name).c_str(), &info), 0) << name;
    // The mask drops the file type bits and leaves the permissions; 0600 is reading and writing
    // for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600) << name;
  }
}

// A fresh server per test below: throttling and the connection cap keep state.
class FreshServerTest : public ::testing::Test {
 protected:
  // A separate step and not the constructor, so that each test can pass its own arguments. It must
  // run before signInFrom or any use of the port, because both dereference server_.
  void start(const std::vector<std::string>& args = {}) {
    fs::create_directories(dir_.path() / "client");
    std::ofstream(dir_.path() / "outside.txt") << "x";
    writeClientFixture(dir_.path() / "client", dir_.path() / "outside.txt");
    // Two users, so that a test can lock one name and show that the other still signs in.
    for (const char* name : {"Олена", "Петро"}) {
      ASSERT_EQ(runServerCommand({"add-user", name, "--role", "Менеджер", "--data", (dir_.path() / "data").string()},
                                 std::string(kPassword) + "\n")
                    .exitCode,
                0);
    }
    server_.emplace(dir_.path() / "data", dir_.path() / "client", args);
  }
  http::status signInFrom(const std::string& address, const std::string& name, const std::string& password,
                          std::string* body = nullptr) {
    RawExchange got = exchangeRaw(
        server_->port(),
        post("/api/Login", "Content-Type: application/json\r\nConnection: close\r\n", loginBody(name, password)),
        address);
    // No reply becomes unknown, a status no test expects, so a dropped connection fails a
    // comparison and does not dereference an empty reply. The body is then left as the caller set
    // it.
    if (!got.reply) return http::status::unknown;
    if (body) *body = got.reply->body();
    return got.reply->result();
  }

  // Members are destroyed in reverse order, so declaring the folder first makes it outlive the
  // server that uses it.
  TempDir dir_;
  std::optional<ServerProcess> server_;
};

TEST_F(FreshServerTest, FailedSignInsAreThrottledByNameAndByAddress) {
  start();
  // Five wrong passwords for one name, from one address: then that name is locked
  // for a while, known or not, and says so in words the login screen shows.
  for (const char* name : {"Олена", "Нікого"}) {
    // The fifth failure is still answered as a wrong password and starts the lock; the sixth
    // attempt meets it. Both names together bring this address to exactly ten failures, so the
    // second name gets its five only if the refused attempt in between is not counted.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(signInFrom("127.0.0.2", name, "wrong"), http::status::unauthorized) << name;
    std::string body;
    EXPECT_EQ(signInFrom("127.0.0.2", name, "wrong", &body), http::status::too_many_requests) << name;
    EXPECT_EQ(body, "Забагато невдалих спроб входу. Спробуйте пізніше.") << name;
    // The lock holds from any address, even with the right password: the
    // price of locking by name (the first lock lasts a second, so ask at once).
    EXPECT_EQ(signInFrom("127.0.0.3", name, kPassword), http::status::too_many_requests) << name;
  }
  // Another user from another address signs in as usual.
  EXPECT_EQ(signInFrom("127.0.0.3", "Петро", kPassword), http::status::ok);

  // Ten failures from one address across names lock the address.
  for (int i = 0; i < 10; ++i) {
    // A new name each time keeps every name at one failure, so only the count of the address
    // grows. The tenth attempt is still judged, and the lock shows from the next one.
    EXPECT_EQ(signInFrom("127.0.0.4", "гість" + std::to_string(i), "wrong"), http::status::unauthorized) << i;
  }
  EXPECT_EQ(signInFrom("127.0.0.4", "Петро", kPassword), http::status::too_many_requests);
  // The same user and password pass from another address, which proves that the refusal just
  // before was due to the address.
  EXPECT_EQ(signInFrom("127.0.0.5", "Петро", kPassword), http::status::ok);
}

TEST_F(FreshServerTest, AFloodFromOneAddressDoesNotQueueOthersSignIns) {
  start();
  std::vector<std::future<http::status>> flood;
  for (int i = 0; i < 60; ++i) {
    // The attempts run on separate threads so that they overlap, and the stored futures keep the
    // results for the count below.
    flood.push_back(std::async(std::launch::async, [this] { return signInFrom("127.0.0.6", "Олена", "wrong"); }));
  }
  // Waiting is bounded here only to catch a hang; the benchmark measures speed.
  auto correct = std::async(std::launch::async, [this] { return signInFrom("127.0.0.7", "Петро", kPassword); });
  ASSERT_EQ(correct.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(correct.get(), http::status::ok);
  int refused = 0;
  // The comparison adds 0 or 1. An attempt without a reply is unknown and does not count as
  // refused, so dropping connections would not satisfy the test.
  for (auto& attempt : flood) refused += attempt.get() == http::status::too_many_requests;
  // Of 60 attempts, five failures are free, which leaves 55. The bound of 50 gives room for a few
  // more that are admitted once the first short lock has run out.
  EXPECT_GE(refused, 50) << "past the free failures, the flood is refused without hashing";
}

TEST_F(FreshServerTest, ConnectionsPastTheCapAreClosedAtOnce) {
  start({"--max-connections", "3"});
  net::io_context io;
  // Declared after the io_context, so the sockets are destroyed before it. It is never run, since
  // connect here is synchronous.
  std::vector<std::unique_ptr<net::ip::tcp::socket>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<net::ip::tcp::socket>(io));
    // Nothing is sent on these connections: an idle one takes a place under the cap just as a busy
    // one does.
    held.back()->connect({net::ip::make_address("127.0.0.1"), server_->port()});
  }
  RawExchange over = exchangeRaw(server_->port(), "GET /korvant-web/ HTTP/1.1\r\nHost: x\r\n\r\n");
  // The fourth client gets no HTTP reply at all, just a closed connection, even though it sent a
  // valid request.
  EXPECT_FALSE(over.reply);
  EXPECT_TRUE(over.closed);
  // Destroying the socket closes it and frees one of the three places.
  held.pop_back();
  // The freed place is taken again once the server has seen the close.
  http::status status = http::status::unknown;
  // The server notices the close at a moment of its own, so one try could come too early. The
  // pauses add up to one second at most, 50 times 20 ms, and the loop ends at the first ok.
  for (int tries = 0; tries < 50 && status != http::status::ok; ++tries) {
    RawExchange again =
        exchangeRaw(server_->port(), "GET /korvant-web/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    if (again.reply)
      status = again.reply->result();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(status, http::status::ok);
}

}  // namespace
}  // namespace korvant::testing
