#pragma once
// The generic base of every local database: plain records (engine/records.h field lists) map to
// SQLite tables; all SQL is built here. Table and column names are passed through the optional
// cipher and quoted as identifiers; every value is a bound parameter. Results may be cached in
// memory per table and condition, a second copy of the file (the slave) may be kept in step and
// repaired from, and each value may be guarded by a check column so that edited rows are found.
//
// A record type names its table and its plain-text columns with the marks of
// zel_sqlite_attributes.h.
#include <array>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "client/core/app/zel_plain_singleton.h"
#include "client/data/crypt/database_text_cipher.h"
#include "client/data/crypt/zel_sqlite_attributes.h"
#include "client/data/crypt/sqlite_database.h"
#include "engine/records.h"

namespace Ludra {

// A failure of the table layer the caller must see (a broken file, a refused statement).
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A guarded row whose value was changed without its check column.
class DataAlteredException : public std::runtime_error {
 public:
  DataAlteredException() : std::runtime_error("data was altered.") {}
};

// The text after "from `table`": a condition with its bound values, and an optional tail
// (" limit 1") that is part of the statement and of the cache key.
struct QueryCondition {
  std::string text;
  SqliteParams params;

  bool empty() const { return text.empty(); }
  // A key that tells two conditions apart exactly (text and every value).
  std::string CacheKey() const;
};

// The value of one where-pair: one text, or a list of texts (an IN list).
struct WhereValue {
  std::variant<std::string, std::vector<std::string>> value;

  WhereValue() = default;
  WhereValue(std::string v) : value(std::move(v)) {}
  WhereValue(const char* v) : value(std::string(v)) {}
  WhereValue(std::vector<std::string> v) : value(std::move(v)) {}
  template <class I>
  requires std::is_integral_v<I> WhereValue(I v) : value(std::to_string(v)) {}
  template <class I>
  requires std::is_integral_v<I> WhereValue(const std::vector<I>& v) : value(std::vector<std::string>()) {
    auto& list = std::get<std::vector<std::string>>(value);
    for (I i : v) list.push_back(std::to_string(i));
  }
};

// Column name to wanted value, in order.
using WhereDic = std::vector<std::pair<std::string, WhereValue>>;

namespace sqlite_record {

template <class T>
struct IsTuple : std::false_type {};
template <class... A>
struct IsTuple<std::tuple<A...>> : std::true_type {};

template <class R>
std::string TableName() {
  if constexpr (requires { R::TableNameAttribute.tableName; }) {
    return R::TableNameAttribute.tableName;
  } else {
    return Zel::Common::detail::SimpleTypeName(typeid(R));
  }
}

template <engine::Record R>
const std::vector<std::string>& ColumnNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    engine::ApplyFields([&](const auto&... f) { (out.emplace_back(f.name), ...); }, R::FieldList());
    return out;
  }();
  return names;
}

// Whether the column's value is enciphered: false for a column the record marks as plain.
template <class R>
constexpr bool IsCryptValue(std::string_view column) {
  if constexpr (requires { R::NoneCryptValueAttribute.Marks(column); }) {
    return !R::NoneCryptValueAttribute.Marks(column);
  } else {
    return true;
  }
}

// IsCryptValue of each column, in field order.
template <engine::Record R>
const std::vector<bool>& CryptColumns() {
  static const std::vector<bool> flags = [] {
    std::vector<bool> out;
    for (const auto& name : ColumnNames<R>()) out.push_back(IsCryptValue<R>(name));
    return out;
  }();
  return flags;
}

template <class M>
std::string ToText(const M& v) {
  if constexpr (std::is_same_v<M, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<M, bool>) {
    return v ? "1" : "0";
  } else if constexpr (std::is_enum_v<M>) {
    return std::to_string(static_cast<std::underlying_type_t<M>>(v));
  } else if constexpr (std::is_integral_v<M>) {
    return std::to_string(v);
  } else if constexpr (std::is_floating_point_v<M>) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
  } else {
    static_assert(sizeof(M) == 0, "a table column must be text, a number or an enumeration");
  }
}

