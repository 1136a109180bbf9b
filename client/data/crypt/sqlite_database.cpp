// Note: sqlite3.h defines the result codes as macros, so this file uses the native names and
// never the SqliteResult members (the header must come first wherever both are included).
#include "client/data/crypt/sqlite_database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace Ludra {

namespace {

// Schema read that every usable database answers.
constexpr const char* kCheckStatement = "select count(*) from sqlite_master";
constexpr const char* kBeginStatement = "begin transaction";
constexpr const char* kCommitStatement = "commit transaction";
constexpr const char* kRollbackStatement = "rollback transaction";

bool IsBlank(const char* begin, const char* end) {
  for (const char* p = begin; p < end; ++p)
    if (!std::strchr(" \t\r\n\f\v", *p)) return false;
  return true;
}

// The first column of the first row a statement gives (empty when none), on a bare connection.
int FirstText(sqlite3* db, const char* sql, std::string& out) {
  out.clear();
  auto first = [](void* p, int n, char** values, char**) {
    auto* text = static_cast<std::string*>(p);
    if (n > 0 && values[0] && text->empty()) *text = values[0];
    return 0;
  };
  return sqlite3_exec(db, sql, first, &out, nullptr);
}

std::string Message(const std::string& base, int32_t code) { return base + SqliteException::kSeparator + std::to_string(code); }

}  // namespace

SqliteException::SqliteException(const std::string& message, int32_t resultCode)
    : std::runtime_error(Message(message, resultCode)), baseMessage_(message), resultCode_(resultCode) {}

bool SqliteException::IsNoSuchTable() const { return resultCode_ == SQLITE_ERROR && baseMessage_.rfind("no such table", 0) == 0; }

std::string SqliteValueText(const SqliteValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const {
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, v);
      return std::string(buf, r.ptr);
    }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const std::vector<uint8_t>& v) const { return std::string(v.begin(), v.end()); }
  };
  return std::visit(Visitor{}, value);
}

// ---- rows and tables ----

const SqliteValue* SqliteDataRow::Get(std::string_view key) const {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return &values[i];
  return nullptr;
}

bool SqliteDataRow::Set(std::string_view key, SqliteValue value) {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) {
      values[i] = std::move(value);
      return true;
    }
  return false;
}

void SqliteDataRow::Put(std::string_view key, SqliteValue value) {
  if (!Set(key, value)) Add(std::string(key), std::move(value));
}

void SqliteDataRow::Add(std::string key, SqliteValue value) {
  if (keys.size() == keys.capacity()) {
    keys.reserve(keys.size() + ColumnAddNum);
    values.reserve(keys.size() + ColumnAddNum);
  }
  keys.push_back(std::move(key));
  values.push_back(std::move(value));
}

void SqliteDataTable::AddRow(std::vector<SqliteValue> rowValues) {
  if (rowValues.size() != Columns.size())
    throw std::out_of_range("row has " + std::to_string(rowValues.size()) + " values for " + std::to_string(Columns.size()) +
                            " columns");
  SqliteDataRow row;
  row.keys.reserve(Columns.size());
  row.values.reserve(Columns.size());
  for (size_t i = 0; i < Columns.size(); ++i) row.Add(Columns[i], std::move(rowValues[i]));
  Rows.push_back(std::move(row));
}

int32_t SqliteRowView::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::string_view SqliteRowView::ColumnName(int32_t i) const {
  const char* name = sqlite3_column_name(stmt_, i);
  return name ? std::string_view(name) : std::string_view();
}

int32_t SqliteRowView::ColumnType(int32_t i) const { return sqlite3_column_type(stmt_, i); }

std::string_view SqliteRowView::Text(int32_t i) const {
  const unsigned char* text = sqlite3_column_text(stmt_, i);
  if (!text) return {};
  return std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, i)));
}

int64_t SqliteRowView::Int64(int32_t i) const { return sqlite3_column_int64(stmt_, i); }

SqliteValue SqliteRowView::Value(int32_t i) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(stmt_, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt_, i);
    case SQLITE_TEXT: return std::string(Text(i));
    case SQLITE_BLOB: {
      auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, i));
      int n = sqlite3_column_bytes(stmt_, i);
      return p ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>();
    }
    default: return std::monostate{};
  }
}

// ---- the wrapper ----

