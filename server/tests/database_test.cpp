#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "store/database.h"
#include "test_support.h"

namespace korvant::store {
namespace {

// Stands in for the operating system under SQLite's file layer while it
// lives: writes fail as on a full disk, or a folder behaves as one that
// cannot be written (as it would for any user but root, who runs the tests
// here and in CI).
class FileFault {
 public:
  enum Kind { DiskFull, ReadOnlyFolder };
  FileFault(Kind kind, const std::filesystem::path& folder) {
    folder_ = folder.string() + "/";
    if (kind == DiskFull) {
      replace("write", reinterpret_cast<sqlite3_syscall_ptr>(&writeNoSpace));
      replace("pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&pwriteNoSpace));
      replace("pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&pwriteNoSpace));
    } else {
      replace("open", reinterpret_cast<sqlite3_syscall_ptr>(&openReadOnly));
      replace("access", reinterpret_cast<sqlite3_syscall_ptr>(&accessReadOnly));
      replace("unlink", reinterpret_cast<sqlite3_syscall_ptr>(&unlinkNothing));
    }
  }
  ~FileFault() {
    for (const char* call : replaced_) vfs()->xSetSystemCall(vfs(), call, nullptr);
  }

 private:
  static sqlite3_vfs* vfs() { return sqlite3_vfs_find("unix"); }
  void replace(const char* call, sqlite3_syscall_ptr with) {
    if (vfs()->xGetSystemCall(vfs(), call) == nullptr) return;  // not used by this build of SQLite
    ASSERT_EQ(vfs()->xSetSystemCall(vfs(), call, with), SQLITE_OK) << call;
    replaced_.push_back(call);
  }
  static bool inFolder(const char* path) { return std::string_view(path).starts_with(folder_); }

  static ssize_t writeNoSpace(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
  }
  static ssize_t pwriteNoSpace(int, const void*, size_t, off_t) {
    errno = ENOSPC;
    return -1;
  }
  static int openReadOnly(const char* path, int flags, int mode) {
    if (inFolder(path) && (flags & (O_WRONLY | O_RDWR | O_CREAT))) {
      errno = EACCES;
      return -1;
    }
    return ::open(path, flags, mode);
  }
  static int accessReadOnly(const char* path, int mode) {
    if (inFolder(path) && (mode & W_OK)) {
      errno = EACCES;
      return -1;
    }
    return ::access(path, mode);
  }
  static int unlinkNothing(const char* path) {
    if (inFolder(path)) {
      errno = EACCES;
      return -1;
    }
    return ::unlink(path);
  }

  static inline std::string folder_;
  std::vector<const char*> replaced_;
};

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

TEST(DatabaseTest, ReadsRunBesideTheWriterOnTheirOwnSnapshotAndCannotWrite) {
  testing::TempDir dir;
  auto db = Database::open(dir.path() / "db.sqlite", kSteps);
  db->write([](Tx& tx) { tx.exec("INSERT INTO notes (body) VALUES (?1)", "a"); });

  // A write commits while a read is open (on one connection this would
  // wait for the read, or deadlock); the open read keeps the state it began
  // with, a second read at the same time sees the write.
  auto [during, meanwhile] = db->read([&](Tx& tx) {
    auto count = [](Tx& t) {
      Query q = t.query("SELECT count(*) FROM notes");
      q.next();
      return q.int64(0);
    };
    std::int64_t before = count(tx);
    db->write([](Tx& w) { w.exec("INSERT INTO notes (body) VALUES (?1)", "b"); });
    EXPECT_EQ(count(tx), before) << "a read sees one state";
    return std::pair(count(tx), db->read(count));
  });
  EXPECT_EQ(during, 1);
  EXPECT_EQ(meanwhile, 2);
  EXPECT_EQ(countNotes(*db), 2);

  EXPECT_THROW(db->read([](Tx& tx) { tx.exec("INSERT INTO notes (body) VALUES (?1)", "c"); }), StoreError);
  EXPECT_EQ(countNotes(*db), 2) << "and the reader is fine afterwards";
}

TEST(DatabaseTest, AFullDiskRefusesWritesKeepsReadsAndTakesWritesAgainWhenThereIsRoom) {
  testing::TempDir dir;
  auto db = Database::open(dir.path() / "db.sqlite", kSteps);
  db->write([](Tx& tx) { tx.exec("INSERT INTO notes (body) VALUES (?1)", "a"); });
  {
    FileFault full(FileFault::DiskFull, dir.path());
    try {
      db->write([](Tx& tx) { tx.exec("INSERT INTO notes (body) VALUES (?1)", "b"); });
      ADD_FAILURE() << "a write on a full disk went through";
    } catch (const StoreUnwritable& e) {
      EXPECT_EQ(e.code() & 0xFF, SQLITE_FULL) << e.what();
    }
    EXPECT_EQ(countNotes(*db), 1);
  }
  db->write([](Tx& tx) { tx.exec("INSERT INTO notes (body) VALUES (?1)", "c"); });
  EXPECT_EQ(countNotes(*db), 2);
}

// The notes of a database left in `folder`: after a clean close, or by a
// process killed after its last commit, whose write-ahead log then still
// holds that commit.
void leaveDatabase(const std::filesystem::path& file, bool crashed) {
  if (!crashed) {
    auto db = Database::open(file, kSteps);
    db->write([](Tx& tx) { tx.exec("INSERT INTO notes (body) VALUES (?1)", "stored"); });
    return;
  }
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto db = Database::open(file, kSteps);
    db->write([](Tx& tx) { tx.exec("INSERT INTO notes (body) VALUES (?1)", "stored"); });
    ::_exit(0);  // no close, no checkpoint
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
}

TEST(DatabaseTest, AFolderThatCannotBeWrittenIsOpenedForReading) {
  for (bool crashed : {false, true}) {
    testing::TempDir dir;
    auto file = dir.path() / "db.sqlite";
    leaveDatabase(file, crashed);
    FileFault readOnly(FileFault::ReadOnlyFolder, dir.path());
    auto db = Database::open(file, kSteps);
    EXPECT_TRUE(db->readOnly()) << crashed;
    EXPECT_EQ(countNotes(*db), 1) << (crashed ? "the last commit, from the log" : "the file");
    EXPECT_THROW(db->write([](Tx& tx) { tx.exec("INSERT INTO notes (body) VALUES (?1)", "b"); }), StoreUnwritable);
    EXPECT_EQ(countNotes(*db), 1);

    // No database yet, or one that needs a migration, cannot be served.
    EXPECT_THROW(Database::open(dir.path() / "new.sqlite", kSteps), StoreError);
    std::vector<Migration> more = kSteps;
    more.push_back({3, "0003_more", "ALTER TABLE notes ADD COLUMN more TEXT;"});
    EXPECT_THROW(Database::open(file, more), StoreError);
  }
}

}  // namespace
}  // namespace korvant::store
