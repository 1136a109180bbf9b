#pragma once
// The local-save framework: save roots whose members are records, each record one JSON text in a
// row of the table "localdata" under its key, in an enciphered SQLite file kept with an optional
// mirror (the slave). Every write is one transaction on the master and then the slave (write-ahead
// log, synchronous NORMAL), so a kill leaves each record either its old or its new value, and a
// power loss an older consistent state. A restoring copy is written to a temporary file (after the
// source's log was checkpointed into it) and renamed into place.
//
// A root type lists its stored members with their keys, in stored order:
//   static constexpr auto SaveMembers() {
//     return std::make_tuple(Zel_LocalSaveDataParamAttribute("_settingData", &Root::SettingData), ...);
//   }
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/data/crypt/crypt_database_base.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/records.h"

namespace Ludra {

// One row per record.
struct Zel_LocalSaveTableData {
  static constexpr Zel_SQLiteTableNameAttribute TableNameAttribute{"localdata"};
  std::string key;
  std::string value;
  ENGINE_RECORD(Zel_LocalSaveTableData, key, value)
};

// One row per flag that is on; keys not given are empty.
struct Zel_LocalSaveFlagData {
  static constexpr Zel_SQLiteTableNameAttribute TableNameAttribute{"flagData"};
  std::string category, key1, key2, key3;
  ENGINE_RECORD(Zel_LocalSaveFlagData, category, key1, key2, key3)
};

// A changed record that never came through a load (it would overwrite stored data with defaults).
class LocalSaveNotLoadedError : public std::logic_error {
 public:
  static constexpr const char* kMessage =
      "loadを通していない。このケースはやってはいけない。空データをセーブしている可能性がある。ロジックの見直しを。";
  LocalSaveNotLoadedError() : std::logic_error(kMessage) {}
};

// The non-generic part: files, repairs and rows.
class LocalSaveFiles {
 public:
  // Checks the files before anything opens them: both copies broken (or one broken, the other
  // missing) → both are moved aside to "<name>.broken" and the manager starts afresh; one broken
  // or missing beside a sound one → restored from it. Without a mirror a broken file is moved
  // aside. Returns a message for the log, empty when nothing was wrong.
  // A copy counts as broken when it is empty or lacks `table` (the enciphered name of the table
  // every save file has). A log beside a missing or empty file is never deleted: it is kept aside
  // with the file.
  static std::string PrepareFiles(const std::string& master, const std::string& slave, bool useSlave, const std::string& table);
  // Whether the file is not empty, opens as a database, its schema reads (a hot journal is
  // rolled back) and, when a table is named, holds that table.
  static bool IsSound(const std::string& path, const std::string& table = "");
  // Copies `from` over `to` through a temporary file renamed into place (with fsync); what `to`
  // was is kept aside (MoveAside).
  static void ReplaceByCopy(const std::string& from, const std::string& to);
  // Renames the file to "<name>.broken" and a log that holds anything to "<name>.broken-wal";
  // the other side files are removed (they are only ever replayed).
  static void MoveAside(const std::string& path);
};

template <class T>
class Zel_LocalSaveManagerBase : public CryptDatabaseBase<T> {
 public:
  bool IsUseSlave() const override { return true; }
  // The folder of the files and their names.
  virtual std::string DataFolder() { return PersistentFolder(); }
  virtual std::string MasterFileName() const = 0;
  virtual std::string SlaveFileName() const { return MasterFileName() + "2"; }
  virtual bool UsesFlagTable() const { return false; }
  bool UsesWriteAheadLog() const override { return true; }

  std::string ExtensionDbFilePath() override {
    if (masterPath_.empty()) masterPath_ = (std::filesystem::path(DataFolder()) / MasterFileName()).string();
    return masterPath_;
  }
  std::string ExtensionSlaveDbFilePath() override {
    if (slavePath_.empty()) slavePath_ = (std::filesystem::path(DataFolder()) / SlaveFileName()).string();
    return slavePath_;
  }
  void ClearCachedFilePath() {
    masterPath_.clear();
    slavePath_.clear();
    stored_.clear();
  }

