#pragma once
// The master database: the game's fixed tables, one per record type, in the enciphered file
// "md" of the persistent data folder. Every feature reads them through this one object; results
// are cached per table and condition, and the file is never written by the client (it is opened
// read-only and replaced as a whole by a download).
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "client/core/util/event.h"
#include "client/data/crypt/crypt_database_base.h"
#include "client/data/master/db/master_query_predicate.h"

namespace Ludra {

// The base of every master record: a plain struct with its field list (the table's columns).
template <class Derived>
struct MasterData {
  // A member-wise copy.
  Derived Clone() const { return static_cast<const Derived&>(*this); }
  // A debug listing: "<Type Log>\n" then "[field] = value\n" per column.
  std::string ToString() const {
    std::string out = "<" + Zel::Common::detail::SimpleTypeName(typeid(Derived)) + " Log>\n";
    engine::ForEachField(static_cast<const Derived&>(*this), [&](const char* name, const auto& v) {
      out += "[" + std::string(name) + "] = " + sqlite_record::ToText(v) + "\n";
    });
    return out;
  }
  // A text or number as a 64-bit integer; raises std::invalid_argument when it is not one.
  static int64_t ConvertToLong(const std::string& value);
  static int64_t ConvertToLong(int64_t value) { return value; }
};

int64_t MasterConvertToLong(const std::string& value);
// A text column read as a 64-bit integer (the generated getters of untyped integer columns):
// an empty or non-numeric text gives 0 and logs an error naming the table and column.
int64_t MasterLazyInteger(const char* table, const char* column, const std::string& value);
template <class Derived>
int64_t MasterData<Derived>::ConvertToLong(const std::string& value) {
  return MasterConvertToLong(value);
}

// The table name of a master record type: "master_" followed by the rest of the type's name in
// snake case ("MasterKeyEpisode" -> "master_key_episode").
std::string MasterTableNameOf(const std::string& typeName);

// One search pair: a column name and the wanted value (a text, a number or a list of either).
struct SearchMasterData {
  SearchMasterData(std::string key, WhereValue value) : _key(std::move(key)), _value(std::move(value)) {}
  std::string _key;
  WhereValue _value;

  static WhereDic CreateDictionary(const std::vector<SearchMasterData>& searchPair);
};

// Where the master database learns the tags and the server address, and stores the tag of the
// installed file. The session data and the local save plug their own values in; until then the
// values are kept here (the current tag in the engine's stored settings).
class MasterDataEnvironment {
 public:
  struct Hooks {
    std::function<std::string()> clientMasterTag;                        // the tag the server announced
    std::function<std::string()> masterDataServerUrl;                    // the master-data server's base URL
    std::function<std::string()> currentClientMasterTag;                 // the tag of the installed file
    std::function<void(const std::string&)> saveCurrentClientMasterTag;  // stores it and saves
  };
  // Replaces the hooks that are set in `hooks`.
  static void Install(Hooks hooks);
  static void Reset();

  static std::string ClientMasterTag();
  static std::string MasterDataServerUrl();
  static std::string CurrentClientMasterTag();
  static void SaveCurrentClientMasterTag(const std::string& tag);

  // The values used while no hook is installed.
  static void SetClientMasterTag(std::string tag);
  static void SetMasterDataServerUrl(std::string url);
};

class MasterDataDatabase : public CryptDatabaseBase<MasterDataDatabase> {
 public:
  static constexpr const char* kFileName = "md";

  // The persistent data folder joined with "md", computed once per run.
  static const std::string& MasterDbFilePath();
  // The master-data server URL, "/", the client master tag.
  static std::string GetMasterDataDatabaseUrl();
  // Set by start-up once a current master file is in place.
  static bool IsReadyFlag();
  static void SetIsReadyFlag(bool ready);
  // Runs when the instance is removed, before its cache is dropped (repositories that keep
  // rows of their own clear them here).
  static Zel::Common::Event<>& OnFinalizeEvent();

  std::string ExtensionDbFilePath() override { return MasterDbFilePath(); }
  bool IsMemoryCache() const override { return true; }
  SqliteOpenMode OpenMode() const override { return SqliteOpenMode::ReadOnly; }
  std::string BrokenDatabaseMessage() const override { return "master database is broken."; }

  using CryptDatabaseBase::Count;
  using CryptDatabaseBase::FetchAll;
  using CryptDatabaseBase::FetchOne;

  // The rows whose columns equal every pair (no pairs: every row).
  template <engine::Record R>
  RecordList<R> FetchAll(const std::vector<SearchMasterData>& searchPair) {
    return FetchAll<R>(SearchMasterData::CreateDictionary(searchPair));
  }
  template <engine::Record R>
  std::shared_ptr<const R> FetchOne(const std::vector<SearchMasterData>& searchPair) {
    return FetchOne<R>(SearchMasterData::CreateDictionary(searchPair));
  }
  template <engine::Record R>
  RecordList<R> FetchAll(const IMasterDataPredicator& predicator) {
    return FetchAll<R>(PredicateCondition(predicator));
  }
  // The first element of the (cached) FetchAll of the same predicate.
  template <engine::Record R>
  std::shared_ptr<const R> FetchOne(const IMasterDataPredicator& predicator) {
    RecordList<R> list = FetchAll<R>(predicator);
    if (list->empty()) return nullptr;
    return std::shared_ptr<const R>(list, &list->front());
  }
  template <engine::Record R>
  int32_t Count(const IMasterDataPredicator& predicator) {
    return Count<R>(PredicateCondition(predicator));
  }
  // Every row of R's table: the list FetchAll caches, found again by type alone, so that the
  // repositories' whole-table lookups cost no condition text or cipher work per call. The file
  // is read-only for the life of this object, so a missing table stays an empty list.
  template <engine::Record R>
  RecordList<R> FetchTable() {
    auto it = _wholeTables.find(std::type_index(typeid(R)));
    if (it != _wholeTables.end()) return std::static_pointer_cast<const std::vector<R>>(it->second);
    RecordList<R> list = FetchAll<R>(QueryCondition{});
    _wholeTables.emplace(std::type_index(typeid(R)), list);
    return list;
  }

  // Whether the file has R's table; asked once per type for the life of the object.
  template <engine::Record R>
  bool ExistsMasterTable() {
    auto [it, added] = _tableExists.try_emplace(std::type_index(typeid(R)), false);
    if (added) it->second = ExistTable<R>();
    return it->second;
  }

  QueryCondition PredicateCondition(const IMasterDataPredicator& predicator);

 protected:
  // A missing or broken file is deleted and its stored tag forgotten, so that the next check
  // downloads it again; then the failure is raised.
  void InitializeDatabase() override;
  void OnFinalize() override;

 private:
  std::unordered_map<std::type_index, bool> _tableExists;
  std::unordered_map<std::type_index, std::shared_ptr<const void>> _wholeTables;
};

class MasterDownloadCheck {
 public:
  // Whether the tag the server announced differs from the tag of the installed file.
  static bool IsNeedMasterDownload();
};

}  // namespace Ludra
