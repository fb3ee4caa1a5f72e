/*
 * Checks the pieces that serve large lists against plain references: one cached body shared by
 * many readers, gzip output put together from reusable pieces, and JSON arrays put together from
 * kept row texts. Each reference is the slow way, compressing, summing or dumping the whole text,
 * and the fast way must give the same bytes. Counters such as `loads` and `made` show that work
 * was really saved, which equal output alone would not. Most tests keep one object through several
 * changing inputs, so the order of their steps matters: each step starts from what the one before
 * it left cached.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "http/body_fields.h"
#include "http/gzip_pieces.h"
#include "http/list_body.h"
#include "http/row_texts.h"
#include "test_support.h"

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
    // Counted before the sleep and the throw, so a load that fails is counted too.
    ++loads;
    // The sleep keeps the first rebuild running while the other readers arrive; without it they
    // could come one after another and would not test the waiting.
    std::this_thread::sleep_for(50ms);  // a large list
    if (failing) throw std::runtime_error("database gone");
    return std::pair(revision.load(), "[" + std::to_string(revision.load()) + "]");
  };

  std::vector<std::shared_ptr<const ListBody>> got(6);
  std::vector<std::thread> readers;
  // `got` has its full size before any thread starts, so the elements never move, and each thread
  // writes to its own one. No lock is needed as long as nothing reads `got` before the joins
  // below.
  for (auto& body : got) readers.emplace_back([&] { body = cache.get(current, load); });
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(loads, 1);
  for (const auto& body : got) EXPECT_EQ(body->json(), "[1]");

  EXPECT_EQ(cache.get(current, load)->json(), "[1]") << "unchanged: served from the cache";
  EXPECT_EQ(loads, 1);

  revision = 2;
  // The new revision makes the cached body stale, so the next call has to load, and that load
  // throws. The error must reach the caller instead of the old "[1]".
  failing = true;
  EXPECT_THROW(cache.get(current, load), std::runtime_error);
  failing = false;
  EXPECT_EQ(cache.get(current, load)->json(), "[2]");
  // One load shared by the six readers, one that failed and one that worked after it: 1 + 1 + 1.
  EXPECT_EQ(loads, 3);
}

struct Line {
  std::int64_t id = 0;
  std::string name;
  double quantity = 0;
  std::optional<std::string> note;
  // Compares all four fields, so a missing note and an empty one make two different rows.
  bool operator==(const Line&) const = default;
};

// A list's text: `count` rows of a few hundred bytes, ids from `first`.
std::vector<std::string> listRows(int first, int count) {
  std::vector<std::string> rows;
  // A row depends on its id alone: listRows(3001, 1)[0] is the same text as element 3000 of
  // listRows(1, 6000). Note lengths run from 0 to 299, so the rows differ in size.
  for (int id = first; id < first + count; ++id)
    rows.push_back(R"({"Id":)" + std::to_string(id) + R"(,"Name":"Замовлення №)" + std::to_string(id * 7919 % 10007) +
                   R"(","Needs":[{"Material":)" + std::to_string(id % 97) + R"(},{"Material":)" +
                   std::to_string(id % 89) + R"(}],"Note":")" + std::string(id % 300, 'x') + R"("})");
  return rows;
}

std::string arrayText(const std::vector<std::string>& rows) {
  std::string text = "[";
  // The text is one character long until the first row is in, so no comma goes before that row.
  // This relies on rows not being empty.
  for (const auto& row : rows) text += (text.size() > 1 ? "," : "") + row;
  return text + "]";
}

// Each end is exclusive and is the start of the next piece: ends 5 and 9 give characters 0-4 and
// 5-8. Being a set, the result holds a repeated piece once.
std::set<std::string> pieceTexts(const std::string& text) {
  std::set<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t end : pieceEnds(text)) {
    pieces.insert(text.substr(start, end - start));
    start = end;
  }
  return pieces;
}

// CRC-32 and Adler-32 of the whole text in one pass each, as the pieces must give them.
GzipPieces::Checksums wholeSums(const std::string& text) {
  // zlib starts CRC-32 from 0 and Adler-32 from 1. Lengths are narrowed to uInt, which is ample
  // for the texts used here.
  const auto* bytes = reinterpret_cast<const Bytef*>(text.data());
  return {static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(text.size()))),
          static_cast<std::uint32_t>(adler32(1, bytes, static_cast<uInt>(text.size())))};
}

TEST(GzipPiecesTest, EveryTextComesBackWholeAndAChangedRowIsCompressedAgainWithItsNeighboursOnly) {
  GzipPieces pieces;
  // The sums come first, as a request's tag does, or after the gzip form of the same text.
  bool sumsFirst = true;
  // `sumsFirst` flips on every call. With one call before the loop and two in each round, a
  // changed text is always compressed before its sums are asked, while `before` always has its
  // sums taken first.
  auto gzipOf = [&](const std::string& text) {
    auto shared = std::make_shared<std::string>(text);
    if (sumsFirst) EXPECT_EQ(pieces.checksums(shared), wholeSums(text));
    std::string plain = testing::gunzip(pieces.gzip(shared));
    if (!sumsFirst) EXPECT_EQ(pieces.checksums(shared), wholeSums(text));
    sumsFirst = !sumsFirst;
    return plain;
  };
  std::vector<std::string> rows = listRows(1, 6000);
  const std::string before = arrayText(rows);
  ASSERT_EQ(gzipOf(before), before);
  const std::set<std::string> beforePieces = pieceTexts(before);
  // The limit of two fresh pieces below says something only if the text is cut into many, hence
  // more than ten.
  EXPECT_GT(beforePieces.size(), 10u);
  for (const auto& piece : beforePieces) EXPECT_LE(piece.size(), 256u * 1024);

  struct Change {
    const char* name;
    std::function<void(std::vector<std::string>&)> apply;
  };
  // A row added or removed near the start shifts every byte after it. Pieces cut at fixed offsets
  // would then nearly all differ, so these cases pass only if the cuts follow the content.
  const Change changes[] = {
      {"a row changed in the middle", [](auto& r) { r[3000] = listRows(3001, 1)[0] + " "; }},
      {"a row removed", [](auto& r) { r.erase(r.begin() + 1234); }},
      {"a row added first", [](auto& r) { r.insert(r.begin(), listRows(9000, 1)[0]); }},
      {"a row added last", [](auto& r) { r.push_back(listRows(9001, 1)[0]); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    std::vector<std::string> changed = rows;
    change.apply(changed);
    const std::string after = arrayText(changed);
    EXPECT_EQ(gzipOf(after), after);
    int fresh = 0;
    // Counts the distinct pieces the first text did not have. Two are allowed because a change may
    // also move a cut and so alter the piece beside it.
    for (const auto& piece : pieceTexts(after)) fresh += !beforePieces.contains(piece);
    EXPECT_LE(fresh, 2) << "pieces the change left alone are kept";
    ASSERT_EQ(gzipOf(before), before) << "and the text before it comes back from its own pieces";
  }
}

TEST(GzipPiecesTest, TextsWithoutRowsAndRepeatedPiecesMakeWholeStreams) {
  // The last text has escaped quotes and a byte that is not valid UTF-8; it must pass through as
  // plain bytes.
  const std::string texts[] = {
      "",
      "[]",
      std::string(600 * 1024, 'z'),                                 // no row boundary: cut at the largest piece
      arrayText(std::vector<std::string>(40000, "{}")),             // every boundary looks alike
      arrayText(listRows(1, 2000)) + arrayText(listRows(1, 2000)),  // the same pieces twice
      "[\"Папір \\\"ЕКО\\\"\", \"\xff\"]",
  };
  // `kept` goes through all the texts and meets each with pieces of the earlier ones in hand,
  // while the temporary objects below start empty. The two must give the same results.
  GzipPieces kept;
  for (const auto& text : texts) {
    SCOPED_TRACE(text.substr(0, 20));
    EXPECT_EQ(testing::gunzip(GzipPieces().gzip(std::make_shared<std::string>(text))), text);
    EXPECT_EQ(GzipPieces().checksums(std::make_shared<std::string>(text)), wholeSums(text));
    EXPECT_EQ(kept.checksums(std::make_shared<std::string>(text)), wholeSums(text)) << "after another text";
    EXPECT_EQ(testing::gunzip(kept.gzip(std::make_shared<std::string>(text))), text) << "after another text";
  }
}

TEST(RowTextsTest, ReusesTheTextOfAnEqualRowOnlyAndGivesWhatDumpingTheWholeArrayGives) {
  int made = 0;
  // `made` counts the rows turned into JSON; a row served from its kept text does not come through
  // here.
  auto wire = [&](const Line& line) {
    ++made;
    return Json{{"Id", line.id}, {"Name", line.name}, {"Quantity", line.quantity}, {"Note", orNull(line.note)}};
  };
  auto whole = [](const std::vector<Line>& lines) {
    Json all = Json::array();
    for (const Line& l : lines)
      all.push_back({{"Id", l.id}, {"Name", l.name}, {"Quantity", l.quantity}, {"Note", orNull(l.note)}});
    // Compact output with non-ASCII letters left as they are. The `replace` handler puts U+FFFD
    // for a broken UTF-8 byte, where the default handler would throw.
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
  // Ids 3 and 4 are made; id 1 is equal to what it was and keeps its text.
  EXPECT_EQ(texts.array(lines, wire), whole(lines));
  EXPECT_EQ(made, 2);

  // The gone row's text is not kept: it comes back as it is now.
  lines.push_back({2, "повернувся", 1, std::nullopt});
  made = 0;
  EXPECT_EQ(texts.array(lines, wire), whole(lines));
  EXPECT_EQ(made, 1);

  // Rows that repeat an id (which a list keyed by it never has) are each served as they are.
  std::vector<Line> twice{{5, "a", 1, std::nullopt}, {5, "b", 2, std::nullopt}};
  // Both rows have id 5 but differ in name and quantity, so finding a text by id alone would serve
  // one of them twice.
  EXPECT_EQ(texts.array(twice, wire), whole(twice));
}

// A list patched from its change log is kept in blocks of neighbouring ids;
// changes land in several blocks, one block is emptied and filled again,
// and new ids open a new one.
TEST(RowTextsTest, APatchedListGivesWhatDumpingTheWholeArrayGivesAcrossBlocksOfIds) {
  int made = 0;
  auto wire = [&](const Line& line) {
    ++made;
    return Json{{"Id", line.id}, {"Name", line.name}, {"Quantity", line.quantity}, {"Note", orNull(line.note)}};
  };
  std::map<std::int64_t, Line, std::greater<>> table;  // newest first, as the list
  for (std::int64_t id = 1; id <= 300; ++id) table[id] = {id, "рядок " + std::to_string(id), id * 0.5, std::nullopt};
  auto all = [&] {
    std::vector<Line> rows;
    for (const auto& [id, line] : table) rows.push_back(line);
    return rows;
  };
  auto whole = [&] {
    Json array = Json::array();
    for (const auto& [id, l] : table) {
      array.push_back({{"Id", l.id}, {"Name", l.name}, {"Quantity", l.quantity}, {"Note", orNull(l.note)}});
    }
    return array.dump(-1, ' ', false, Json::error_handler_t::replace);
  };
  // Empty `rows` (nullopt) means the changes since that position are not known and the list must
  // be read whole; a present but empty vector means nothing changed.
  struct Changes {
    std::int64_t position;
    std::optional<std::vector<std::int64_t>> rows;
  };
  std::int64_t log = 0;
  std::vector<std::int64_t> changed;
  RowTexts<Line> texts;
  // Plays the change log for one call: the position moves on, `changed` names the touched ids and
  // is cleared afterwards. An id that the second callback returns no row for has been deleted. Its
  // rows come in the order of the ids asked for, not newest first, so placing them is the job of
  // `texts`.
  auto patched = [&] {
    ++log;
    std::string text = texts.upToDate(
        [&](std::int64_t since) {
          return Changes{log, since < 0 ? std::nullopt : std::optional(changed)};
        },
        [&](const std::vector<std::int64_t>& ids) {
          std::vector<Line> rows;
          for (std::int64_t id : ids) {
            if (table.contains(id)) rows.push_back(table.at(id));
          }
          return rows;
        },
        all, wire);
    changed.clear();
    return text;
  };

  EXPECT_EQ(patched(), whole()) << "read whole the first time";
  auto change = [&](std::int64_t id, std::optional<std::string> note) {
    if (note)
      table[id] = {id, "змінений " + std::to_string(id), 1, note};
    else
      table.erase(id);
    changed.push_back(id);
  };
  made = 0;
  change(5, "перший блок");
  change(200, "\"лапки\"");
  for (std::int64_t id = 64; id < 128; ++id) change(id, std::nullopt);  // a whole block gone
  for (std::int64_t id = 301; id <= 330; ++id) change(id, "новий");
  EXPECT_EQ(patched(), whole());
  // Ids 5 and 200 plus the thirty from 301 to 330; the 64 deletions make no text.
  EXPECT_EQ(made, 32) << "only the changed and the new rows are made";

  EXPECT_EQ(patched(), whole()) << "nothing changed";
  change(100, "знову");  // into the emptied block
  change(1, std::nullopt);
  EXPECT_EQ(patched(), whole());
  table.clear();
  // Names ids that were deleted earlier as well, such as 1 and 64, so a deletion logged for a row
  // already gone must do no harm. No stray comma may be left between emptied blocks.
  for (std::int64_t id = 1; id <= 330; ++id) changed.push_back(id);
  EXPECT_EQ(patched(), "[]");
}

}  // namespace
}  // namespace korvant::http
