#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/migrations.h"

struct sqlite3;
struct sqlite3_stmt;

namespace korvant::store {

class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}
  // SQLite's extended result code, or 0.
  int code() const { return code_; }

 private:
  int code_;
};

// A write that the database cannot take now: the disk or the database is
// full, the file or its folder cannot be written, or writing failed. Nothing
// of it is kept; reads go on, and writes work again once there is room.
class StoreUnwritable : public StoreError {
 public:
  using StoreError::StoreError;
};

using Blob = std::vector<unsigned char>;

// A cached prepared statement in use. It is reset when this object goes out
// of scope, so the statement can be reused by the next caller.
class Query {
 public:
  Query(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  ~Query();

  // Steps to the next row; false when there are no more.
  bool next();

  bool isNull(int column) const;
  std::int64_t int64(int column) const;
  double real(int column) const;
  std::string text(int column) const;
  // The text, or none for NULL.
  std::optional<std::string> optionalText(int column) const;
  Blob blob(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

// Proof that the database lock is held and a transaction is open. Store
// functions take it as their first argument; only Database creates it.
class Tx {
 public:
  // Runs a query. Parameters bind to ?1, ?2, ... in order. Accepted types:
  // integers, double, text (string/string_view/const char*), Blob,
  // std::nullopt / nullptr for NULL, and std::optional of those.
  template <class... Args>
  Query query(std::string_view sql, const Args&... args) {
    sqlite3_stmt* stmt = prepared(sql);
    int index = 0;
    (bind(stmt, ++index, args), ...);
    return Query(db_, stmt);
  }

  // Runs a statement that returns no rows; answers the number of rows changed.
  template <class... Args>
  int exec(std::string_view sql, const Args&... args) {
    Query q = query(sql, args...);
    while (q.next()) {
    }
    return changes();
  }

  std::int64_t lastInsertId() const;

 private:
  friend class Database;
  Tx(sqlite3* db, std::unordered_map<std::string, sqlite3_stmt*>& cache) : db_(db), cache_(cache) {}

  sqlite3_stmt* prepared(std::string_view sql);
  int changes() const;

  static void bind(sqlite3_stmt* stmt, int index, std::int64_t value);
  static void bind(sqlite3_stmt* stmt, int index, int value) { bind(stmt, index, std::int64_t{value}); }
  static void bind(sqlite3_stmt* stmt, int index, double value);
  static void bind(sqlite3_stmt* stmt, int index, std::string_view value);
  static void bind(sqlite3_stmt* stmt, int index, const std::string& value) {
    bind(stmt, index, std::string_view(value));
  }
  static void bind(sqlite3_stmt* stmt, int index, const char* value) { bind(stmt, index, std::string_view(value)); }
  static void bind(sqlite3_stmt* stmt, int index, const Blob& value);
  static void bind(sqlite3_stmt* stmt, int index, std::nullopt_t);
  static void bind(sqlite3_stmt* stmt, int index, std::nullptr_t) { bind(stmt, index, std::nullopt); }
  template <class T>
  static void bind(sqlite3_stmt* stmt, int index, const std::optional<T>& value) {
    if (value)
      bind(stmt, index, *value);
    else
      bind(stmt, index, std::nullopt);
  }

  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*>& cache_;
};

// The one SQLite connection of the process, guarded by a mutex. Requests are
// short, so serialising them is simpler than a pool and cannot deadlock
// between connections; WAL still lets `add-user` write from another process.
//
// Durability: WAL with synchronous=FULL, so a transaction is on disk when
// COMMIT returns — nothing acknowledged is lost on a process kill or on a
// power cut.
class Database {
 public:
  // Opens (creating if needed) the file and applies the pending migrations.
  // When the file or its folder cannot be written, opens it for reading only
  // (see readOnly()); it must then exist and need no migration.
  static std::unique_ptr<Database> open(const std::filesystem::path& file,
                                        const std::vector<Migration>& steps = migrations());
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs `work` inside BEGIN IMMEDIATE ... COMMIT; any exception rolls back
  // and propagates, as StoreUnwritable when the database cannot be written.
  // Every change to the data goes through here.
  template <class Work>
  auto write(Work&& work) {
    if (readOnly_) throw StoreUnwritable("the data folder could not be written when the server started");
    try {
      return inTransaction("BEGIN IMMEDIATE", std::forward<Work>(work));
    } catch (const StoreError& e) {
      if (meansUnwritable(e.code())) throw StoreUnwritable(e.what(), e.code());
      throw;
    }
  }

  // Runs `work` inside a read transaction, so several queries see one state.
  template <class Work>
  auto read(Work&& work) {
    return inTransaction("BEGIN", std::forward<Work>(work));
  }

  int schemaVersion();

  // Whether the database was opened for reading only, because the data
  // folder or the file could not be written: every write is then refused.
  bool readOnly() const { return readOnly_; }

 private:
  explicit Database(sqlite3* db, bool readOnly = false) : readOnly_(readOnly), db_(db) {}
  static std::unique_ptr<Database> openForReading(const std::filesystem::path& file, std::size_t schema);
  static bool meansUnwritable(int code);
  void execute(const char* sql);
  void migrate(const std::vector<Migration>& steps);

  template <class Work>
  auto inTransaction(const char* begin, Work&& work) {
    std::lock_guard lock(mutex_);
    execute(begin);
    Tx tx(db_, cache_);
    try {
      if constexpr (std::is_void_v<decltype(work(tx))>) {
        work(tx);
        execute("COMMIT");
      } else {
        auto result = work(tx);
        execute("COMMIT");
        return result;
      }
    } catch (...) {
      rollback();
      throw;
    }
  }
  void rollback() noexcept;

  bool readOnly_;
  std::mutex mutex_;
  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace korvant::store
