#include <gtest/gtest.h>

#include "store/database.h"
#include "test_support.h"

namespace korvant::store {
namespace {

const std::vector<Migration> kSteps{
    {1, "0001_notes", "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT NOT NULL UNIQUE);"},
    {2, "0002_tags", "ALTER TABLE notes ADD COLUMN tag TEXT;"},
};

std::int64_t countNotes(Database& db) {
  return db.read([](Tx& tx) {
    Query q = tx.query("SELECT count(*) FROM notes");
    q.next();
    return q.int64(0);
  });
}

TEST(DatabaseTest, AppliesMigrationsOnceAndInOrder) {
  testing::TempDir dir;
  auto file = dir.path() / "db.sqlite";
  {
    auto db = Database::open(file, {kSteps[0]});
    EXPECT_EQ(db->schemaVersion(), 1);
    db->write([](Tx& tx) { tx.exec("INSERT INTO notes (body) VALUES (?1)", "перша"); });
  }
  auto db = Database::open(file, kSteps);
  EXPECT_EQ(db->schemaVersion(), 2);
  EXPECT_EQ(countNotes(*db), 1) << "data kept across the upgrade";
  db.reset();
  EXPECT_EQ(Database::open(file, kSteps)->schemaVersion(), 2) << "reopening applies nothing again";

  // A database newer than the program, and a gap in the numbering, are refused.
  EXPECT_THROW(Database::open(file, {kSteps[0]}), StoreError);
  EXPECT_THROW(Database::open(dir.path() / "other.sqlite", {kSteps[1]}), StoreError);
}

TEST(DatabaseTest, AFailingWriteLeavesNothingBehind) {
  testing::TempDir dir;
  auto db = Database::open(dir.path() / "db.sqlite", kSteps);
  db->write([](Tx& tx) { tx.exec("INSERT INTO notes (body, tag) VALUES (?1, ?2)", "a", std::nullopt); });
  EXPECT_THROW(db->write([](Tx& tx) {
    tx.exec("INSERT INTO notes (body) VALUES (?1)", "b");
    tx.exec("INSERT INTO notes (body) VALUES (?1)", "a");  // UNIQUE violation
  }),
               StoreError);
  EXPECT_THROW(db->write([](Tx& tx) {
    tx.exec("INSERT INTO notes (body) VALUES (?1)", "c");
    throw std::runtime_error("rule broken");
  }),
               std::runtime_error);
  EXPECT_EQ(countNotes(*db), 1);

  // The cached statement is reusable after the failures.
  db->write([](Tx& tx) { tx.exec("INSERT INTO notes (body) VALUES (?1)", "d"); });
  auto bodies = db->read([](Tx& tx) {
    std::vector<std::string> out;
    for (Query q = tx.query("SELECT body, tag FROM notes ORDER BY id"); q.next();) {
      out.push_back(q.text(0) + (q.isNull(1) ? "/-" : "/" + q.text(1)));
    }
    return out;
  });
  EXPECT_EQ(bodies, (std::vector<std::string>{"a/-", "d/-"}));
}

}  // namespace
}  // namespace korvant::store
