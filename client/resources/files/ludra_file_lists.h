#pragma once
// The server file list "sfd" (downloaded whole, every asset the server offers) and the local
// file list "lfd" (every asset file on the device), enciphered SQLite databases, each with a
// cached manager that guards its cache and database with one lock.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client/core/app/zel_plain_singleton.h"
#include "client/data/crypt/crypt_database_base.h"
#include "client/resources/manager/asset_data.h"

namespace Ludra {

using Zel::ResourceControl::Zel_LocalAssetData;
using Zel::ResourceControl::Zel_ServerAssetData;

enum class LudraDownloadType : int32_t { First = 1, Tutorial = 2 };

class LudraServerAssetData : public Zel_ServerAssetData {
 public:
  static constexpr Zel_SQLiteTableNameAttribute TableNameAttribute{"ServerAssetData"};
  int32_t download_type = 0;
  int32_t size = 0;
  static constexpr auto FieldList() {
    return engine::Fields(engine::Field("key", &LudraServerAssetData::key), engine::Field("hash", &LudraServerAssetData::hash),
                          engine::Field("download_type", &LudraServerAssetData::download_type),
                          engine::Field("size", &LudraServerAssetData::size));
  }
  static constexpr Zel_SQLiteNoneCryptValueAttribute NoneCryptValueAttribute{"download_type"};
};

class LudraLocalAssetData : public Zel_LocalAssetData {
 public:
  static constexpr Zel_SQLiteTableNameAttribute TableNameAttribute{"LocalAssetData"};
  int32_t size = 0;
  int32_t update_time = 0;  // Unix seconds, cut to the start of the day
  static constexpr auto FieldList() {
    return engine::Fields(engine::Field("key", &LudraLocalAssetData::key), engine::Field("hash", &LudraLocalAssetData::hash),
                          engine::Field("size", &LudraLocalAssetData::size),
                          engine::Field("update_time", &LudraLocalAssetData::update_time));
  }
  static constexpr Zel_SQLiteNoneCryptValueAttribute NoneCryptValueAttribute{"update_time"};
};

struct LudraServerVersionData {
  static constexpr Zel_SQLiteTableNameAttribute TableNameAttribute{"ResourceVersion"};
  std::string version;
  ENGINE_RECORD(LudraServerVersionData, version)
};

// Where downloaded files live.
struct LudraResourcePaths {
  // persistent data path + "/r"
  static std::string FilePathBase();
  // Lower-case SHA-1 hex of the lower-cased path.
  static std::string GetFileName(const std::string& assetPath);
  // First character of the key's file-name part, "/", the hashed name. A key whose file-name
  // part is empty is kept in the folder kNoNameFolder.
  static std::string GetStaticFileNameBy(const std::string& assetKey);
  static std::string GetStaticFilePath(const std::string& assetKey);
  static constexpr const char* kNoNameFolder = "_";
};

class LudraServerFileDatabase : public CryptDatabaseBase<LudraServerFileDatabase> {
 public:
  static std::string ServerDBFilePath();
  std::string ExtensionDbFilePath() override { return ServerDBFilePath(); }

 protected:
  // Read a key at a time by the download lists: the connection stays open while this database
  // lives (RemoveInstance closes it), so no lookup pays an open and a schema read.
  void InitializeDatabase() override;
};

class LudraLocalFileDatabase : public CryptDatabaseBase<LudraLocalFileDatabase> {
 public:
  static std::string LocalFileDbFilePath();
  // A missing file is created empty (its table is made when the database opens).
  std::string ExtensionDbFilePath() override;
  // Written once per downloaded file: commits append to the log without a sync, and the
  // connection stays open while this database lives (RemoveInstance closes it).
  bool UsesWriteAheadLog() const override { return true; }

 protected:
  // A broken file is kept aside (lfd.broken) and made anew with the sound files entered again;
  // a file without its table gets the table with the sound files entered the same way.
  void InitializeDatabase() override;

 private:
  // Enters every file of the server's list that lies in place with the list's hash.
  void EnterFilesInPlace();
};

// At the application's quit the local file list writes its log into its file, as the saves do
// (InstallSaveCheckpointAtQuit): a copy of the data folder without its "-wal" files still knows
// every downloaded file. A game that is killed replays the log at its next start.
void InstallFileListCheckpointAtQuit();

class LudraServerFileManager : public Zel::Common::Zel_Singleton<LudraServerFileManager>,
                               public Zel::ResourceControl::Zel_ServerFileManagerBase {
 public:
  std::shared_ptr<LudraServerVersionData> GetVersionData();
  Zel::ResourceControl::ServerAssetPtr GetData(const std::string& key) override;
  // The keys the cache does not know, read in a few queries instead of one each.
  void FetchData(const std::vector<std::string>& keys) override;
  bool InsertData(const Zel::ResourceControl::ServerAssetPtr& rec) override;
  bool UpdateData(const Zel::ResourceControl::ServerAssetPtr& rec) override;
  std::vector<std::shared_ptr<LudraServerAssetData>> GetAllDataList();
  std::vector<std::shared_ptr<LudraServerAssetData>> GetAssetDataListFromDownloadType(const std::vector<int32_t>& types);
  std::vector<std::shared_ptr<LudraServerAssetData>> GetFirstDownloadList() { return GetAssetDataListFromDownloadType({1}); }
  std::vector<std::shared_ptr<LudraServerAssetData>> GetTutorialDownloadList() { return GetAssetDataListFromDownloadType({2}); }
  std::shared_ptr<LudraServerAssetData> GetAssetData(const std::string& key);
  void WarmUp() {}

 private:
  std::recursive_mutex lock_;
  std::map<std::string, std::shared_ptr<LudraServerAssetData>> cache_;
  std::shared_ptr<LudraServerVersionData> version_;
  bool versionFetched_ = false;
};

class LudraLocalFileManager : public Zel::Common::Zel_Singleton<LudraLocalFileManager>,
                              public Zel::ResourceControl::Zel_LocalFileManagerBase {
 public:
  Zel::ResourceControl::LocalAssetPtr GetData(const std::string& key) override;
  bool InsertData(const Zel::ResourceControl::LocalAssetPtr& rec) override;
  bool UpdateData(const Zel::ResourceControl::LocalAssetPtr& rec) override;
  bool RemoveData(const std::string& key) override;
  std::vector<std::shared_ptr<LudraLocalAssetData>> GetAllDataList();
  void AllDataCache();
  void UpdateCacheWithLock(const std::string& key, std::shared_ptr<LudraLocalAssetData> rec);
  std::string GetFilePath(const std::string& key) override { return LudraResourcePaths::GetStaticFilePath(key); }
  std::string GetFileNameBy(const std::string& key) override { return LudraResourcePaths::GetStaticFileNameBy(key); }
  void WarmUp() {}

 private:
  // Deletes the key's row; throws what the database throws.
  static void RemoveDatabase(const std::string& key);
  std::recursive_mutex lock_;
  std::map<std::string, std::shared_ptr<LudraLocalAssetData>> cache_;
  bool allCached_ = false;
};

}  // namespace Ludra
