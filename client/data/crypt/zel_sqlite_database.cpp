/*
 * Stores records as text in SQLite tables, with names and values enciphered when a cipher is set,
 * an optional mirror file and an optional hash beside each column that reveals altered cells.
 * Record operations take a table binding, build SQL with quoted names and bound values, and pass
 * it to the statement methods, which look up the wrapper for the current path and can repeat the
 * statement on the mirror. Records are read from the master alone. Transactions span both files,
 * with the master committed first, because the file check restores a damaged or missing copy from
 * the sound one. Names and values must be enciphered the same way when written and when searched
 * for, or nothing is found.
 */
#include "client/data/crypt/zel_sqlite_database.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <filesystem>
#include <exception>
#include <fstream>
#include <unordered_map>

#include "client/core/log/debug_log.h"
#include "client/data/crypt/crypt_database_settings.h"

namespace Ludra {

namespace fs = std::filesystem;

namespace {

// Writes two lowercase digits per byte, high half first: 0x1f becomes "1f".
std::string Hex(const unsigned char* p, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    out[2 * i] = kDigits[p[i] >> 4];
    out[2 * i + 1] = kDigits[p[i] & 0x0f];
  }
  return out;
}

std::string Join(const std::vector<std::string>& parts, const char* sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

// An empty condition leaves the statement as it is, so it applies to every row. Operations that
// must not do that check the condition before coming here.
std::string WithCondition(std::string statement, const QueryCondition& cond) {
  if (!cond.text.empty()) {
    statement += ' ';
    statement += cond.text;
  }
  return statement;
}

// Compares exactly, including case, and gives the first match or -1 when the binding has no such
// column.
int FieldIndex(const TableBinding& b, std::string_view name) {
  for (size_t i = 0; i < b.columns->size(); ++i)
    if ((*b.columns)[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Each parameter is written with its length, so different lists cannot produce the same key.
// Parameters "a" and "b" add "\n1:a\n1:b", while the single parameter "a\n1:b" adds "\n5:a\n1:b".
std::string QueryCondition::CacheKey() const {
  std::string key = text;
  for (const auto& p : params) {
    key += '\n';
    key += std::to_string(p.size());
    key += ':';
    key += p;
  }
  return key;
}

// ---- paths and wrappers ----

std::string Zel_SQLiteDatabaseBase::ExtensionSlaveDbFilePath() {
  // The mirror sits beside the main file with "_s" before the extension: data/user.db gives
  // data/user_s.db. The result is kept after the first call, so a later change of the main path
  // does not move it.
  if (cachedSlaveDbFilePath_.empty()) {
    fs::path main(ExtensionDbFilePath());
    fs::path name = main.stem();
    name += "_s";
    name += main.extension();
    cachedSlaveDbFilePath_ = (main.parent_path() / name).string();
  }
  return cachedSlaveDbFilePath_;
}

std::string Zel_SQLiteDatabaseBase::DbFilePath() {
  return overrideDbFilePath_.empty() ? ExtensionDbFilePath() : overrideDbFilePath_;
}

// An override of the main path has no effect here: without its own override the mirror's path
// still comes from ExtensionDbFilePath.
std::string Zel_SQLiteDatabaseBase::SlaveDbFilePath() {
  return overrideSlaveDbFilePath_.empty() ? ExtensionSlaveDbFilePath() : overrideSlaveDbFilePath_;
}

std::shared_ptr<SqliteDatabase> Zel_SQLiteDatabaseBase::Wrapper(const std::string& path,
                                                                std::shared_ptr<Ludra::SqliteDatabase>& cached,
                                                                std::string& cachedPath) {
  if (!cached || cachedPath != path) {
    // The manager gives the same wrapper for the same path text, so objects with equal paths share
    // its connection and its transaction.
    cached = Zel_SQLiteManager::Instance()->GetDbConnection(path);
    cachedPath = path;
  }
  // Every statement fetches its wrapper through here, also in the middle of a transaction. The
  // open mode and the log mode are therefore set only while none is running, so that an open
  // transaction is not disturbed.
  if (!cached->isTransaction()) {
    cached->SetOpenMode(OpenMode());
    cached->SetWriteAheadLog(UsesWriteAheadLog());
  }
  return cached;
}

void Zel_SQLiteDatabaseBase::KeepFilesOpen() {
  // Wrappers kept earlier are let go first; the path may have changed since, and they would
  // otherwise stay open with nothing left to release them.
  ReleaseFiles();
  kept_.push_back(SqliteDatabase());
  if (IsUseSlave()) kept_.push_back(SlaveSqliteDatabase());
  for (auto& db : kept_) db->SetKeepOpen(true);
}

void Zel_SQLiteDatabaseBase::ReleaseFiles() noexcept {
  // Works on the stored pointers and does not look the wrappers up again, so exactly those that
  // were kept open are released, even after a path change. With nothing kept it does nothing.
  for (auto& db : kept_) db->SetKeepOpen(false);
  kept_.clear();
}

std::shared_ptr<SqliteDatabase> Zel_SQLiteDatabaseBase::SqliteDatabase() {
  return Wrapper(DbFilePath(), cachedSqliteDatabase_, nowConnectSqliteDatabasePath_);
}

std::shared_ptr<SqliteDatabase> Zel_SQLiteDatabaseBase::SlaveSqliteDatabase() {
  return Wrapper(SlaveDbFilePath(), cachedSlaveSqliteDatabase_, nowConnectSlaveSqliteDatabasePath_);
}

// ---- cipher ----

std::string Zel_SQLiteDatabaseBase::Encrypt(const std::string& text) {
  ICryptLogic* c = CryptLogic();
  return c ? c->Encrypt(text) : text;
}

std::string Zel_SQLiteDatabaseBase::Decrypt(const std::string& text) {
  ICryptLogic* c = CryptLogic();
  return c ? c->Decrypt(text) : text;
}

// A value stays plain when there is no cipher or its column is marked as plain. Writers and
// conditions both come through here, so a searched value has the same form as the stored one.
std::string Zel_SQLiteDatabaseBase::EncryptValue(const std::string& text, bool cryptColumn) {
  ICryptLogic* c = CryptLogic();
  return c && cryptColumn ? c->Encrypt(text) : text;
}

std::string Zel_SQLiteDatabaseBase::DecryptValue(const std::string& text, bool cryptColumn) {
  ICryptLogic* c = CryptLogic();
  // An empty cell (a column added later with an empty default) stays empty.
  return c && cryptColumn && !text.empty() ? c->Decrypt(text) : text;
}

// The name is enciphered first and quoted afterwards, since the enciphered text may hold any
// character. Tables and columns are found again by this text, so the cipher has to give the same
// output for the same name every time.
std::string Zel_SQLiteDatabaseBase::QuotedName(const std::string& plainName) { return QuoteIdentifier(Encrypt(plainName)); }

// ---- statements ----

void Zel_SQLiteDatabaseBase::ExecuteNonQuery(const std::string& query, const SqliteParams& params, bool slave) {
  SqliteDatabase()->ExecuteNonQuery(query, params);
  // The mirror follows the master: if the master throws, the mirror is not touched. If the mirror
  // throws outside a transaction, the master's change is already in place.
  if (slave && IsUseSlave()) SlaveSqliteDatabase()->ExecuteNonQuery(query, params);
}

SqliteDataTable Zel_SQLiteDatabaseBase::ExecuteQuery(const std::string& query, const SqliteParams& params, bool slave) {
  SqliteDataTable table = SqliteDatabase()->ExecuteQuery(query, params);
  // The mirror's rows are dropped, but a failure there still reaches the caller.
  if (slave && IsUseSlave()) SlaveSqliteDatabase()->ExecuteQuery(query, params);
  return table;
}

void Zel_SQLiteDatabaseBase::BeginTransaction() {
  auto main = SqliteDatabase();
  main->BeginTransaction();
  if (IsUseSlave()) {
    // The master's transaction is already open here. If the mirror cannot begin, the master is
    // rolled back, so the caller never gets a transaction on only one copy, and isTransaction_
    // stays unset.
    try {
      SlaveSqliteDatabase()->BeginTransaction();
    } catch (...) {
      main->EndTransactionRollBack();
      throw;
    }
  }
  isTransaction_ = true;
}

void Zel_SQLiteDatabaseBase::EndTransactionCommit() {
  try {
    // A commit that fails (a full disk) ends as a rollback inside the wrapper.
    SqliteDatabase()->EndTransactionCommit();
  } catch (...) {
    // The mirror's transaction ends with it: left open, every later transaction would fail to
    // begin ("cannot start a transaction within a transaction") and no save would succeed again.
    EndTransactionRollBack();
    throw;
  }
  // Cleared before the mirror commits: the master's commit stands whatever happens next, and an
  // exception from the mirror must not leave this object believing that a transaction is still
  // open.
  isTransaction_ = false;
  // The master holds the records now; a mirror whose commit fails is repaired from it when the
  // files are next opened.
  if (IsUseSlave()) SlaveSqliteDatabase()->EndTransactionCommit();
}

void Zel_SQLiteDatabaseBase::EndTransactionRollBack() {
  // Each copy ends its own transaction, also when the other's rollback fails or it has none left
  // (its failed commit already ended it); the first failure is the one reported.
  std::exception_ptr first;
  auto rollBack = [&first](const std::shared_ptr<Ludra::SqliteDatabase>& db) {
    if (!db->isTransaction()) return;
    try {
      db->EndTransactionRollBack();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  };
  rollBack(SqliteDatabase());
  if (IsUseSlave()) rollBack(SlaveSqliteDatabase());
  // Cleared before the rethrow, so a failed rollback does not leave the flag set.
  isTransaction_ = false;
  if (first) std::rethrow_exception(first);
}

// Produces a file of zero length, which SQLite opens as a new empty database. Missing parent
// directories are created, an existing file loses its content, and a failure comes back as false
// instead of an exception.
bool Zel_SQLiteDatabaseBase::CopyEmptyDatabase(const std::string& toPath) {
  try {
    fs::path p(toPath);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out);
  } catch (const std::exception&) {
    return false;
  }
}

void Zel_SQLiteDatabaseBase::TruncateTable(const std::string& tableName) {
  // An empty name does nothing; it would otherwise be enciphered and quoted like a real one.
  if (tableName.empty()) return;
  ExecuteNonQuery("DELETE FROM " + QuotedName(tableName));
  // DELETE only marks pages as free; VACUUM rebuilds the file without them. SQLite refuses VACUUM
  // inside a transaction, so this method has to be called outside one.
  ExecuteNonQuery("VACUUM");
}

// Measures the main file alone, so pages still waiting in a write-ahead log beside it are not
// counted. A missing or unreadable file gives 0, the same as an empty one.
int64_t Zel_SQLiteDatabaseBase::GetDatabaseSize() {
  std::error_code ec;
  auto n = fs::file_size(DbFilePath(), ec);
  return ec ? 0 : static_cast<int64_t>(n);
}

int64_t Zel_SQLiteDatabaseBase::GetSlaveDatabaseSize() {
  std::error_code ec;
  auto n = fs::file_size(SlaveDbFilePath(), ec);
  return ec ? 0 : static_cast<int64_t>(n);
}

std::string Zel_SQLiteDatabaseBase::GetSQLiteVersion() {
  SqliteDataTable t = ExecuteQuery("select sqlite_version()");
  for (auto it = t.Rows.rbegin(); it != t.Rows.rend(); ++it)
    if (const SqliteValue* v = it->Get("sqlite_version()")) return SqliteValueText(*v);
  return "unknown";
}

void Zel_SQLiteDatabaseBase::CacheClear() {
  // Both lists are emptied together because a table's number is its position in each of them.
  tableNameList.clear();
  CacheContainerList.clear();
}

// ---- the row check ----

std::string Zel_SQLiteDatabaseBase::CreateHashCheckColumnName(const std::string& columnName) {
  const std::string& key = CryptDatabaseSettings::CheckColumnKey();
  // Every statement on a guarded table names each column's check column: two HMACs each time
  // for a name that only changes with the key, so the names are kept per key and column.
  thread_local std::unordered_map<std::string, std::string> known;
  std::string cacheKey = key;
  // The zero byte separates key from column: without it key "a" with column "bc" and key "ab" with
  // column "c" would share an entry. The map belongs to the thread, so it needs no lock.
  cacheKey += '\0';
  cacheKey += columnName;
  if (auto it = known.find(cacheKey); it != known.end()) return it->second;
  unsigned char first[EVP_MAX_MD_SIZE];
  unsigned int n1 = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(columnName.data()),
       columnName.size(), first, &n1);
  unsigned char second[EVP_MAX_MD_SIZE];
  unsigned int n2 = 0;
  // The second HMAC runs over the 20 raw bytes of the first, not over their hex form. SHA-1 gives
  // 20 bytes again, so the column name is 40 hex digits. Existing tables were created with these
  // names: any change to the key or the steps makes their check columns unfindable.
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), first, n1, second, &n2);
  return known.emplace(std::move(cacheKey), Hex(second, n2)).first->second;
}

std::string Zel_SQLiteDatabaseBase::SelectHashQuery(const std::string& quotedColumn) {
  std::string format = SELECT_HASH_QUERY_METHOD_FORMAT;
  // Only the first "{0}" is replaced. The format must contain one, because without it find gives
  // npos and replace throws std::out_of_range.
  return format.replace(format.find("{0}"), 3, quotedColumn);
}

std::string Zel_SQLiteDatabaseBase::FETCH_HASH_NAME_AS_PREFIX() { return CryptDatabaseSettings::CheckColumnKey() + "_"; }

// ---- the memory cache ----

int32_t Zel_SQLiteDatabaseBase::ConvertTableNameNumber(const std::string& name) {
  // A table's number is its position in tableNameList. An unseen name is appended there and gets
  // an empty container at the same position, so the two lists must only ever grow together.
  for (size_t i = 0; i < tableNameList.size(); ++i)
    if (tableNameList[i] == name) return static_cast<int32_t>(i);
  tableNameList.push_back(name);
  CacheContainer c;
  c.tableNumber = static_cast<int32_t>(tableNameList.size() - 1);
  CacheContainerList.push_back(std::move(c));
  return static_cast<int32_t>(tableNameList.size() - 1);
}

Zel_SQLiteDatabaseBase::CacheContainer& Zel_SQLiteDatabaseBase::GetCacheContainer(const std::string& name) {
  // Asking for an unseen name registers it, so the index is always in range, also for a pure
  // lookup.
  return CacheContainerList[static_cast<size_t>(ConvertTableNameNumber(name))];
}

std::shared_ptr<const void> Zel_SQLiteDatabaseBase::GetFromCache(const std::string& name, const std::string& key,
                                                                 std::type_index type) {
  // The list is held without its type, so the type must match as well as the query; otherwise two
  // record types using the same text would receive each other's rows. A null result means not
  // cached.
  for (const auto& d : GetCacheContainer(name).CacheDataList)
    if (d.type == type && d.queryString == key) return d.dataList;
  return nullptr;
}

void Zel_SQLiteDatabaseBase::AddCache(const std::string& name, const std::string& key, std::type_index type,
                                      std::shared_ptr<const void> list) {
  // Appends without looking for an existing entry. Since the lookup takes the first match, an
  // older entry with the same key and type wins until CacheClear.
  GetCacheContainer(name).CacheDataList.push_back({key, type, std::move(list)});
}

// ---- file checks ----

bool Zel_SQLiteDatabaseBase::CheckDatabaseBroken(Ludra::SqliteDatabase& database) { return database.CheckDatabase(); }

void Zel_SQLiteDatabaseBase::CheckDatabase() {
  // Existence is read before the check opens the database, because opening can create the file and
  // a lost copy would then look present.
  bool mainExists = fs::exists(DbFilePath());
  bool m = SqliteDatabase()->CheckDatabase();
  if (!IsUseSlave()) {
    if (!m) throw DatabaseError(BrokenDatabaseMessage());
    return;
  }
  // With two copies a missing file is a lost copy (opening would make it a new empty database
  // and hide the loss), so it is restored from the other.
  bool slaveExists = fs::exists(SlaveDbFilePath());
  if (!mainExists && !slaveExists) return;  // a new database: nothing was lost
  // A missing main file may just have been created empty and passed its check, so it counts as
  // unsound. With the main file lost and the mirror sound, m becomes false and s true, and the
  // mirror is copied over the main path.
  m = m && mainExists;
  // The existence test comes first so that a missing mirror is not created by opening it.
  bool s = slaveExists && SlaveSqliteDatabase()->CheckDatabase();
  if (m && s) return;
  if (!m && !s) throw DatabaseError("both of database are broken.");
  fs::path from(m ? DbFilePath() : SlaveDbFilePath());
  fs::path to(m ? SlaveDbFilePath() : DbFilePath());
  // The sound copy's log is folded into it first: the file alone is what gets copied.
  (m ? SqliteDatabase() : SlaveSqliteDatabase())->Checkpoint();
  // The bad file goes together with its side files: a log left from the old database could
  // otherwise be applied to the fresh copy that takes its name.
  fs::remove(to);
  Ludra::SqliteDatabase::RemoveSideFiles(to.string());
  if (to.has_parent_path()) fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

void Zel_SQLiteDatabaseBase::InitializeDatabase() {
  DbFilePath();
  if (IsUseSlave()) SlaveDbFilePath();
  CheckDatabase();
}

// ---- record operations ----

void Zel_SQLiteDatabaseBase::LogParseFailure(const std::string& column, const std::string& valueStr, const std::string& raw) {
  Zel::Common::Zel_Logger::Instance()->LogErrorFormat("parse failed. column name : {0}, valueStr : {1}, row.Value : {2}",
                                                      {column, valueStr, raw});
}

// Builds the clause and its parameters in one pass, so slots and values stay in the same order.
// With id = "7" and kind = {"a", "b"} the text is where id = ? AND kind IN (?, ?), apart from
// enciphering and quoting, with three parameters. No entries give an empty condition; an empty
// list gives IN (), which SQLite accepts and which matches nothing.
QueryCondition Zel_SQLiteDatabaseBase::WhereCondition(const TableBinding& b, const WhereDic& whereDic) {
  QueryCondition cond;
  for (const auto& [key, value] : whereDic) {
    cond.text += cond.text.empty() ? "where " : " AND ";
    int field = FieldIndex(b, key);
    if (field < 0) {
      // A condition on a column the table does not have matches no row (never "every row").
      Zel::Common::Zel_Logger::Instance()->LogErrorFormat("where key names no column. table : {0}, key : {1}",
                                                          {b.tableName, key});
      cond.text += "0";
      continue;
    }
    // The value must be enciphered exactly as its column stores it, or the comparison never
    // matches.
    bool crypt = (*b.cryptColumns)[static_cast<size_t>(field)];
    std::string column = QuotedName(key);
    if (const auto* list = std::get_if<std::vector<std::string>>(&value.value)) {
      cond.text += column + " IN (";
      for (size_t i = 0; i < list->size(); ++i) {
        cond.text += i ? ", ?" : "?";
        cond.params.push_back(EncryptValue((*list)[i], crypt));
      }
      cond.text += ")";
    } else {
      cond.text += column + " = ?";
      cond.params.push_back(EncryptValue(std::get<std::string>(value.value), crypt));
    }
  }
  return cond;
}

// Streams the matching rows to onRow without collecting them. False means that the table does not
// exist; an existing table without matching rows gives true and no calls. Other SQLite errors are
// passed on.
bool Zel_SQLiteDatabaseBase::FetchRows(const TableBinding& b, const QueryCondition& cond, void* ctx, RowSink onRow) {
  auto db = SqliteDatabase();
  const auto& columns = *b.columns;
  std::string table = QuotedName(b.tableName);
  bool guarded = NeedsCreatingHashCheckColumns() && !columns.empty();
  const std::string prefix = FETCH_HASH_NAME_AS_PREFIX();
  std::vector<std::string> checkColumns;
  try {
    std::string select = "select * from " + table;
    if (guarded) {
      SqliteDataTable count = db->ExecuteQuery("select count(*) from " + table);
      // The hash comparisons are added only when the table holds rows. An empty table has nothing
      // to compare, so the plain select is enough.
      bool hasRows = !count.Rows.empty() && !count.Rows[0].values.empty() && SqliteValueText(count.Rows[0].values[0]) != "0";
      if (hasRows) {
        std::vector<std::string> checks;
        for (const auto& c : columns) {
          std::string check = CreateHashCheckColumnName(c);
          // SQLite itself hashes the stored cell and compares it with the check column. The
          // outcome comes back as an extra result column named prefix plus the plain column name,
          // by which it is recognised below.
          checks.push_back(SelectHashQuery(QuotedName(c)) + " = " + QuoteIdentifier(check) + " as " +
                           QuoteIdentifier(prefix + c));
          checkColumns.push_back(std::move(check));
        }
        select = "select *, " + Join(checks, ", ") + " from " + table;
      } else {
        guarded = false;
      }
    }

    std::vector<int> fieldOf;      // result column -> field, -1 when none
    std::vector<int> checkResult;  // result columns of the check comparisons
    // These buffers are reused for every row, so the sink must copy whatever it wants to keep. A
    // field that the table lacks stays empty, with present at 0.
    std::vector<std::string> values(columns.size()), raw(columns.size());
    std::vector<char> present(columns.size(), 0);
    const auto& crypt = *b.cryptColumns;
    db->ForEachRow(
        WithCondition(select, cond), cond.params,
        [&](const SqliteRowView& row) {
          // A match is the integer 1. An altered cell gives 0, and a NULL in the cell or its hash
          // typically gives NULL, which is not an integer; both are refused before any cell of the
          // row is deciphered or handed on.
          for (int i : checkResult)
            if (row.ColumnType(i) != Ludra::SqliteDatabase::SQLITE_INTEGER || row.Int64(i) != 1) throw DataAlteredException();
          for (size_t i = 0; i < fieldOf.size(); ++i) {
            int f = fieldOf[i];
            if (f < 0) continue;
            raw[static_cast<size_t>(f)].assign(row.Text(static_cast<int32_t>(i)));
          }
          for (size_t f = 0; f < columns.size(); ++f)
            if (present[f]) values[f] = DecryptValue(raw[f], crypt[f]);
          onRow(ctx, values, raw, present);
        },
        [&](const SqliteRowView& row) {
          // Maps result columns to fields. The row callback reads fieldOf and checkResult, so this
          // has to run before the first row.
          int32_t n = row.ColumnCount();
          for (int32_t i = 0; i < n; ++i) {
            std::string name(row.ColumnName(i));
            // Every result column gets an entry, also the skipped ones, so that positions in
            // fieldOf equal result column numbers.
            fieldOf.push_back(-1);
            if (guarded && name.find(prefix) != std::string::npos) {
              checkResult.push_back(i);
              continue;
            }
            bool isCheckColumn = false;
            // Check column names are hashes that were never enciphered, so they are filtered out
            // before Decrypt sees them.
            for (const auto& c : checkColumns) isCheckColumn = isCheckColumn || c == name;
            if (isCheckColumn) continue;
            int f = FieldIndex(b, Decrypt(name));
            // The first result column of a name wins.
            if (f >= 0 && !present[static_cast<size_t>(f)]) {
              present[static_cast<size_t>(f)] = 1;
              fieldOf.back() = f;
            }
          }
        });
  } catch (const SqliteException& e) {
    if (e.IsNoSuchTable()) return false;
    throw;
  }
  return true;
}

// Expects one value per bound column, in the same order. On a guarded table each value is bound
// twice, once for the cell and once as input to the hash expression: columns id and name give four
// slots, filled with id, id, name, name.
void Zel_SQLiteDatabaseBase::InsertRow(const TableBinding& b, const std::vector<std::string>& values) {
  const auto& columns = *b.columns;
  bool guarded = NeedsCreatingHashCheckColumns();
  std::vector<std::string> names, slots;
  SqliteParams params;
  for (size_t i = 0; i < columns.size(); ++i) {
    std::string v = EncryptValue(values[i], (*b.cryptColumns)[i]);
    names.push_back(QuotedName(columns[i]));
    slots.push_back("?");
    params.push_back(v);
    if (guarded) {
      names.push_back(QuoteIdentifier(CreateHashCheckColumnName(columns[i])));
      slots.push_back(CREATE_HASH_QUERY_METHOD_FORMAT);
      // The hash covers the enciphered text, because that is what the select finds in the cell
      // when it checks the row.
      params.push_back(v);
    }
  }
  ExecuteNonQuery("insert into " + QuotedName(b.tableName) + " (" + Join(names, ", ") + ") values(" + Join(slots, ", ") + ")",
                  params);
}

void Zel_SQLiteDatabaseBase::UpdateRows(const TableBinding& b, const std::vector<std::string>& values,
                                        const QueryCondition& cond) {
  // Without a condition the statement would overwrite every row with one record, so it is refused.
  if (cond.empty()) throw DatabaseError("after query is null.");
  const auto& columns = *b.columns;
  bool guarded = NeedsCreatingHashCheckColumns();
  std::vector<std::string> sets;
  SqliteParams params;
  for (size_t i = 0; i < columns.size(); ++i) {
    std::string v = EncryptValue(values[i], (*b.cryptColumns)[i]);
    sets.push_back(QuotedName(columns[i]) + " = ?");
    params.push_back(v);
    if (guarded) {
      sets.push_back(QuoteIdentifier(CreateHashCheckColumnName(columns[i])) + " = " + CREATE_HASH_QUERY_METHOD_FORMAT);
      params.push_back(v);
    }
  }
  // SQLite fills the slots from left to right and the where clause follows the set list, so the
  // condition's parameters must come last.
  params.insert(params.end(), cond.params.begin(), cond.params.end());
  ExecuteNonQuery(WithCondition("update " + QuotedName(b.tableName) + " set " + Join(sets, ", "), cond), params);
}

void Zel_SQLiteDatabaseBase::DeleteRows(const TableBinding& b, const QueryCondition& cond) {
  // A delete without a condition would empty the table; that is what TruncateTable is for.
  if (cond.empty()) throw DatabaseError("deleteQuery is empty.");
  ExecuteNonQuery(WithCondition("delete from " + QuotedName(b.tableName), cond), cond.params);
}

int32_t Zel_SQLiteDatabaseBase::CountRows(const TableBinding& b, const QueryCondition& cond) {
  // A type without columns counts rows.
  std::string counted = b.columns->empty() ? "*" : QuotedName((*b.columns)[0]);
  // Counting a column skips rows where it is NULL, so the result is the number of rows with a
  // value in the first bound column.
  std::string statement = "select count(" + counted + ") from " + QuotedName(b.tableName);
  // The master answers; the mirror's answer was read and thrown away.
  SqliteDataTable t = ExecuteQuery(WithCondition(statement, cond), cond.params);
  if (t.Rows.empty() || t.Rows[0].values.empty()) return 0;
  const SqliteValue& v = t.Rows[0].values[0];
  if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<int32_t>(*i);
  // Reached only when the result is not an integer. Text without leading digits leaves n at 0.
  int32_t n = 0;
  std::string text = SqliteValueText(v);
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

// Every column is TEXT, followed on a guarded table by its check column. A failure, including a
// table that already exists, is logged and returned as false, so callers have to look at the
// result.
bool Zel_SQLiteDatabaseBase::CreateTableFor(const TableBinding& b) {
  try {
    std::vector<std::string> defs;
    for (const auto& c : *b.columns) {
      defs.push_back(QuotedName(c) + " TEXT");
      if (NeedsCreatingHashCheckColumns()) defs.push_back(QuoteIdentifier(CreateHashCheckColumnName(c)) + " TEXT");
    }
    ExecuteNonQuery("create table " + QuotedName(b.tableName) + "(" + Join(defs, ",") + ")");
    return true;
  } catch (const std::exception& e) {
    Zel::Common::Zel_Logger::Instance()->LogError(std::string("create table failed: ") + e.what());
    return false;
  }
}

bool Zel_SQLiteDatabaseBase::AddTableColumnFor(const TableBinding& b, const std::string& column) {
  try {
    std::string table = QuotedName(b.tableName);
    // Existing rows receive an empty cell, which DecryptValue leaves empty instead of handing it
    // to the cipher.
    ExecuteNonQuery("alter table " + table + " add column " + QuotedName(column) + " TEXT default ''");
    // Existing rows get EMPTY_HASH beside their empty cell. It has to equal what the hash
    // expression gives for an empty text, or every older row would count as altered on the next
    // read.
    if (NeedsCreatingHashCheckColumns())
      ExecuteNonQuery("alter table " + table + " add column " + QuoteIdentifier(CreateHashCheckColumnName(column)) +
                      " TEXT default '" + EMPTY_HASH + "'");
    return true;
  } catch (const std::exception& e) {
    Zel::Common::Zel_Logger::Instance()->LogError(std::string("add column failed: ") + e.what());
    return false;
  }
}

bool Zel_SQLiteDatabaseBase::ExistTableFor(const TableBinding& b) {
  // The catalogue holds the enciphered name, so that is what is compared, bound as a value and
  // therefore not quoted. The last argument sends the query to the mirror too, but only the
  // master's answer counts.
  SqliteDataTable t = ExecuteQuery("select name from sqlite_master WHERE type='table' AND name=?", {Encrypt(b.tableName)}, true);
  return !t.Rows.empty();
}

std::shared_ptr<SqliteDatabase> Zel_SQLiteDatabaseUniversul::SqliteDatabase() {
  // Keeps a wrapper of its own instead of asking the manager, so its connection and transactions
  // are not shared with other objects on the same path. A changed path replaces the wrapper at the
  // next call.
  std::string path = DbFilePath();
  if (!own_ || own_->pathDB() != path) own_ = std::make_shared<Ludra::SqliteDatabase>(path, OpenMode());
  return own_;
}

}  // namespace Ludra