// Parses `text` into `m`; false (member unchanged) when it does not parse. Empty text is 0.
template <class M>
bool FromText(M& m, std::string_view text) {
  if constexpr (std::is_same_v<M, std::string>) {
    m.assign(text);
    return true;
  } else if constexpr (std::is_enum_v<M> || std::is_integral_v<M> || std::is_floating_point_v<M>) {
    using N = typename std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>, std::type_identity<M>>::type;
    using P = std::conditional_t<std::is_same_v<N, bool>, int32_t, N>;
    if (text.empty()) {
      m = static_cast<M>(P{});
      return true;
    }
    P v{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    m = static_cast<M>(v);
    return true;
  } else {
    static_assert(sizeof(M) == 0, "a table column must be text, a number or an enumeration");
  }
}

template <engine::Record R>
std::vector<std::string> FieldTexts(const R& r) {
  std::vector<std::string> out;
  out.reserve(engine::FieldCount<R>());
  engine::ForEachField(r, [&](const char*, const auto& m) { out.push_back(ToText(m)); });
  return out;
}

template <engine::Record R>
using Setter = bool (*)(R&, std::string_view);

template <engine::Record R, size_t... I>
constexpr auto MakeSetters(std::index_sequence<I...>) {
  return std::array<Setter<R>, sizeof...(I)>{
      +[](R& r, std::string_view text) { return FromText(r.*(engine::GetField<I>(R::FieldList()).member), text); }...};
}

// Sets field `index` of `r` from text; false when the text does not parse.
template <engine::Record R>
bool SetField(R& r, size_t index, std::string_view text) {
  static constexpr auto setters = MakeSetters<R>(std::make_index_sequence<engine::FieldCount<R>()>{});
  return setters[index](r, text);
}

}  // namespace sqlite_record

// What the non-generic core needs to know of a record type.
struct TableBinding {
  std::string tableName;                    // plain
  const std::vector<std::string>* columns;  // plain names, in field order
  const std::vector<bool>* cryptColumns;
  std::type_index type;
};

// The non-generic part of every table database (paths, wrappers, cipher, cache, statements).
class Zel_SQLiteDatabaseBase {
 public:
  virtual ~Zel_SQLiteDatabaseBase() { ReleaseFiles(); }

  // ---- overridable options ----
  virtual bool IsUseSlave() const { return false; }
  virtual ICryptLogic* CryptLogic() { return nullptr; }
  virtual std::string ExtensionDbFilePath() = 0;
  // The main file's folder, its name without extension, "_s", its extension.
  virtual std::string ExtensionSlaveDbFilePath();
  virtual bool IsMemoryCache() const { return false; }
  virtual bool NeedsCreatingHashCheckColumns() const { return false; }
  // How the files are opened (a database that only reads opens them read-only).
  virtual SqliteOpenMode OpenMode() const { return SqliteOpenMode::ReadWriteCreate; }
  // Whether the files keep a write-ahead log (see SqliteDatabase::SetWriteAheadLog): for the
  // client's own saves, written many times, never for a file built and then renamed into place.
  virtual bool UsesWriteAheadLog() const { return false; }
  virtual std::shared_ptr<Ludra::SqliteDatabase> SqliteDatabase();
  virtual std::shared_ptr<Ludra::SqliteDatabase> SlaveSqliteDatabase();

  // ---- connections kept open ----
  // Keeps the connections to the files (the slave too, when used) open between statements while
  // this database lives or until ReleaseFiles (see SqliteDatabase::SetKeepOpen): for a file
  // written many times, where every statement would otherwise pay an open and a schema read.
  void KeepFilesOpen();
  // Closes the connections kept open: before a file is moved aside or removed, so that no
  // connection goes on writing a file (or its log) that is no longer the one at its path.
  void ReleaseFiles() noexcept;

