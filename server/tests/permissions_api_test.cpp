// Who may do what, over real HTTP against a real korvant-server with the
// permissions file the build ships: one request per group of actions for a
// user of each role, an unknown role and a role in other letter case among
// them; the permissions file's faults; what `korvant-server permissions`
// prints.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "access/permissions.h"
#include "test_support.h"
#include "text/case_fold.h"

namespace korvant::testing {
namespace {

constexpr const char* kPassword = "пароль для тестів";
constexpr const char* kWmsCode = "24680";

// A user per role; the role as add-user gave it.
const std::vector<std::pair<std::string, std::string>> kUsers = {
    {"admin", "Адміністратор"},   {"manager", "менеджер"},  // letter case is ignored
    {"technologist", "Технолог"}, {"director", "ФІНАНСОВИЙ ДИРЕКТОР"},
    {"storekeeper", "Комірник"},  {"supply", "Менеджер з постачання"},
    {"stranger", "Хтось"},  // a role that the table does not name
};

class PermissionsApiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new SignedInServer(kUsers, kPassword, {"--wms-code", kWmsCode}); }
  static void TearDownTestSuite() { delete server_; }

  static Reply call(const std::string& user, http::verb method, const std::string& target,
                    const std::string& body = "") {
    std::map<std::string, std::string> headers{{"Cookie", server_->cookie(user)}, {"X-WMS-Auth", kWmsCode}};
    if (!body.empty()) headers.insert(kJsonHeaders.begin(), kJsonHeaders.end());
    return request(server_->port(), method, target, body, headers);
  }

  static SignedInServer* server_;
};
SignedInServer* PermissionsApiTest::server_ = nullptr;

// "Затверджено" and "Замовлено", URL-encoded.
const std::string kApproved = "%D0%97%D0%B0%D1%82%D0%B2%D0%B5%D1%80%D0%B4%D0%B6%D0%B5%D0%BD%D0%BE";
const std::string kOrdered = "%D0%97%D0%B0%D0%BC%D0%BE%D0%B2%D0%BB%D0%B5%D0%BD%D0%BE";

TEST_F(PermissionsApiTest, EachGroupOfActionsIsForItsRolesAndTheRestAreRefusedWith409) {
  // Every probe names a record that does not exist: a user whom the table
  // lets through reaches the handler, which answers 404; anyone else gets
  // 409 with the group's name, and nothing changes either way.
  struct Probe {
    http::verb method;
    std::string target;
    std::string group;  // as the refusal names it
    std::set<std::string> allowed;
    std::string body = {};
  };
  const std::vector<Probe> probes = {
      {http::verb::delete_,
       "/api/ColdCalculations/999999",
       "запуск замовлень, чернетки, повторні замовлення, шаблони та клієнти",
       {"admin", "manager"}},
      {http::verb::delete_,
       "/api/Clients/999999",
       "запуск замовлень, чернетки, повторні замовлення, шаблони та клієнти",
       {"admin", "manager"}},
      {http::verb::put,
       "/api/CalculatedOrders/999999/status?status=" + kApproved,
       "зміна статусу, план друку та видалення замовлень",
       {"admin", "manager", "technologist"}},
      {http::verb::put,
       "/api/CalculatedOrders/999999/approve?role=tech",
       "технічне затвердження замовлення",
       {"admin", "technologist"}},
      {http::verb::put,
       "/api/CalculatedOrders/999999/approve?role=fin",
       "фінансове затвердження замовлення",
       {"admin", "director"}},
      {http::verb::delete_,
       "/api/Stock/history/999999",
       "складські операції, резерви, стелажі та рулони",
       {"admin", "storekeeper"}},
      {http::verb::delete_,
       "/api/Wms/racks/999999",
       "складські операції, резерви, стелажі та рулони",
       {"admin", "storekeeper"}},
      {http::verb::put,
       "/api/Wms/rolls/R-999999999/location",
       "складські операції, резерви, стелажі та рулони",
       {"admin", "storekeeper"},
       R"({"RackId": null})"},
      {http::verb::put,
       "/api/Procurement/999999/status?status=" + kOrdered,
       "заявки на закупівлю",
       {"admin", "storekeeper", "supply"}},
      {http::verb::delete_, "/api/Materials/999999", "зміна довідників", {"admin", "technologist"}},
  };
  for (const Probe& probe : probes) {
    for (const auto& [user, role] : kUsers) {
      Reply reply = call(user, probe.method, probe.target, probe.body);
      if (probe.allowed.contains(user)) {
        EXPECT_EQ(reply.result(), http::status::not_found) << role << " " << probe.target << ": " << reply.body();
      } else {
        EXPECT_EQ(reply.result(), http::status::conflict) << role << " " << probe.target;
        EXPECT_EQ(reply.body(), "Недостатньо прав: " + probe.group) << role << " " << probe.target;
      }
    }
  }
}