SqliteDatabase::SqliteDatabase(std::string dbPath, SqliteOpenMode mode) : pathDB_(std::move(dbPath)), mode_(mode) {}

SqliteDatabase::~SqliteDatabase() {
  FinalizeCachedStatements();
  if (connection_) sqlite3_close_v2(connection_);
}

std::string SqliteDatabase::ErrorMessage() const {
  const char* m = connection_ ? sqlite3_errmsg(connection_) : nullptr;
  return m ? m : "unknown sqlite error";
}

void SqliteDatabase::Open(const std::string& path) {
  if (isTransaction_ && connection_) return;
  if (connection_ && keepOpen_ && path == pathDB_ && IsTheOpenedFile()) return;
  if (connection_) CloseConnection();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (mode_ == SqliteOpenMode::ReadWrite) flags = SQLITE_OPEN_READWRITE;
  if (mode_ == SqliteOpenMode::ReadOnly) flags = SQLITE_OPEN_READONLY;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A handle comes back even on failure and must be released.
    if (db) sqlite3_close_v2(db);
    throw SqliteException("database could not be opened: " + path + ": " + sqlite3_errstr(rc), rc);
  }
  // Another connection holding the file (a reader of the same save, a second process) makes
  // this one wait a while instead of failing at once with "database is locked".
  sqlite3_busy_timeout(db, 5000);
  if (writeAheadLog_ && mode_ != SqliteOpenMode::ReadOnly) {
    // The last connection's close would otherwise checkpoint (two syncs) after every statement,
    // since this layer closes the file between statements.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    std::string mode, pages;
    rc = FirstText(db, "PRAGMA journal_mode", mode);
    if (rc == SQLITE_OK && mode != "wal") {
      // The switch is a rollback transaction of its own. A file without a page yet holds
      // nothing a power loss could take, so its switch needs no sync.
      rc = FirstText(db, "PRAGMA page_count", pages);
      if (rc == SQLITE_OK)
        rc = sqlite3_exec(db,
                          pages == "0" ? "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL"
                                       : "PRAGMA synchronous=NORMAL; PRAGMA journal_mode=WAL",
                          nullptr, nullptr, nullptr);
    }
    // Freed pages are not zeroed with a write of their own (the build's default zeroes every
    // page an update frees): a save rewrites its rows' overflow pages at every write, and the
    // extra frames were two of the eight each commit appended to the log. What a deleted row held
    // is still cleared wherever that costs no extra write; the values are enciphered either way.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA secure_delete=FAST", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      std::string m = sqlite3_errmsg(db);
      sqlite3_close_v2(db);
      throw SqliteException("database could not be opened: " + path + ": " + m, rc);
    }
  }
  connection_ = db;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    openedDevice_ = static_cast<uint64_t>(st.st_dev);
    openedInode_ = static_cast<uint64_t>(st.st_ino);
  } else {
    openedDevice_ = openedInode_ = 0;
  }
}

void SqliteDatabase::Checkpoint() {
  if (isTransaction_) throw SqliteException("checkpoint inside a transaction", SQLITE_MISUSE);
  // One row: whether another connection kept the checkpoint from finishing, then page counts.
  SqliteDataTable r = ExecuteQuery("PRAGMA wal_checkpoint(TRUNCATE)");
  const SqliteValue* busy = r.Rows.empty() ? nullptr : r.Rows[0].Get(r.Columns.empty() ? "" : r.Columns[0]);
  if (busy && SqliteValueText(*busy) != "0") throw SqliteException("checkpoint could not finish: " + pathDB_, SQLITE_BUSY);
}

std::vector<std::string> SqliteDatabase::SideFiles(const std::string& dbPath) {
  return {dbPath + "-journal", dbPath + "-wal", dbPath + "-shm"};
}

void SqliteDatabase::RemoveSideFiles(const std::string& dbPath) {
  for (const auto& f : SideFiles(dbPath)) std::remove(f.c_str());
}

void SqliteDatabase::Close() {
  if (isTransaction_) return;
  if (!connection_) return;
  if (keepOpen_) return;
  CloseConnection();
}

void SqliteDatabase::FinalizeCachedStatements() noexcept {
  for (auto& [query, stmt] : cachedStatements_) sqlite3_finalize(stmt);
  cachedStatements_.clear();
}

