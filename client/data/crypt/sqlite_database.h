#pragma once
// The lowest layer under every local database: one SQLite file wrapped in a small object that
// opens it, runs one statement at a time and hands results back as tables of rows.
//
// Outside a transaction each statement opens the file, runs and closes it again; inside one the
// connection stays open. Native failures surface as SqliteException with the SQLite result
// code. Every value that comes from outside reaches SQLite as a bound parameter; the text of a
// statement is built by the table layer from quoted identifiers only.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <string_view>
#include <variant>
#include <vector>

#include "client/core/app/zel_plain_singleton.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Ludra {

// SQLite's primary result codes, as its C interface defines them.
struct SqliteResult {
  static constexpr int32_t SQLITE_OK = 0;
  static constexpr int32_t SQLITE_ERROR = 1;
  static constexpr int32_t SQLITE_INTERNAL = 2;
  static constexpr int32_t SQLITE_PERM = 3;
  static constexpr int32_t SQLITE_ABORT = 4;
  static constexpr int32_t SQLITE_BUSY = 5;
  static constexpr int32_t SQLITE_LOCKED = 6;
  static constexpr int32_t SQLITE_NOMEM = 7;
  static constexpr int32_t SQLITE_READONLY = 8;
  static constexpr int32_t SQLITE_INTERRUPT = 9;
  static constexpr int32_t SQLITE_IOERR = 10;
  static constexpr int32_t SQLITE_CORRUPT = 11;
  static constexpr int32_t SQLITE_NOTFOUND = 12;
  static constexpr int32_t SQLITE_FULL = 13;
  static constexpr int32_t SQLITE_CANTOPEN = 14;
  static constexpr int32_t SQLITE_PROTOCOL = 15;
  static constexpr int32_t SQLITE_EMPTY = 16;
  static constexpr int32_t SQLITE_SCHEMA = 17;
  static constexpr int32_t SQLITE_TOOBIG = 18;
  static constexpr int32_t SQLITE_CONSTRAINT = 19;
  static constexpr int32_t SQLITE_MISMATCH = 20;
  static constexpr int32_t SQLITE_MISUSE = 21;
  static constexpr int32_t SQLITE_NOLFS = 22;
  static constexpr int32_t SQLITE_AUTH = 23;
  static constexpr int32_t SQLITE_FORMAT = 24;
  static constexpr int32_t SQLITE_RANGE = 25;
  static constexpr int32_t SQLITE_NOTADB = 26;
  static constexpr int32_t SQLITE_NOTICE = 27;
  static constexpr int32_t SQLITE_WARNING = 28;
  static constexpr int32_t SQLITE_ROW = 100;
  static constexpr int32_t SQLITE_DONE = 101;
};

class SqliteException : public std::runtime_error {
 public:
  SqliteException(const std::string& message, int32_t resultCode = 0);
  int32_t SqliteResultCode() const { return resultCode_; }
  bool IsNativeSqliteError() const { return resultCode_ > SqliteResult::SQLITE_OK; }
  // The message without the separator and code.
  const std::string& BaseMessage() const { return baseMessage_; }
  // A statement that names a table the file does not hold.
  bool IsNoSuchTable() const;

  static constexpr const char* kSeparator = " / sqlite result code : ";

 private:
  std::string baseMessage_;
  int32_t resultCode_;
};

// A value of one result cell: null, integer (64-bit), double, text or bytes.
using SqliteValue = std::variant<std::monostate, int64_t, double, std::string, std::vector<uint8_t>>;

// The value as text: integers and doubles in decimal, bytes as they are, null as empty text.
std::string SqliteValueText(const SqliteValue& value);

// One result row: a small ordered map from column name to value (first key wins on lookup).
class SqliteDataRow {
 public:
  static constexpr int32_t ColumnAddNum = 10;

  const SqliteValue* Get(std::string_view key) const;
  bool Set(std::string_view key, SqliteValue value);
  // Set, or Add when no entry has the key.
  void Put(std::string_view key, SqliteValue value);
  void Add(std::string key, SqliteValue value);
  int32_t useLength() const { return static_cast<int32_t>(keys.size()); }

  std::vector<std::string> keys;
  std::vector<SqliteValue> values;
};

class SqliteDataTable {
 public:
  // Raises std::out_of_range when the value count differs from the column count.
  void AddRow(std::vector<SqliteValue> values);
  const SqliteDataRow& operator[](size_t i) const { return Rows.at(i); }

  std::vector<std::string> Columns;
  std::vector<SqliteDataRow> Rows;
};

// The values bound to a statement's "?" parameters, in order; all are text.
using SqliteParams = std::vector<std::string>;

// A result row as it is stepped, without copying (valid only inside the row callback).
class SqliteRowView {
 public:
  explicit SqliteRowView(sqlite3_stmt* stmt) : stmt_(stmt) {}
  int32_t ColumnCount() const;
  std::string_view ColumnName(int32_t i) const;
  int32_t ColumnType(int32_t i) const;
  // The cell as UTF-8 text (empty for null).
  std::string_view Text(int32_t i) const;
  int64_t Int64(int32_t i) const;
  SqliteValue Value(int32_t i) const;

 private:
  sqlite3_stmt* stmt_;
};

enum class SqliteOpenMode : int32_t {
  ReadWriteCreate = 0,  // the native default: a missing file is created empty
  ReadWrite = 1,        // the file must exist
  ReadOnly = 2,         // the file must exist; nothing is ever written
};

