#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "http/body_fields.h"
#include "http/list_body.h"
#include "http/row_texts.h"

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

struct Line {
  std::int64_t id = 0;
  std::string name;
  double quantity = 0;
  std::optional<std::string> note;
  bool operator==(const Line&) const = default;
};

TEST(RowTextsTest, ReusesTheTextOfAnEqualRowOnlyAndGivesWhatDumpingTheWholeArrayGives) {
  int made = 0;
  auto wire = [&](const Line& line) {
    ++made;
    return Json{{"Id", line.id}, {"Name", line.name}, {"Quantity", line.quantity}, {"Note", orNull(line.note)}};
  };
  auto whole = [](const std::vector<Line>& lines) {
    Json all = Json::array();
    for (const Line& l : lines)
      all.push_back({{"Id", l.id}, {"Name", l.name}, {"Quantity", l.quantity}, {"Note", orNull(l.note)}});
    return all.dump(-1, ' ', false, Json::error_handler_t::replace);
  };
  RowTexts<Line> texts;
  EXPECT_EQ(texts.array({}, wire), "[]");

  // Quotes, control characters, Cyrillic and a broken UTF-8 byte come out as a whole dump gives them.
  std::vector<Line> lines{
      {3, "Папір \"ЕКО\"\n", 1.5, std::nullopt}, {2, "bad \xff byte", 0, "тест"}, {1, "", -0.25, ""}};
  EXPECT_EQ(texts.array(lines, wire), whole(lines));
  EXPECT_EQ(made, 3);

  // One row changed, one gone, one new: only the changed and the new are made again.
  lines[0].quantity = 2;
  lines.erase(lines.begin() + 1);
  lines.push_back({4, "новий", 7, std::nullopt});
  made = 0;
  EXPECT_EQ(texts.array(lines, wire), whole(lines));
  EXPECT_EQ(made, 2);

  // The gone row's text is not kept: it comes back as it is now.
  lines.push_back({2, "повернувся", 1, std::nullopt});
  made = 0;
  EXPECT_EQ(texts.array(lines, wire), whole(lines));
  EXPECT_EQ(made, 1);

  // Rows that repeat an id (which a list keyed by it never has) are each served as they are.
  std::vector<Line> twice{{5, "a", 1, std::nullopt}, {5, "b", 2, std::nullopt}};
  EXPECT_EQ(texts.array(twice, wire), whole(twice));
}

}  // namespace
}  // namespace korvant::http