  // ---- paths ----
  std::string DbFilePath();
  std::string SlaveDbFilePath();
  const std::string& OverrideDbFilePath() const { return overrideDbFilePath_; }
  void SetOverrideDbFilePath(std::string p) { overrideDbFilePath_ = std::move(p); }
  const std::string& OverrideSlaveDbFilePath() const { return overrideSlaveDbFilePath_; }
  void SetOverrideSlaveDbFilePath(std::string p) { overrideSlaveDbFilePath_ = std::move(p); }

  // ---- cipher ----
  std::string Encrypt(const std::string& text);
  std::string Decrypt(const std::string& text);
  std::string EncryptValue(const std::string& text, bool cryptColumn);
  std::string DecryptValue(const std::string& text, bool cryptColumn);
  // The quoted, enciphered identifier of a table or column.
  std::string QuotedName(const std::string& plainName);

  // ---- statements ----
  void ExecuteNonQuery(const std::string& query, const SqliteParams& params = {}, bool slave = true);
  SqliteDataTable ExecuteQuery(const std::string& query, const SqliteParams& params = {}, bool slave = false);
  void BeginTransaction();
  void EndTransactionCommit();
  void EndTransactionRollBack();
  bool isTransaction() const { return isTransaction_; }
  // Writes a zero-length file (an empty database); false on failure.
  static bool CopyEmptyDatabase(const std::string& toPath);
  // Empties a table (its plain name); nothing for an empty name.
  void TruncateTable(const std::string& tableName);
  int64_t GetDatabaseSize();
  int64_t GetSlaveDatabaseSize();
  std::string GetSQLiteVersion();
  void CacheClear();

  // ---- the row check ----
  // The built-in default of the key that names the check columns (the key in use is the
  // setting CryptDatabaseSettings::CheckColumnKey, which starts from it).
  static constexpr const char* CREATE_HASH_CHECK_COLUMN_KEY = "k3Rw9";
  // The check expression over the value written (a bound "?") and over a quoted column ({0}):
  // the upper-case hex of "^" + the stored value + "$".
  static constexpr const char* CREATE_HASH_QUERY_METHOD_FORMAT = "hex('^' || ? || '$')";
  static constexpr const char* SELECT_HASH_QUERY_METHOD_FORMAT = "hex('^' || {0} || '$')";
  // The check value of an empty text (hex of "^$"), the default of a check column added later.
  static constexpr const char* EMPTY_HASH = "5E24";
  // The prefix of the check results' column aliases: the check key in use followed by "_".
  static std::string FETCH_HASH_NAME_AS_PREFIX();
  static std::string CreateHashCheckColumnName(const std::string& columnName);
  static std::string SelectHashQuery(const std::string& quotedColumn);

  // ---- the memory cache ----
  struct CacheData {
    std::string queryString;
    std::type_index type;
    std::shared_ptr<const void> dataList;
  };
  struct CacheContainer {
    int32_t tableNumber = -1;
    std::vector<CacheData> CacheDataList;
  };
  int32_t ConvertTableNameNumber(const std::string& name);
  CacheContainer& GetCacheContainer(const std::string& name);
  std::shared_ptr<const void> GetFromCache(const std::string& name, const std::string& key, std::type_index type);
  void AddCache(const std::string& name, const std::string& key, std::type_index type, std::shared_ptr<const void> list);

  std::vector<std::string> tableNameList;
  std::vector<CacheContainer> CacheContainerList;

  // ---- file checks ----
  // Checks the main file (and the slave): a single broken copy is repaired from the other;
  // raises DatabaseError when no usable copy is left.
  void CheckDatabase();
  static bool CheckDatabaseBroken(Ludra::SqliteDatabase& database);
  // The message when the only file is not usable.
  virtual std::string BrokenDatabaseMessage() const { return "database is broken."; }

 protected:
  // Creation: reads the paths (a derived class may prepare its files there), then checks them.
  virtual void InitializeDatabase();