class SqliteDatabase {
 public:
  // Native column types.
  static constexpr int32_t SQLITE_INTEGER = 1;
  static constexpr int32_t SQLITE_FLOAT = 2;
  static constexpr int32_t SQLITE_TEXT = 3;
  static constexpr int32_t SQLITE_BLOB = 4;
  static constexpr int32_t SQLITE_NULL = 5;
  // The native library this layer links.
  static constexpr const char* SQLITE_LIB = "sqlite3";

  explicit SqliteDatabase(std::string dbPath, SqliteOpenMode mode = SqliteOpenMode::ReadWriteCreate);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  const std::string& pathDB() const { return pathDB_; }
  bool IsConnectionOpend() const { return connection_ != nullptr; }
  bool isTransaction() const { return isTransaction_; }
  SqliteOpenMode OpenMode() const { return mode_; }
  // Takes effect at the next open.
  void SetOpenMode(SqliteOpenMode mode) { mode_ = mode; }
  // Write-ahead log with synchronous NORMAL, left in place when the connection closes (takes
  // effect at the next open of a writable connection). A commit then appends to the log without
  // a sync: it survives a kill of the process at once and a power loss as a consistent older
  // state; the log is synced when it is checkpointed into the file.
  void SetWriteAheadLog(bool on) { writeAheadLog_ = on; }
  bool WriteAheadLog() const { return writeAheadLog_; }
  // Keeps the connection open between statements while on, for a file written many times: no
  // statement pays an open, and a write-ahead log's index ("-shm") stays valid. Once the last
  // connection of a file closes, the next open rebuilds that index by reading and checksumming
  // the whole log, which grows to a thousand pages between checkpoints; closing after every
  // statement made each save pay that read on both copies. The connection is opened again when
  // the path no longer names the file it has open (moved, removed or replaced). Off closes it.
  void SetKeepOpen(bool on);
  // Moves everything the write-ahead log holds into the file itself and empties the log, so that
  // the file alone holds the whole database (before it is copied). Nothing for other journals.
  void Checkpoint();
  // The files SQLite keeps beside a database: the rollback journal, the write-ahead log and its
  // index. They belong to the file they lie beside and must never meet another one.
  static std::vector<std::string> SideFiles(const std::string& dbPath);
  static void RemoveSideFiles(const std::string& dbPath);

  void Open() { Open(pathDB_); }
  void Open(const std::string& path);
  void Close();

  SqliteDataTable ExecuteQuery(const std::string& query, const SqliteParams& params = {});
  // Streams the rows to `onRow`; `onColumns` runs once before the first row (names and count).
  void ForEachRow(const std::string& query, const SqliteParams& params, const std::function<void(const SqliteRowView&)>& onRow,
                  const std::function<void(const SqliteRowView&)>& onColumns = {});
  void ExecuteNonQuery(const std::string& query, const SqliteParams& params = {});
  // The same without opening or closing the connection (inside transactions).
  void ExecuteNonQueryNoneOpenClose(const std::string& query, const SqliteParams& params = {});
  // Runs every statement of the text in order; the first failure stops the script.
  void ExecuteScript(const std::string& script);

  // The rows the last insert, update or delete on the open connection changed (0 when none is
  // open); meaningful while the connection stays open, inside a transaction or kept open.
  int64_t ChangedRows() const;

  void BeginTransaction();
  void EndTransactionCommit();
  // Rolls back, ends the transaction state and closes, whether or not the rollback succeeded.
  void EndTransactionRollBack();

  // Whether the file is a usable database: a schema read succeeds. Any failure, a failed open
  // included, counts as not usable.
  bool CheckDatabase();

  // Called with the text and parameters of every statement before it runs.
  using StatementObserver = std::function<void(const std::string& sql, const SqliteParams& params)>;
  void SetStatementObserver(StatementObserver observer) { observer_ = std::move(observer); }

 private:
  sqlite3_stmt* Prepare(const std::string& query, const SqliteParams& params);
  // A statement that ran to its end goes back to the cache under its text (reset, bindings
  // cleared) for the connection's next use of the same text; otherwise it is finalized.
  void Release(const std::string& query, sqlite3_stmt* stmt);
  void Finalize(sqlite3_stmt* stmt);
  void FinalizeCachedStatements() noexcept;
  void RunNonQuery(const std::string& query, const SqliteParams& params, bool openClose);
  // Closes after a failure without hiding it behind a failure of the close.
  void CloseAfterFailure() noexcept;
  void CloseConnection();
  bool IsTheOpenedFile() const;
  std::string ErrorMessage() const;

  std::string pathDB_;
  SqliteOpenMode mode_;
  sqlite3* connection_ = nullptr;
  bool isTransaction_ = false;
  bool writeAheadLog_ = false;
  bool keepOpen_ = false;
  // The file the open connection has open (device and inode).
  uint64_t openedDevice_ = 0, openedInode_ = 0;
  StatementObserver observer_;
  // Statements prepared on the open connection, by their text: a file written many times (a
  // save's rows, the same count and update each time) parses each once per connection rather
  // than once per run. Finalized before the connection closes.
  std::unordered_map<std::string, sqlite3_stmt*> cachedStatements_;
};

// One wrapper per file path, shared by every user of that path (the exact spelling counts).
class Zel_SQLiteManager : public Zel::Common::Zel_Singleton<Zel_SQLiteManager> {
 public:
  struct DatabaseConnection {
    std::string dbFilePath;
    std::shared_ptr<SqliteDatabase> sqliteDatabase;
  };

  std::shared_ptr<SqliteDatabase> GetDbConnection(const std::string& dbFilePath);

  std::vector<DatabaseConnection> databaseConnectionList;
};

// `name` quoted as an SQL identifier (back-quotes, an inner back-quote doubled).
std::string QuoteIdentifier(std::string_view name);

}  // namespace Ludra