  // Reads every row at once for the reads that follow (one statement instead of one per
  // record); when that fails the reads go row by row, so one bad row costs only its record.
  // Bulk reads nest: an inner one reuses the rows the outer one read (two roots of one file are
  // read once).
  void BeginBulkRead() {
    if (bulkDepth_++ > 0) return;
    bulk_.clear();
    bulkActive_ = false;
    // A read transaction on the master keeps its connection open from the count to the read
    // (the table layer opens the file for every statement otherwise). It writes nothing, so its
    // end costs no sync.
    std::shared_ptr<Ludra::SqliteDatabase> db;
    try {
      db = this->SqliteDatabase();
      db->BeginTransaction();
    } catch (const std::exception&) {
      db.reset();
    }
    try {
      if (this->NeedsCreatingHashCheckColumns() && this->template Count<Zel_LocalSaveTableData>() == 0) {
        bulkActive_ = true;
      } else {
        auto rows = this->template FetchAll<Zel_LocalSaveTableData>();
        for (const auto& row : *rows) bulk_.emplace(row.key, row.value);
        bulkActive_ = true;
      }
    } catch (const std::exception&) {
      bulk_.clear();
    }
    if (db && db->isTransaction()) {
      try {
        db->EndTransactionCommit();
      } catch (const std::exception&) {}
    }
  }
  void EndBulkRead() {
    if (bulkDepth_ == 0 || --bulkDepth_ > 0) return;
    bulk_.clear();
    bulkActive_ = false;
  }
  // Holds a bulk read for a scope.
  struct BulkReadScope {
    explicit BulkReadScope(Zel_LocalSaveManagerBase& m) : m_(m) { m_.BeginBulkRead(); }
    ~BulkReadScope() { m_.EndBulkRead(); }
    BulkReadScope(const BulkReadScope&) = delete;
    BulkReadScope& operator=(const BulkReadScope&) = delete;

   private:
    Zel_LocalSaveManagerBase& m_;
  };

  // The JSON of the row of `key`, or false when there is none.
  bool ReadRow(const std::string& key, std::string& json) {
    if (bulkActive_) {
      auto it = bulk_.find(key);
      if (it == bulk_.end()) return false;
      json = it->second;
      return true;
    }
    // The table layer reads a guarded table without rows as unguarded and then takes the check
    // columns for enciphered ones, so an empty guarded table is answered here.
    if (this->NeedsCreatingHashCheckColumns() && this->template Count<Zel_LocalSaveTableData>() == 0) return false;
    auto row = this->template FetchOne<Zel_LocalSaveTableData>(WhereDic{{"key", key}});
    if (!row) return false;
    json = row->value;
    return true;
  }
  // Writes rows in one transaction: an existing row is updated, a missing one inserted. Whether
  // the row exists is what the update changed on the master (no count first); before an insert
  // the key's rows are deleted from both copies, so a mirror that holds a row the master lacks
  // never ends with it twice.
  void WriteRows(const std::vector<std::pair<std::string, std::string>>& rows) {
    if (rows.empty()) return;
    this->BeginTransaction();
    try {
      auto master = this->SqliteDatabase();
      for (const auto& [key, json] : rows) {
        WhereDic where{{"key", key}};
        this->Update(Zel_LocalSaveTableData{key, json}, where);
        if (master->ChangedRows() == 0) {
          this->template Delete<Zel_LocalSaveTableData>(where);
          this->Insert(Zel_LocalSaveTableData{key, json});
        }
      }
      this->EndTransactionCommit();
    } catch (...) {
      try {
        this->EndTransactionRollBack();
      } catch (...) {}
      throw;
    }
    for (const auto& [key, json] : rows) stored_[key] = json;
  }

  // The stored text last read or written for a key (what the file holds).
  const std::string* StoredJson(const std::string& key) const {
    auto it = stored_.find(key);
    return it == stored_.end() ? nullptr : &it->second;
  }
  void RememberStored(const std::string& key, std::string json) { stored_[key] = std::move(json); }
  // Writes what the write-ahead logs hold into the files themselves (both copies), so that the
  // files alone hold every record: a copy of the folder without its "-wal" files, or a lost
  // log, then loses nothing.
  void Checkpoint() {
    this->SqliteDatabase()->Checkpoint();
    if (IsUseSlave()) this->SlaveSqliteDatabase()->Checkpoint();
  }
  // The message of the repairs made when the files were opened (empty when none).
  const std::string& RepairMessage() const { return repairMessage_; }

  static std::string PersistentFolder() { return engine::Application::persistentDataPath(); }

