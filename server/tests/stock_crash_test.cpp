// Stock bookings survive the server being killed mid-burst: the real
// korvant-server takes receipts and write-offs from several clients at once,
// is killed with SIGKILL, and is started again on the same database. Every
// booking it acknowledged must be in the history, and every material's
// stored figures must still be the replay of its history.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "stock/booking.h"
#include "test_support.h"

namespace korvant::testing {
namespace {

using Json = nlohmann::ordered_json;

// Drives a running server with six client threads, kills it while they are still sending, and
// compares what it answered with what a second server process reads from the same data directory.
// The clients record each booking answered with ok in one map keyed by history id. After the
// restart that map is looked up in the history, and the history is replayed per material and
// compared with the materials list. The clients must be joined before the map is read and before
// the first server's scope ends.
struct Acknowledged {
  std::string type;
  std::int64_t materialId;
  double quantity;
};

Json getJson(unsigned short port, const std::string& cookie, const std::string& path) {
  Reply reply = request(port, http::verb::get, path, "", {{"Cookie", cookie}});
  EXPECT_EQ(reply.result(), http::status::ok) << path << ": " << reply.body();
  return Json::parse(reply.body());
}

// A null quantity or price counts as 0, so a material without figures can be compared like the
// others.
double figure(const Json& value) { return value.is_number() ? value.get<double>() : 0; }

TEST(StockCrashTest, AcknowledgedBookingsSurviveAKillAndBalancesStayReplays) {
  // Declared before both server processes, so the directory outlives them.
  TempDir dir;
  std::filesystem::path data = dir.path() / "data", client = dir.path() / "client";
  std::filesystem::create_directories(client);
  const std::string password = "пароль для тестів";
  ASSERT_EQ(runServerCommand({"add-user", "Комірник", "--role", "Комірник", "--data", data.string()}, password + "\n")
                .exitCode,
            0);

  std::vector<std::int64_t> materials;
  // Keyed by history id and kept outside the block, so it survives the first server.
  std::map<std::int64_t, Acknowledged> acknowledged;
  {
    ServerProcess server(data, client);
    std::string cookie = signIn(server.port(), "Комірник", password);
    for (const Json& m : getJson(server.port(), cookie, "/api/Materials")) {
      // Only materials with stock are taken, so the write-offs have something to draw on.
      if (figure(m["quantity"]) > 0 && materials.size() < 4) materials.push_back(m["id"].get<std::int64_t>());
    }
    ASSERT_EQ(materials.size(), 4u);

    constexpr int kClients = 6;
    std::mutex mutex;
    std::atomic<int> count{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&, c] {
        // Bounded: the server is killed long before, and then every call fails.
        for (int k = 0; k < 2000; ++k) {
          // Two receipts, then a write-off: k = 0 and 1 receive, k = 2 writes off.
          bool receipt = k % 3 != 2;
          // Clients start on different materials and walk round all four; clients 0 and 4 ask for
          // the same one at equal k, which makes bookings compete for a balance.
          std::int64_t materialId = materials[static_cast<std::size_t>(c + k) % materials.size()];
          // Receipts bring 1 to 5, for example c = 5, k = 4 gives 1 + 9 % 5 = 5, against
          // write-offs of 1, so stock tends to grow.
          double quantity = receipt ? 1 + (c + k) % 5 : 1;
          Json op = {{"MaterialId", materialId},
                     {"SupplierId", nullptr},
                     {"OperationType", receipt ? "IN" : "OUT"},
                     {"Quantity", quantity},
                     {"Price", receipt ? 10 + (c * 7 + k) % 13 : 0},
                     {"Width", 0},
                     {"Comment", "crash"},
                     {"Manager", "Комірник"},
                     {"InvoiceNumber", nullptr},
                     {"InvoiceDate", nullptr}};
          try {
            Reply reply = request(server.port(), http::verb::post, "/api/Stock/operation", op.dump(),
                                  {{"Cookie", cookie}, {"Content-Type", "application/json"}});
            // A refused booking is not recorded, since nothing was promised for it.
            if (reply.result() != http::status::ok) continue;
            Json result = Json::parse(reply.body());
            std::lock_guard lock(mutex);
            // The material comes from the answer, not the request, because the server decides
            // where a booking lands.
            acknowledged[result["HistoryId"].get<std::int64_t>()] = {
                receipt ? "IN" : "OUT", result["TargetMaterialId"].get<std::int64_t>(), quantity};
            // Raised after the map entry is written, so the main thread can poll it without the
            // mutex.
            ++count;
          } catch (const std::exception&) {
            return;  // the server is gone
          }
        }
      });
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Running out of time isn't reported here; the size check after the block catches it.
    while (count < 120 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Killed before the join, while clients may have requests under way. The failed calls throw
    // and end the threads, which would otherwise work through all 2000 rounds.
    server.crash();
    for (std::thread& t : clients) t.join();
  }
  ASSERT_GE(acknowledged.size(), 120u);

  ServerProcess restarted(data, client);
  std::string cookie = signIn(restarted.port(), "Комірник", password);
  std::map<std::int64_t, Json> history;
  for (const Json& e : getJson(restarted.port(), cookie, "/api/Stock/history"))
    history[e["Id"].get<std::int64_t>()] = e;
  // Checked in one direction only: the history may hold more, such as a booking stored just before
  // the kill whose answer never arrived.
  for (const auto& [id, ack] : acknowledged) {
    auto found = history.find(id);
    ASSERT_NE(found, history.end()) << "acknowledged booking " << id << " lost";
    EXPECT_EQ(found->second["OperationType"], ack.type);
    EXPECT_EQ(found->second["MaterialId"], ack.materialId);
    // The quantities are small whole numbers, so they compare exactly.
    EXPECT_EQ(figure(found->second["Quantity"]), ack.quantity);
  }

  // The opening balance first, then in booking order, as the server replays.
  std::map<std::int64_t, std::vector<Json>> byMaterial;
  // The map is walked by ascending id, which gives each material its entries in booking order
  // although the route serves them newest first.
  for (const auto& [id, e] : history) byMaterial[e["MaterialId"].get<std::int64_t>()].push_back(e);
  int checked = 0;
  for (const Json& m : getJson(restarted.port(), cookie, "/api/Materials")) {
    auto entries = byMaterial.find(m["id"].get<std::int64_t>());
    if (entries == byMaterial.end()) continue;
    // Stable, so the entries after the opening keep their id order.
    std::stable_partition(entries->second.begin(), entries->second.end(),
                          [](const Json& e) { return e["OperationType"] == "OPENING"; });
    std::vector<std::string> types;
    std::vector<stock::Movement> movements;
    // The type strings are copied out first and outlive movements, so replay can read them whether
    // a Movement copies its type or refers to it.
    for (const Json& e : entries->second) types.push_back(e["OperationType"].get<std::string>());
    for (std::size_t i = 0; i < types.size(); ++i) {
      movements.push_back({types[i], figure(entries->second[i]["Quantity"]), figure(entries->second[i]["Price"])});
    }
    auto replayed = stock::replay(movements);
    ASSERT_TRUE(replayed) << m["name"];
    EXPECT_NEAR(figure(m["quantity"]), replayed->quantity, 1e-9) << m["name"];
    EXPECT_NEAR(figure(m["averagePrice"]), replayed->averagePrice, 1e-9) << m["name"];
    ++checked;
  }
  // Materials without history are skipped above, so this makes sure the loop compared at least as
  // many as were booked on.
  EXPECT_GE(checked, 4);
}

}  // namespace
}  // namespace korvant::testing
