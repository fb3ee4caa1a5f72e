#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "http/list_body.h"

namespace korvant::http {
namespace {

using namespace std::chrono_literals;

TEST(ListCacheTest, OneRebuildServesEveryoneAskingMeanwhileAndAFailedOneIsTriedAgain) {
  ListCache cache;
  std::atomic<std::int64_t> revision = 1;
  std::atomic<int> loads = 0;
  std::atomic<bool> failing = false;
  auto current = [&] { return revision.load(); };
  auto load = [&] {
    ++loads;
    std::this_thread::sleep_for(50ms);  // a large list
    if (failing) throw std::runtime_error("database gone");
    return std::pair(revision.load(), "[" + std::to_string(revision.load()) + "]");
  };

  std::vector<std::shared_ptr<const ListBody>> got(6);
  std::vector<std::thread> readers;
  for (auto& body : got) readers.emplace_back([&] { body = cache.get(current, load); });
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(loads, 1);
  for (const auto& body : got) EXPECT_EQ(body->json(), "[1]");

  EXPECT_EQ(cache.get(current, load)->json(), "[1]") << "unchanged: served from the cache";
  EXPECT_EQ(loads, 1);

  revision = 2;
  failing = true;
  EXPECT_THROW(cache.get(current, load), std::runtime_error);
  failing = false;
  EXPECT_EQ(cache.get(current, load)->json(), "[2]");
  EXPECT_EQ(loads, 3);
}

}  // namespace
}  // namespace korvant::http
