#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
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
  // The text without a copy, valid until the next step; "" for NULL.
  std::string_view textView(int column) const;
  // The text, or none for NULL.
  std::optional<std::string> optionalText(int column) const;
  Blob blob(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

// One SQLite connection with its prepared statements. A connection is used
// by one thread at a time: the writer under the database's write lock, a
// reader while it is lent to one read.
class Connection {
 public:
  explicit Connection(sqlite3* db) : db_(db) {}
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* handle() const { return db_; }
  void execute(const char* sql);
  // Undoes the open transaction, and forgets what was kept from it.
  void rollback() noexcept;
  // After undoing part of a transaction: what the writer kept may hold some
  // of what was undone (see Tx::writerMemo).
  void forgetMemos() noexcept { memos_.clear(); }

 private:
  friend class Tx;
  friend class Database;
  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
  bool keepsMemos_ = false;
  std::unordered_map<std::type_index, std::shared_ptr<void>> memos_;
};

// Proof that a transaction is open on a connection that no other thread
// uses. Store functions take it as their first argument; only Database
// creates it.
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
    return Query(connection_.db_, stmt);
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

  // What the writer keeps from one transaction to the next, one of each
  // kind, made on first use: a structure brought up to date from the change
  // log instead of read whole by every write. Null in a read transaction,
  // whose snapshot may be older than what the writer kept. Undoing any write
  // forgets them all: a rolled-back change's place in the log is taken again
  // by the next change, so what was kept could no longer tell it is stale.
  template <class T>
  T* writerMemo() {
    if (!connection_.keepsMemos_) return nullptr;
    std::shared_ptr<void>& kept = connection_.memos_[std::type_index(typeid(T))];
    if (!kept) kept = std::make_shared<T>();
    return static_cast<T*>(kept.get());
  }

 private:
  friend class Database;
  explicit Tx(Connection& connection) : connection_(connection) {}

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

  Connection& connection_;
};

// The process's database: one writer connection behind a lock, so writes
// are serialised and a rule that reads and then writes holds, and as many
// reader connections as there are reads at once. In WAL mode a reader sees
// the last committed state and never waits for the writer, nor the writer
// for it: a long read (a list of ten thousand orders) delays no booking, and
// a booking no read. WAL also lets `add-user` write from another process.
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

  // Runs `work` as one transaction on the writer: it commits or leaves
  // nothing, and any exception propagates (as StoreUnwritable when the
  // database cannot be written). Every change to the data goes through here.
  //
  // Writes that arrive while another commits are committed together: each
  // runs in turn under its own savepoint (so one refused leaves the others),
  // and one COMMIT makes them all durable with one flush to disk. The flush
  // is what a write costs; grouping them lets a busy plant's writes share it
  // and nobody's is answered before its COMMIT has returned.
  template <class Work>
  auto write(Work&& work) {
    if (readOnly_) throw StoreUnwritable("the data folder could not be written when the server started");
    using Result = std::decay_t<decltype(work(std::declval<Tx&>()))>;
    try {
      if constexpr (std::is_void_v<Result>) {
        commitInGroup([&](Tx& tx) { work(tx); });
      } else {
        std::optional<Result> result;
        commitInGroup([&](Tx& tx) { result.emplace(work(tx)); });
        return std::move(*result);
      }
    } catch (const StoreError& e) {
      if (meansUnwritable(e.code())) throw StoreUnwritable(e.what(), e.code());
      throw;
    }
  }

  // Runs `work` inside a read transaction on a reader connection, so several
  // queries see one committed state. It cannot change the data.
  template <class Work>
  auto read(Work&& work) {
    ReaderLease lease(*this);
    return inTransaction(*lease, "BEGIN", std::forward<Work>(work));
  }

  int schemaVersion();

  // Whether the database was opened for reading only, because the data
  // folder or the file could not be written: every write is then refused.
  bool readOnly() const { return readOnly_; }

 private:
  Database(std::unique_ptr<Connection> writer, std::string readerUri, bool readOnly);
  static std::unique_ptr<Database> openForReading(const std::filesystem::path& file, std::size_t schema);
  static bool meansUnwritable(int code);
  void migrate(const std::vector<Migration>& steps);

  // A reader connection lent to one read and given back after it.
  class ReaderLease {
   public:
    explicit ReaderLease(Database& db) : db_(db), connection_(db.borrowReader()) {}
    ~ReaderLease() { db_.giveBack(std::move(connection_)); }
    ReaderLease(const ReaderLease&) = delete;
    ReaderLease& operator=(const ReaderLease&) = delete;
    Connection& operator*() { return *connection_; }

   private:
    Database& db_;
    std::unique_ptr<Connection> connection_;
  };
  std::unique_ptr<Connection> borrowReader();

  // One write waiting for its group's commit.
  struct PendingWrite {
    const std::function<void(Tx&)>* work;
    std::exception_ptr error;
    bool done = false;
  };
  void commitInGroup(const std::function<void(Tx&)>& work);
  void commitGroup(const std::vector<PendingWrite*>& group);
  void giveBack(std::unique_ptr<Connection> reader) noexcept;

  template <class Work>
  static auto inTransaction(Connection& connection, const char* begin, Work&& work) {
    connection.execute(begin);
    Tx tx(connection);
    try {
      if constexpr (std::is_void_v<decltype(work(tx))>) {
        work(tx);
        connection.execute("COMMIT");
      } else {
        auto result = work(tx);
        connection.execute("COMMIT");
        return result;
      }
    } catch (...) {
      connection.rollback();
      throw;
    }
  }

  bool readOnly_;
  // Writes waiting for a commit; the first to find no commit running leads
  // the next one.
  std::mutex queueLock_;
  std::condition_variable committed_;
  std::vector<PendingWrite*> queue_;
  bool leading_ = false;
  std::mutex writeLock_;
  std::unique_ptr<Connection> writer_;
  // How readers open the file: the writer's path, or the read-only URI.
  std::string readerUri_;
  std::mutex readersLock_;
  std::vector<std::unique_ptr<Connection>> idleReaders_;
};

}  // namespace korvant::store