  // ---- the core of the record operations ----
  // Calls onRow for each row with the deciphered text of every field (present[i] false for a
  // field the row does not carry). Returns false when the table does not exist.
  // `raw` holds the stored text of each field, before deciphering.
  using RowSink = void (*)(void* ctx, const std::vector<std::string>& values, const std::vector<std::string>& raw,
                           const std::vector<char>& present);
  bool FetchRows(const TableBinding& b, const QueryCondition& cond, void* ctx, RowSink onRow);
  QueryCondition WhereCondition(const TableBinding& b, const WhereDic& whereDic);
  void InsertRow(const TableBinding& b, const std::vector<std::string>& values);
  void UpdateRows(const TableBinding& b, const std::vector<std::string>& values, const QueryCondition& cond);
  void DeleteRows(const TableBinding& b, const QueryCondition& cond);
  int32_t CountRows(const TableBinding& b, const QueryCondition& cond);
  bool CreateTableFor(const TableBinding& b);
  bool AddTableColumnFor(const TableBinding& b, const std::string& column);
  bool ExistTableFor(const TableBinding& b);
  // Logged for a value that does not parse into its field.
  static void LogParseFailure(const std::string& column, const std::string& valueStr, const std::string& raw);

 private:
  std::shared_ptr<Ludra::SqliteDatabase> Wrapper(const std::string& path, std::shared_ptr<Ludra::SqliteDatabase>& cached,
                                                 std::string& cachedPath);

  std::string overrideDbFilePath_, overrideSlaveDbFilePath_;
  std::shared_ptr<Ludra::SqliteDatabase> cachedSqliteDatabase_, cachedSlaveSqliteDatabase_;
  std::vector<std::shared_ptr<Ludra::SqliteDatabase>> kept_;
  std::string nowConnectSqliteDatabasePath_, nowConnectSlaveSqliteDatabasePath_;
  std::string cachedSlaveDbFilePath_;
  bool isTransaction_ = false;
};

// A list of records as returned by a fetch. With the memory cache on, the same object is
// returned for the same condition; callers treat it as read-only.
template <class R>
using RecordList = std::shared_ptr<const std::vector<R>>;

template <class T>
class Zel_SQLiteDatabase : public Zel::Common::Zel_Singleton<T>, public Zel_SQLiteDatabaseBase {
 public:
  // The instance; a failed creation (a broken file) removes the half-made instance and raises.
  static T* Instance() {
    try {
      return Zel::Common::Zel_Singleton<T>::Instance();
    } catch (...) {
      Zel::Common::Zel_Singleton<T>::RemoveInstance();
      throw;
    }
  }

  template <engine::Record R>
  static TableBinding Binding() {
    return {sqlite_record::TableName<R>(), &sqlite_record::ColumnNames<R>(), &sqlite_record::CryptColumns<R>(),
            std::type_index(typeid(R))};
  }

  template <engine::Record R>
  QueryCondition GetWhereQueryStr(const WhereDic& whereDic) {
    return WhereCondition(Binding<R>(), whereDic);
  }

  template <engine::Record R>
  static WhereDic CreateWhereDic(const R& data) {
    WhereDic out;
    const auto& names = sqlite_record::ColumnNames<R>();
    auto texts = sqlite_record::FieldTexts(data);
    for (size_t i = 0; i < names.size(); ++i) out.emplace_back(names[i], WhereValue(texts[i]));
    return out;
  }

  template <engine::Record R>
  RecordList<R> FetchAll(const QueryCondition& cond = {}) {
    TableBinding b = Binding<R>();
    std::string table = Encrypt(b.tableName);
    std::string key;
    if (IsMemoryCache()) {
      key = cond.CacheKey();
      if (auto hit = GetFromCache(table, key, b.type)) return std::static_pointer_cast<const std::vector<R>>(hit);
    }
    auto list = std::make_shared<std::vector<R>>();
    struct Ctx {
      std::vector<R>* list;
      const std::vector<std::string>* columns;
    } ctx{list.get(), b.columns};
    bool exists = FetchRows(b, cond, &ctx,
                            [](void* p, const std::vector<std::string>& values, const std::vector<std::string>& raw,
                               const std::vector<char>& present) {
                              auto* c = static_cast<Ctx*>(p);
                              R& r = c->list->emplace_back();
                              for (size_t i = 0; i < values.size(); ++i) {
                                if (!present[i]) continue;
                                if (!sqlite_record::SetField(r, i, values[i]))
                                  LogParseFailure((*c->columns)[i], values[i], raw[i]);
                              }
                            });
    if (exists && IsMemoryCache()) AddCache(table, key, b.type, list);
    return list;
  }
  template <engine::Record R>
  RecordList<R> FetchAll(const WhereDic& whereDic) {
    return FetchAll<R>(GetWhereQueryStr<R>(whereDic));
  }

