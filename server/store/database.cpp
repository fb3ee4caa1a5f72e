#include "store/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>

namespace korvant::store {

namespace {

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

// Whether SQLite may write `path`, asked through its own file layer.
bool writable(const std::filesystem::path& path) {
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  int yes = 0;
  return vfs->xAccess(vfs, path.c_str(), SQLITE_ACCESS_READWRITE, &yes) == SQLITE_OK && yes != 0;
}

// A path as the file part of an SQLite URI: '?', '#' and '%' would end or
// escape it.
std::string uriPath(const std::filesystem::path& file) {
  std::string out;
  for (char c : std::filesystem::absolute(file).lexically_normal().string()) {
    if (c == '?' || c == '#' || c == '%') {
      constexpr char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      out += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

// Opens a connection to `uri` with `flags` (read-write or read-only).
std::unique_ptr<Connection> connect(const std::string& uri, int flags) {
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &handle, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  auto connection = std::make_unique<Connection>(handle);
  if (rc != SQLITE_OK) fail(handle, "cannot open database " + uri);
  sqlite3_extended_result_codes(handle, 1);
  // Wait for other connections before anything else: switching to WAL needs a
  // lock, and connections opened together would otherwise fail at once.
  sqlite3_busy_timeout(handle, 5000);
  return connection;
}

}  // namespace

Query::~Query() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool Query::next() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(db_, "query failed");
}

bool Query::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
std::int64_t Query::int64(int column) const { return sqlite3_column_int64(stmt_, column); }
double Query::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Query::text(int column) const {
  auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::string_view Query::textView(int column) const {
  auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return data ? std::string_view(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::string_view();
}

std::optional<std::string> Query::optionalText(int column) const {
  return isNull(column) ? std::nullopt : std::optional(text(column));
}

Blob Query::blob(int column) const {
  auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, column));
  return data ? Blob(data, data + sqlite3_column_bytes(stmt_, column)) : Blob();
}

Connection::~Connection() {
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  sqlite3_close_v2(db_);
}

void Connection::execute(const char* sql) {
  char* message = nullptr;
  if (int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message); rc != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw StoreError(text, rc);
  }
}

void Connection::rollback() noexcept {
  forgetMemos();
  // After some errors SQLite has already rolled back; then this is a no-op.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

sqlite3_stmt* Tx::prepared(std::string_view sql) {
  auto& cache = connection_.cache_;
  std::string key(sql);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(connection_.db_, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                         nullptr) != SQLITE_OK) {
    fail(connection_.db_, "cannot prepare statement");
  }
  cache.emplace(std::move(key), stmt);
  return stmt;
}

int Tx::changes() const { return sqlite3_changes(connection_.db_); }
std::int64_t Tx::lastInsertId() const { return sqlite3_last_insert_rowid(connection_.db_); }

void Tx::bind(sqlite3_stmt* stmt, int index, std::int64_t value) { sqlite3_bind_int64(stmt, index, value); }
void Tx::bind(sqlite3_stmt* stmt, int index, double value) { sqlite3_bind_double(stmt, index, value); }
void Tx::bind(sqlite3_stmt* stmt, int index, std::string_view value) {
  sqlite3_bind_text64(stmt, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}
void Tx::bind(sqlite3_stmt* stmt, int index, const Blob& value) {
  sqlite3_bind_blob64(stmt, index, value.data(), value.size(), SQLITE_TRANSIENT);
}
void Tx::bind(sqlite3_stmt* stmt, int index, std::nullopt_t) { sqlite3_bind_null(stmt, index); }

std::unique_ptr<Database> Database::open(const std::filesystem::path& file, const std::vector<Migration>& steps) {
  std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (!writable(folder)) return openForReading(file, steps.size());
  // The database holds password hashes and sessions: create it owner-only.
  // SQLite gives its -wal and -shm files the database file's mode.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) ::close(fd);
  if (!writable(file)) return openForReading(file, steps.size());
  std::string uri = "file:" + uriPath(file);
  std::unique_ptr<Database> db(
      new Database(connect(uri, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), uri, /*readOnly=*/false));
  db->writer_->execute("PRAGMA journal_mode = WAL");
  db->writer_->execute("PRAGMA synchronous = FULL");
  db->writer_->execute("PRAGMA foreign_keys = ON");
  db->migrate(steps);
  return db;
}

// WAL needs its -wal and -shm files beside the database. After a clean
// shutdown there are none, and in a folder that cannot be written none can be
// made; the file then holds every transaction, so it is read as immutable.
// After a crash they are there, holding committed transactions that the file
// lacks: then it is read through them, as SQLite can with read-only files.
std::unique_ptr<Database> Database::openForReading(const std::filesystem::path& file, std::size_t schema) {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) {
    throw StoreError("cannot create the database " + file.string() + ": its folder cannot be written");
  }
  std::filesystem::path wal = file.string() + "-wal";
  bool walHoldsTransactions = std::filesystem::file_size(wal, missing) > 0 && !missing;
  std::string uri = "file:" + uriPath(file) + "?mode=ro" + (walHoldsTransactions ? "" : "&immutable=1");
  std::unique_ptr<Database> db(new Database(connect(uri, SQLITE_OPEN_READONLY), uri, /*readOnly=*/true));
  int version = db->schemaVersion();
  if (version != static_cast<int>(schema)) {
    throw StoreError("the database " + file.string() + " has schema " + std::to_string(version) +
                     " and this program needs " + std::to_string(schema) +
                     ", but its folder cannot be written to bring it up to date");
  }
  return db;
}

bool Database::meansUnwritable(int code) {
  switch (code & 0xFF) {
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      return true;
    default:
      return false;
  }
}

Database::Database(std::unique_ptr<Connection> writer, std::string readerUri, bool readOnly)
    : readOnly_(readOnly), writer_(std::move(writer)), readerUri_(std::move(readerUri)) {
  writer_->keepsMemos_ = !readOnly;
}

Database::~Database() = default;

std::unique_ptr<Connection> Database::borrowReader() {
  {
    std::lock_guard lock(readersLock_);
    if (!idleReaders_.empty()) {
      auto reader = std::move(idleReaders_.back());
      idleReaders_.pop_back();
      return reader;
    }
  }
  // One more read at once than ever before: a connection of its own, kept
  // for the next reads. Their number is bounded by the threads that read.
  auto reader = connect(readerUri_, readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
  reader->execute("PRAGMA query_only = ON");
  return reader;
}

void Database::giveBack(std::unique_ptr<Connection> reader) noexcept {
  // A read that failed mid-way has rolled back; the connection is as good.
  std::lock_guard lock(readersLock_);
  idleReaders_.push_back(std::move(reader));
}

void Database::commitInGroup(const std::function<void(Tx&)>& work) {
  PendingWrite mine{&work, nullptr, false};
  std::unique_lock lock(queueLock_);
  queue_.push_back(&mine);
  while (!mine.done && leading_) committed_.wait(lock);
  if (!mine.done) {
    // No commit is running: this write leads one for everything queued,
    // then hands the lead on, so that it is answered without waiting for
    // writes that came after it.
    leading_ = true;
    std::vector<PendingWrite*> group;
    group.swap(queue_);
    lock.unlock();
    commitGroup(group);
    lock.lock();
    for (PendingWrite* write : group) write->done = true;
    leading_ = false;
    committed_.notify_all();
  }
  if (mine.error) std::rethrow_exception(mine.error);
}

void Database::commitGroup(const std::vector<PendingWrite*>& group) {
  std::lock_guard lock(writeLock_);
  auto failAll = [&](std::exception_ptr error) {
    for (PendingWrite* write : group) write->error = error;
  };
  try {
    writer_->execute("BEGIN IMMEDIATE");
  } catch (...) {
    failAll(std::current_exception());
    return;
  }
  Tx tx(*writer_);
  for (PendingWrite* write : group) {
    try {
      writer_->execute("SAVEPOINT one_write");
      (*write->work)(tx);
      writer_->execute("RELEASE one_write");
    } catch (...) {
      write->error = std::current_exception();
      bool undone = false;
      if (!sqlite3_get_autocommit(writer_->handle())) {
        try {
          writer_->forgetMemos();
          writer_->execute("ROLLBACK TO one_write");
          writer_->execute("RELEASE one_write");
          undone = true;
        } catch (...) {
        }
      }
      if (!undone) {
        // The error took the whole transaction with it (a full disk, say):
        // none of the group is kept, and none is answered as done.
        writer_->rollback();
        failAll(write->error);
        return;
      }
    }
  }
  try {
    writer_->execute("COMMIT");
  } catch (...) {
    writer_->rollback();
    failAll(std::current_exception());
  }
}

int Database::schemaVersion() {
  std::lock_guard lock(writeLock_);
  Tx tx(*writer_);
  Query q = tx.query("PRAGMA user_version");
  return q.next() ? static_cast<int>(q.int64(0)) : 0;
}

void Database::migrate(const std::vector<Migration>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].number != static_cast<int>(i) + 1) {
      throw StoreError("migration " + steps[i].name + " is out of sequence: expected number " + std::to_string(i + 1));
    }
  }
  int current = schemaVersion();
  if (current > static_cast<int>(steps.size())) {
    throw StoreError("database schema " + std::to_string(current) + " is newer than this program knows (" +
                     std::to_string(steps.size()) + ")");
  }
  for (const Migration& step : steps) {
    if (step.number <= current) continue;
    std::lock_guard lock(writeLock_);
    writer_->execute("BEGIN IMMEDIATE");
    try {
      // Re-check under the write lock: another process may have migrated meanwhile.
      int now = 0;
      {
        Tx tx(*writer_);
        Query q = tx.query("PRAGMA user_version");
        if (q.next()) now = static_cast<int>(q.int64(0));
      }
      if (now < step.number) {
        writer_->execute(step.sql.c_str());
        writer_->execute(("PRAGMA user_version = " + std::to_string(step.number)).c_str());
      }
      writer_->execute("COMMIT");
    } catch (const StoreError& e) {
      writer_->rollback();
      throw StoreError("migration " + step.name + " failed: " + e.what());
    }
  }
}

}  // namespace korvant::store