 protected:
  void InitializeDatabase() override {
    repairMessage_ = LocalSaveFiles::PrepareFiles(ExtensionDbFilePath(), ExtensionSlaveDbFilePath(), IsUseSlave(),
                                                  this->Encrypt(Zel_LocalSaveTableData::TableNameAttribute.tableName));
    // Every repair is told, whichever manager made it.
    if (!repairMessage_.empty()) engine::Debug::LogError(repairMessage_);
    this->DbFilePath();
    if (IsUseSlave()) this->SlaveDbFilePath();
    this->CheckDatabase();
    if (!this->template ExistTable<Zel_LocalSaveTableData>()) this->template CreateTable<Zel_LocalSaveTableData>();
    if (UsesFlagTable() && !this->template ExistTable<Zel_LocalSaveFlagData>())
      this->template CreateTable<Zel_LocalSaveFlagData>();
    // Written at every save: the connections stay open while this manager lives.
    this->KeepFilesOpen();
  }

 private:
  std::string masterPath_, slavePath_, repairMessage_;
  std::map<std::string, std::string> stored_;
  std::map<std::string, std::string> bulk_;
  bool bulkActive_ = false;
  int bulkDepth_ = 0;
};

// The flags table over a save manager's database. A flag is a category and one to three keys
// (other counts are invalid and ignored); keys are matched as their text.
template <class Db>
class Zel_LocalSaveFlagBase {
 public:
  static constexpr size_t MIN_KEY_LENGTH = 1, MAX_KEY_LENGTH = 3;
  explicit Zel_LocalSaveFlagBase(Db* db) : db_(db) {}

  void FlagOn(const std::string& category, const std::vector<std::string>& keys) {
    if (!Valid(keys) || IsFlag(category, keys)) return;
    db_->Insert(Row(category, keys));
  }
  void FlagOff(const std::string& category, const std::vector<std::string>& keys) {
    if (!Valid(keys)) return;
    Ensure();
    db_->template Delete<Zel_LocalSaveFlagData>(Where(category, keys, true));
  }
  void FlagChange(bool isOn, const std::string& category, const std::vector<std::string>& keys) {
    isOn ? FlagOn(category, keys) : FlagOff(category, keys);
  }
  bool IsFlag(const std::string& category, const std::vector<std::string>& keys) {
    if (!Valid(keys)) return false;
    Ensure();
    return db_->template Count<Zel_LocalSaveFlagData>(Where(category, keys, true)) > 0;
  }
  void FlagToggle(const std::string& category, const std::vector<std::string>& keys) {
    FlagChange(!IsFlag(category, keys), category, keys);
  }
  // Deletes, in one transaction, the rows of the category that match the given keys (no keys:
  // the whole category). Nothing for an empty category.
  void ClearFlags(const std::string& category, const std::vector<std::string>& keys = {}) {
    if (category.empty() || keys.size() > MAX_KEY_LENGTH) return;
    Ensure();
    db_->BeginTransaction();
    try {
      db_->template Delete<Zel_LocalSaveFlagData>(Where(category, keys, false));
      db_->EndTransactionCommit();
    } catch (...) {
      try {
        db_->EndTransactionRollBack();
      } catch (...) {}
      throw;
    }
  }

 private:
  static bool Valid(const std::vector<std::string>& keys) {
    return keys.size() >= MIN_KEY_LENGTH && keys.size() <= MAX_KEY_LENGTH;
  }
  static Zel_LocalSaveFlagData Row(const std::string& category, const std::vector<std::string>& keys) {
    Zel_LocalSaveFlagData r{category, "", "", ""};
    std::string* slots[] = {&r.key1, &r.key2, &r.key3};
    for (size_t i = 0; i < keys.size(); ++i) *slots[i] = keys[i];
    return r;
  }
  // Exact: every key column (absent keys are ""); otherwise only the given ones.
  static WhereDic Where(const std::string& category, const std::vector<std::string>& keys, bool exact) {
    WhereDic w{{"category", category}};
    static const char* names[] = {"key1", "key2", "key3"};
    for (size_t i = 0; i < MAX_KEY_LENGTH; ++i) {
      if (i < keys.size())
        w.emplace_back(names[i], keys[i]);
      else if (exact)
        w.emplace_back(names[i], std::string());
    }
    return w;
  }
  void Ensure() {
    if (checked_) return;
    if (!db_->template ExistTable<Zel_LocalSaveFlagData>()) db_->template CreateTable<Zel_LocalSaveFlagData>();
    checked_ = true;
  }
  Db* db_;
  bool checked_ = false;
};

}  // namespace Ludra