  // The first row of the condition followed by " limit 1" (cached under its own key), or null.
  template <engine::Record R>
  std::shared_ptr<const R> FetchOne(const QueryCondition& cond = {}) {
    QueryCondition limited = cond;
    limited.text += limited.text.empty() ? "limit 1" : " limit 1";
    RecordList<R> list = FetchAll<R>(limited);
    if (list->empty()) return nullptr;
    return std::shared_ptr<const R>(list, &list->front());
  }
  template <engine::Record R>
  std::shared_ptr<const R> FetchOne(const WhereDic& whereDic) {
    return FetchOne<R>(GetWhereQueryStr<R>(whereDic));
  }

  template <engine::Record R>
  void Insert(const R& data) {
    InsertRow(Binding<R>(), sqlite_record::FieldTexts(data));
  }
  template <engine::Record R>
  void Update(const R& data, const QueryCondition& afterQuery) {
    UpdateRows(Binding<R>(), sqlite_record::FieldTexts(data), afterQuery);
  }
  template <engine::Record R>
  void Update(const R& data, const WhereDic& whereDic) {
    Update(data, GetWhereQueryStr<R>(whereDic));
  }
  template <engine::Record R>
  void Delete(const QueryCondition& afterQuery) {
    DeleteRows(Binding<R>(), afterQuery);
  }
  template <engine::Record R>
  void Delete(const WhereDic& whereDic) {
    Delete<R>(GetWhereQueryStr<R>(whereDic));
  }
  // Deletes the rows equal to `data` in every column.
  template <engine::Record R>
  void Delete(const R& data) {
    Delete<R>(CreateWhereDic(data));
  }
  template <engine::Record R>
  int32_t Count(const QueryCondition& afterQuery = {}) {
    return CountRows(Binding<R>(), afterQuery);
  }
  template <engine::Record R>
  int32_t Count(const WhereDic& whereDic) {
    return Count<R>(GetWhereQueryStr<R>(whereDic));
  }
  template <engine::Record R>
  bool CreateTable() {
    return CreateTableFor(Binding<R>());
  }
  template <engine::Record R>
  bool AddTableColumn(const std::string& column) {
    return AddTableColumnFor(Binding<R>(), column);
  }
  template <engine::Record R>
  void TruncateTable() {
    Zel_SQLiteDatabaseBase::TruncateTable(sqlite_record::TableName<R>());
  }
  using Zel_SQLiteDatabaseBase::TruncateTable;
  template <engine::Record R>
  bool ExistTable() {
    return ExistTableFor(Binding<R>());
  }
  template <engine::Record R>
  static const std::vector<std::string>& GetTableFields() {
    return sqlite_record::ColumnNames<R>();
  }
  template <engine::Record R>
  static std::string GetTableName() {
    return sqlite_record::TableName<R>();
  }

 protected:
  friend class Zel::Common::Zel_Singleton<T>;
  void OnInitialize() override { InitializeDatabase(); }
  void OnFinalize() override { CacheClear(); }
};

// A table database over the path held in `dbPath` (empty until set). Its wrapper is its own,
// not shared with other users of the path; it is made again when the path changes (one
// wrapper per path keeps a transaction on one connection).
class Zel_SQLiteDatabaseUniversul : public Zel_SQLiteDatabase<Zel_SQLiteDatabaseUniversul> {
 public:
  static inline std::string dbPath;
  std::string ExtensionDbFilePath() override { return dbPath; }
  std::shared_ptr<Ludra::SqliteDatabase> SqliteDatabase() override;

 private:
  std::shared_ptr<Ludra::SqliteDatabase> own_;
};

}  // namespace Ludra
