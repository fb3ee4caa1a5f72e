// The demo plant a fresh database starts with, checked over HTTP.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "test_support.h"

namespace korvant::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const char* const kResources[] = {"Materials",       "Aniloxes", "WorkingDies", "CalculatedDies",
                                  "MachineProfiles", "Clients",  "Employees",   "Raports"};

Json getJson(unsigned short port, const std::string& cookie, const std::string& path) {
  Reply reply = request(port, http::verb::get, path, "", {{"Cookie", cookie}});
  EXPECT_EQ(reply.result(), http::status::ok) << path << ": " << reply.body();
  return Json::parse(reply.body());
}

// Sizes in whole thousandths of a millimetre: the demo sizes have at most three
// decimals, so the layout rule is checked in integers, free of binary fractions.
long long thousandths(const Json& mm) { return std::llround(mm.get<double>() * 1000); }

// The die layout rule: the repeat divided into the labels around leaves a gap
// of 2..15 mm, kept to hundredths, and the web is the lanes with the gaps
// between them plus 15 mm, to the nearest 5 mm; halves go up in both.
void expectLaidOutByTheRule(const Json& die, const std::map<int, long long>& repeatByZ) {
  std::string name = die["name"];
  ASSERT_TRUE(repeatByZ.contains(die["z"].get<int>())) << name;
  long long around = die["labelsAround"].get<long long>(), lanes = die["labelsAcross"].get<long long>();
  long long slack = repeatByZ.at(die["z"].get<int>()) - around * thousandths(die["lengthRepeat"]);  // around × gap
  EXPECT_GE(slack, 2000 * around) << name;
  EXPECT_LE(slack, 15000 * around) << name;
  EXPECT_EQ(std::llround(die["gapRepeat"].get<double>() * 100), (2 * slack + 10 * around) / (20 * around)) << name;
  long long side = thousandths(die["gapFormat"]);
  long long block = (thousandths(die["heightFormat"]) + side) * lanes - side + 15000;
  EXPECT_EQ(die["webWidth"].get<double>(), static_cast<double>((2 * block + 5000) / 10000 * 5)) << name;
}

std::map<std::string, Json> snapshot(unsigned short port, const std::string& cookie) {
  std::map<std::string, Json> lists;
  for (const char* r : kResources) lists[r] = getJson(port, cookie, std::string("/api/") + r);
  return lists;
}

TEST(ReferenceSeedTest, FirstStartHasABelievablePlantThatARestartDoesNotDuplicate) {
  TempDir dir;
  fs::create_directories(dir.path() / "client");
  auto added = runServerCommand({"add-user", "demo", "--role", "Директор", "--data", (dir.path() / "data").string()},
                                "демо-пароль\n");
  ASSERT_EQ(added.exitCode, 0) << added.err;

  std::map<std::string, Json> first;
  {
    ServerProcess server(dir.path() / "data", dir.path() / "client");
    std::string cookie = signIn(server.port(), "demo", "демо-пароль");
    first = snapshot(server.port(), cookie);

    // Every preset category is stocked; narrow rolls are named after their base.
    std::set<std::string> categories;
    int variants = 0, withStock = 0;
    for (const Json& m : first["Materials"]) {
      categories.insert(m["category"].get<std::string>());
      std::string name = m["name"];
      if (auto slash = name.find(" / "); slash != std::string::npos) {
        ++variants;
        char width[16];
        std::snprintf(width, sizeof width, "%.3f", m["width"].get<double>());
        EXPECT_EQ(name.substr(slash + 3), width) << name;
      }
      if (!m["quantity"].is_null() && !m["averagePrice"].is_null() && !m["supplierId"].is_null()) ++withStock;
      if (m["category"] == "BOPP" || m["category"] == "BOPET") {
        EXPECT_GT(m["thickness"].get<double>(), 0.005) << name;  // kg per m²
        EXPECT_LT(m["thickness"].get<double>(), 0.05) << name;
      }
    }
    EXPECT_EQ(categories,
              (std::set<std::string>{"Фарба", "Самоклейка", "Клей", "BOPET", "BOPP", "Фольга для тиснення"}));
    EXPECT_GE(variants, 5);
    EXPECT_GT(withStock * 2, static_cast<int>(first["Materials"].size()));

    ASSERT_EQ(first["MachineProfiles"].size(), 1u);
    for (auto& [field, value] : first["MachineProfiles"][0].items()) EXPECT_FALSE(value.is_null()) << field;

    std::set<std::string> positions;
    for (const Json& e : first["Employees"]) positions.insert(e["position"].get<std::string>());
    EXPECT_EQ(positions, (std::set<std::string>{"Друкар", "Помічник друкаря", "Менеджер", "Директор", "Технолог",
                                                "Комірник", "Різчик"}));
    int managed = 0;
    for (const Json& c : first["Clients"]) managed += c.contains("managerName");
    EXPECT_GE(managed, 5);

    // Two dozen working dies, some with a drawing in each stored form.
    ASSERT_EQ(first["WorkingDies"].size(), 24u);
    std::set<std::string> forms;
    for (const Json& d : first["WorkingDies"]) {
      if (d["imageBase64"].is_null()) continue;
      ASSERT_EQ(d["imageBase64"], "HAS_IMAGE");
      Json whole = getJson(server.port(), cookie, "/api/WorkingDies/" + std::to_string(d["id"].get<int>()));
      forms.insert(whole["imageBase64"].get<std::string>().substr(0, 16));
    }
    EXPECT_TRUE(forms.contains("data:application"));
    EXPECT_TRUE(forms.contains("data:image/png;b"));
    EXPECT_TRUE(forms.contains("JVBERi0xLjQKMSAw"));  // bare PDF
    EXPECT_TRUE(forms.contains("iVBORw0KGgoAAAAN"));  // bare PNG
    EXPECT_GE(first["CalculatedDies"].size(), 3u);
    std::map<int, long long> repeatByZ;
    for (const Json& r : first["Raports"]) repeatByZ[r["z"].get<int>()] = thousandths(r["repeatLength"]);
    for (const char* kind : {"WorkingDies", "CalculatedDies"}) {
      for (const Json& d : first[kind]) expectLaidOutByTheRule(d, repeatByZ);
    }
    EXPECT_GE(first["Aniloxes"].size(), 5u);
    EXPECT_EQ(first["Raports"].size(), 81u);
  }

  ServerProcess again(dir.path() / "data", dir.path() / "client");
  EXPECT_EQ(snapshot(again.port(), signIn(again.port(), "demo", "демо-пароль")), first);
}

}  // namespace
}  // namespace korvant::testing
