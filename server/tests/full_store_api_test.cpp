// A store that cannot be written, over real HTTP against a real
// korvant-server: its file-size limit is lowered to nothing while it runs,
// so every write to its files fails as on a full disk, and raised again.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "test_support.h"

namespace korvant::testing {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kPassword = "пароль для тестів";

// Sets the server's soft limit on the size of the files it writes; the hard
// limit stays, so any user may raise it back.
void limitFileSize(pid_t pid, rlim_t bytes) {
  rlimit limit{};
  ASSERT_EQ(::prlimit(pid, RLIMIT_FSIZE, nullptr, &limit), 0);
  limit.rlim_cur = bytes;
  ASSERT_EQ(::prlimit(pid, RLIMIT_FSIZE, &limit, nullptr), 0);
}

TEST(FullStoreApiTest, WritesAndSignInsGet503ReadsGoOnAndWritesComeBackWithoutARestart) {
  SignedInServer server({{"admin", "Адміністратор"}}, kPassword);
  auto employee = [&](const std::string& name) {
    return server.call(http::verb::post, "/api/Employees", Json{{"name", name}, {"hourlyRate", 100}}.dump());
  };
  auto employees = [&] {
    Reply reply = server.call(http::verb::get, "/api/Employees");
    EXPECT_EQ(reply.result(), http::status::ok) << reply.body();
    std::set<std::string> names;
    for (const Json& e : Json::parse(reply.body())) names.insert(e["name"].get<std::string>());
    return names;
  };
  auto signIn = [&] {
    return request(server.port(), http::verb::post, "/api/Login", loginBody("admin", kPassword), kJsonHeaders);
  };
  ASSERT_EQ(employee("Перший").result(), http::status::created);

  limitFileSize(server.pid(), 0);
  for (const Reply& refused : {employee("Другий"), signIn()}) {
    EXPECT_EQ(refused.result(), http::status::service_unavailable) << refused.body();
    EXPECT_EQ(refused.body(), "Сховище даних недоступне для запису");
  }
  EXPECT_TRUE(employees().contains("Перший")) << "reads go on";
  EXPECT_FALSE(employees().contains("Другий"));
  EXPECT_EQ(server.call(http::verb::get, "/api/Login").result(), http::status::ok);

  limitFileSize(server.pid(), RLIM_INFINITY);
  EXPECT_EQ(employee("Третій").result(), http::status::created);
  EXPECT_EQ(signIn().result(), http::status::ok);
  std::set<std::string> names = employees();
  EXPECT_TRUE(names.contains("Третій"));
  EXPECT_FALSE(names.contains("Другий")) << "the refused write left nothing";
}

}  // namespace
}  // namespace korvant::testing