TEST_F(PermissionsApiTest, EverySignedInUserReadsAndSignsOutWhateverTheRole) {
  for (const auto& [user, role] : kUsers) {
    for (const char* list : {"/api/Materials", "/api/CalculatedOrders", "/api/Procurement", "/api/Wms/racks",
                             "/api/Wms/rolls/R-000001/moves"}) {
      EXPECT_EQ(call(user, http::verb::get, list).result(), http::status::ok) << role << " " << list;
    }
    // An approval the request cannot name is 400 for everyone, before any role is asked.
    EXPECT_EQ(call(user, http::verb::put, "/api/CalculatedOrders/1/approve?role=boss").result(),
              http::status::bad_request)
        << role;
  }
  // Signing out last, since it ends the sessions the other tests use.
  for (const auto& [user, role] : kUsers) {
    EXPECT_EQ(call(user, http::verb::delete_, "/api/Login").result(), http::status::no_content) << role;
    EXPECT_EQ(call(user, http::verb::get, "/api/Login").result(), http::status::unauthorized) << role;
  }
}

TEST(PermissionsFileTest, AFaultIsRefusedNamingItsLine) {
  const std::string complete =
      "all: Адміністратор\nsales: Менеджер\norder-workflow:\ntech-approval: Технолог\nfin-approval: Фінансовий "
      "директор\nwarehouse: Комірник\npurchase-requests: Комірник\nreference: Технолог\n";
  struct Case {
    std::string text;
    std::string fault;
  };
  const Case cases[] = {
      {"# roles\n\nall Адміністратор\n", "line 3: expected GROUP: ROLE"},
      {"all: Адміністратор\nsale: Менеджер\n", "line 2: unknown group 'sale'"},
      {complete + "sales: Технолог\n", "line 9: group 'sales' is given twice"},
      {"all: Адміністратор, , Технолог\n", "line 1: an empty role between commas"},
      {"all: Адміністратор,\n", "line 1: an empty role after the last comma"},
      {"all: Адміністратор\n", "the group 'sales' is missing"},
  };
  for (const Case& c : cases) {
    try {
      access::Permissions::parse(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const access::PermissionsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }

  // Blanks, comments, a Windows byte-order mark and line ends are no fault.
  auto table = access::Permissions::parse("\xEF\xBB\xBF# who\r\n" + complete + "  # end\r\n");
  EXPECT_TRUE(table.allows("ТЕХНОЛОГ", access::Action::Reference));
  EXPECT_FALSE(table.allows("Технолог", access::Action::Sales));
  EXPECT_TRUE(table.allows("адміністратор", access::Action::OrderWorkflow)) << "a group with no roles is all's";
  EXPECT_FALSE(table.allows("Менеджер", access::Action::OrderWorkflow));
  EXPECT_TRUE(table.allows("Хтось", access::Action::Read));
  // Roles fold as the approvals always have: the Ukrainian capitals outside А..Я too.
  EXPECT_EQ(text::foldCase("ЄІЇҐ Ab"), "єіїґ ab");
}

TEST(PermissionsFileTest, TheServerPrintsItsTableAndWillNotStartOnAFault) {
  TempDir dir;
  ProcessResult printed = runServerCommand({"permissions"});
  ASSERT_EQ(printed.exitCode, 0) << printed.err;
  EXPECT_NE(printed.out.find("\npurchase-requests: Менеджер з постачання, Комірник\n"), std::string::npos)
      << printed.out;
  // What it prints is a permissions file, read back to the same table.
  std::ofstream(dir.path() / "copy") << printed.out;
  ProcessResult again = runServerCommand({"permissions", "--permissions", (dir.path() / "copy").string()});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, printed.out);

  std::ofstream(dir.path() / "broken") << "all: Адміністратор\nsales Менеджер\n";
  ProcessResult refused =
      runServerCommand({"--listen", "127.0.0.1:0", "--data", (dir.path() / "data").string(), "--client",
                        dir.path().string(), "--permissions", (dir.path() / "broken").string()});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("broken, line 2: expected GROUP: ROLE"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "data")) << "refused before anything was made";
}

}  // namespace
}  // namespace korvant::testing