void SqliteDatabase::CloseConnection() {
  FinalizeCachedStatements();
  int rc = sqlite3_close(connection_);
  if (rc != SQLITE_OK) throw SqliteException("database could not be closed", rc);
  connection_ = nullptr;
}

void SqliteDatabase::SetKeepOpen(bool on) {
  keepOpen_ = on;
  if (!on && connection_ && !isTransaction_) CloseAfterFailure();
}

int64_t SqliteDatabase::ChangedRows() const { return connection_ ? sqlite3_changes64(connection_) : 0; }

bool SqliteDatabase::IsTheOpenedFile() const {
  struct stat st {};
  return ::stat(pathDB_.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_dev) == openedDevice_ &&
         static_cast<uint64_t>(st.st_ino) == openedInode_;
}

sqlite3_stmt* SqliteDatabase::Prepare(const std::string& query, const SqliteParams& params) {
  if (observer_) observer_(query, params);
  sqlite3_stmt* stmt = nullptr;
  int rc;
  // Taken out of the cache while it runs, so a statement run again inside its own rows (a
  // query from a row callback) prepares a second one.
  if (auto cached = cachedStatements_.find(query); cached != cachedStatements_.end()) {
    stmt = cached->second;
    cachedStatements_.erase(cached);
  } else {
    rc = sqlite3_prepare_v2(connection_, query.c_str(), static_cast<int>(query.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) throw SqliteException(ErrorMessage(), rc);
    if (!stmt) throw SqliteException("statement is empty", SQLITE_MISUSE);
  }
  for (size_t i = 0; i < params.size(); ++i) {
    rc = sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(), static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) {
      std::string m = ErrorMessage();
      sqlite3_finalize(stmt);
      throw SqliteException(m, rc);
    }
  }
  return stmt;
}

void SqliteDatabase::Release(const std::string& query, sqlite3_stmt* stmt) {
  constexpr size_t kMaxCachedStatements = 64;
  if (connection_ && cachedStatements_.size() < kMaxCachedStatements && !cachedStatements_.count(query)) {
    int rc = sqlite3_reset(stmt);
    if (rc == SQLITE_OK) {
      sqlite3_clear_bindings(stmt);
      cachedStatements_.emplace(query, stmt);
      return;
    }
  }
  Finalize(stmt);
}

void SqliteDatabase::Finalize(sqlite3_stmt* stmt) {
  int rc = sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) throw SqliteException(ErrorMessage(), rc);
}

void SqliteDatabase::ForEachRow(const std::string& query, const SqliteParams& params,
                                const std::function<void(const SqliteRowView&)>& onRow,
                                const std::function<void(const SqliteRowView&)>& onColumns) {
  Open(pathDB_);
  sqlite3_stmt* stmt = nullptr;
  try {
    stmt = Prepare(query, params);
    SqliteRowView view(stmt);
    // The columns are read after the first step: a kept statement prepares itself again there
    // when the schema changed, and only then do its columns say what the rows hold.
    int rc = sqlite3_step(stmt);
    if (onColumns && (rc == SQLITE_ROW || rc == SQLITE_DONE)) onColumns(view);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) onRow(view);
    if (rc != SQLITE_DONE) {
      std::string m = ErrorMessage();
      sqlite3_finalize(stmt);
      stmt = nullptr;
      throw SqliteException(m, rc);
    }
    sqlite3_stmt* done = stmt;
    stmt = nullptr;
    Release(query, done);
  } catch (...) {
    if (stmt) sqlite3_finalize(stmt);
    CloseAfterFailure();
    throw;
  }
  Close();
}

SqliteDataTable SqliteDatabase::ExecuteQuery(const std::string& query, const SqliteParams& params) {
  SqliteDataTable table;
  auto columns = [&](const SqliteRowView& row) {
    for (int32_t i = 0; i < row.ColumnCount(); ++i) table.Columns.emplace_back(row.ColumnName(i));
  };
  ForEachRow(
      query, params,
      [&](const SqliteRowView& row) {
        int32_t n = row.ColumnCount();
        std::vector<SqliteValue> values;
        values.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) values.push_back(row.Value(i));
        table.AddRow(std::move(values));
      },
      columns);
  return table;
}

void SqliteDatabase::RunNonQuery(const std::string& query, const SqliteParams& params, bool openClose) {
  if (openClose) Open(pathDB_);
  sqlite3_stmt* stmt = nullptr;
  try {
    stmt = Prepare(query, params);
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
      std::string m = ErrorMessage();
      sqlite3_finalize(stmt);
      stmt = nullptr;
      throw SqliteException("statement failed: " + m, rc);
    }
    sqlite3_stmt* done = stmt;
    stmt = nullptr;
    Release(query, done);
  } catch (...) {
    if (stmt) sqlite3_finalize(stmt);
    if (openClose) CloseAfterFailure();
    throw;
  }
  if (openClose) Close();
}

void SqliteDatabase::ExecuteNonQuery(const std::string& query, const SqliteParams& params) { RunNonQuery(query, params, true); }

void SqliteDatabase::ExecuteNonQueryNoneOpenClose(const std::string& query, const SqliteParams& params) {
  RunNonQuery(query, params, false);
}

void SqliteDatabase::ExecuteScript(const std::string& script) {
  // The parser finds where each statement ends (quotes, comments and triggers included), so a
  // ";" inside a literal never splits a statement.
  Open(pathDB_);
  const char* p = script.c_str();
  const char* end = p + script.size();
  try {
    while (p < end && !IsBlank(p, end)) {
      if (observer_) observer_(std::string(p, end), {});
      sqlite3_stmt* stmt = nullptr;
      const char* tail = nullptr;
      int rc = sqlite3_prepare_v2(connection_, p, static_cast<int>(end - p), &stmt, &tail);
      if (rc != SQLITE_OK) throw SqliteException(ErrorMessage(), rc);
      p = tail ? tail : end;
      if (!stmt) continue;  // a piece of only ";" or a comment
      int step;
      while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {}
      if (step != SQLITE_DONE) {
        std::string m = ErrorMessage();
        sqlite3_finalize(stmt);
        throw SqliteException("statement failed: " + m, step);
      }
      Finalize(stmt);
    }
  } catch (...) {
    CloseAfterFailure();
    throw;
  }
  Close();
}

void SqliteDatabase::BeginTransaction() {
  Open(pathDB_);
  isTransaction_ = true;
  try {
    ExecuteNonQueryNoneOpenClose(kBeginStatement);
  } catch (...) {
    isTransaction_ = false;
    CloseAfterFailure();
    throw;
  }
}

void SqliteDatabase::CloseAfterFailure() noexcept {
  if (!connection_ || isTransaction_) return;
  try {
    // A connection a statement failed on is not kept.
    CloseConnection();
  } catch (const SqliteException&) {
    // the first failure is the one the caller must see
  }
}

void SqliteDatabase::EndTransactionCommit() {
  try {
    ExecuteNonQueryNoneOpenClose(kCommitStatement);
  } catch (...) {
    // A commit that failed (a busy file, say) may leave the transaction open: it ends as a
    // rollback ends it, so that the wrapper does not stay in a transaction nobody can finish.
    try {
      ExecuteNonQueryNoneOpenClose(kRollbackStatement);
    } catch (const SqliteException&) {
      // the transaction had already ended; the commit's failure is the one to report
    }
    isTransaction_ = false;
    CloseAfterFailure();
    throw;
  }
  isTransaction_ = false;
  Close();
}

void SqliteDatabase::EndTransactionRollBack() {
  try {
    ExecuteNonQueryNoneOpenClose(kRollbackStatement);
  } catch (...) {
    isTransaction_ = false;
    CloseAfterFailure();
    throw;
  }
  isTransaction_ = false;
  Close();
}

bool SqliteDatabase::CheckDatabase() {
  try {
    ExecuteQuery(kCheckStatement);
    return true;
  } catch (const SqliteException&) {
    return false;
  }
}

std::shared_ptr<SqliteDatabase> Zel_SQLiteManager::GetDbConnection(const std::string& dbFilePath) {
  for (auto& c : databaseConnectionList)
    if (c.dbFilePath == dbFilePath) return c.sqliteDatabase;
  auto db = std::make_shared<SqliteDatabase>(dbFilePath);
  databaseConnectionList.push_back({dbFilePath, db});
  return db;
}

std::string QuoteIdentifier(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 2);
  out.push_back('`');
  for (char c : name) {
    if (c == '`') out.push_back('`');
    out.push_back(c);
  }
  out.push_back('`');
  return out;
}

}  // namespace Ludra
