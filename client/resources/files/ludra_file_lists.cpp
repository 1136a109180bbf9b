#include "client/resources/files/ludra_file_lists.h"

#include <algorithm>
#include <filesystem>

#include "client/core/log/debug_log.h"
#include "client/core/log/hash_digest_utility.h"
#include "client/core/util/file_utility.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "client/resources/files/ludra_resource_manager_logic.h"

namespace Ludra {

using Zel::Common::FileUtility;
using Zel::ResourceControl::LocalAssetPtr;
using Zel::ResourceControl::ServerAssetPtr;

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
// Length of the UTF-8 sequence that starts with `c`.
size_t Utf8Length(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}
template <class R, class Base>
std::shared_ptr<R> AsRecord(const std::shared_ptr<Base>& rec) {
  if (auto r = std::dynamic_pointer_cast<R>(rec)) return std::make_shared<R>(*r);
  auto r = std::make_shared<R>();
  r->key = rec->key;
  r->hash = rec->hash;
  return r;
}
}  // namespace

std::string LudraResourcePaths::FilePathBase() { return FileUtility::PersistentDataPath() + "/r"; }

std::string LudraResourcePaths::GetFileName(const std::string& assetPath) {
  return Zel::Common::HashDigestUtility::StrHash(Zel::Common::Algorism::SHA1, Lower(assetPath));
}

std::string LudraResourcePaths::GetStaticFileNameBy(const std::string& assetKey) {
  auto slash = assetKey.find_last_of('/');
  std::string fileName = slash == std::string::npos ? assetKey : assetKey.substr(slash + 1);
  std::string folder = fileName.empty() ? kNoNameFolder : fileName.substr(0, Utf8Length(fileName[0]));
  if (folder == "." || folder == "\\") folder = kNoNameFolder;
  return folder + "/" + GetFileName(assetKey);
}

std::string LudraResourcePaths::GetStaticFilePath(const std::string& assetKey) {
  return FilePathBase() + "/" + GetStaticFileNameBy(assetKey);
}

std::string LudraServerFileDatabase::ServerDBFilePath() {
  return (std::filesystem::path(FileUtility::PersistentDataPath()) / "sfd").string();
}

void LudraServerFileDatabase::InitializeDatabase() {
  CryptDatabaseBase<LudraServerFileDatabase>::InitializeDatabase();
  KeepFilesOpen();
}

std::string LudraLocalFileDatabase::LocalFileDbFilePath() {
  return (std::filesystem::path(FileUtility::PersistentDataPath()) / "lfd").string();
}

std::string LudraLocalFileDatabase::ExtensionDbFilePath() {
  std::string p = LocalFileDbFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(p, ec)) {
    FileUtility::CreateDirectoryFromFilePath(p);
    CopyEmptyDatabase(p);
  }
  return p;
}

void LudraLocalFileDatabase::InitializeDatabase() {
  bool rebuilt = false;
  try {
    CryptDatabaseBase<LudraLocalFileDatabase>::InitializeDatabase();
  } catch (const DatabaseError& e) {
    // The list only says which downloaded files are in place. A broken one would stop every
    // start at the first level that reads it, so it is kept aside, made anew, and the files
    // still on the device are entered again from the server's list (below).
    const std::string path = LocalFileDbFilePath();
    std::error_code ec;
    std::filesystem::rename(path, path + ".broken", ec);
    SqliteDatabase::RemoveSideFiles(path);
    Zel::Common::DebugLog::LogError(std::string("[file list] ") + e.what() + " kept aside as " + path +
                                    ".broken; the list is made again from the files in place");
    CopyEmptyDatabase(path);
    CryptDatabaseBase<LudraLocalFileDatabase>::InitializeDatabase();
    rebuilt = true;
  }
  // A list without its table (a new file, or one whose table was lost) knows no file: the files
  // still on the device are entered again as for a broken one, so none is fetched twice.
  if (!ExistTable<LudraLocalAssetData>()) {
    CreateTable<LudraLocalAssetData>();
    rebuilt = true;
  }
  // A row is written for every downloaded file: reopening the file for each statement (and
  // reading its schema again) cost more than the row itself.
  KeepFilesOpen();
  if (rebuilt) EnterFilesInPlace();
}

void LudraLocalFileDatabase::EnterFilesInPlace() {
  // No downloaded file on the device (a first start): nothing to enter, and the server's list,
  // which may not be there yet, is left unopened.
  std::error_code folderError;
  if (std::filesystem::is_empty(LudraResourcePaths::FilePathBase(), folderError) || folderError) return;
  int32_t entered = 0;
  const int32_t today = LudraResourceManagerLogic::TodayUnixTime();
  for (const auto& server : LudraServerFileManager::Instance()->GetAllDataList()) {
    const std::string file = LudraResourcePaths::GetStaticFilePath(server->key);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // Only a file whose contents are the server's is in place; any other is fetched again.
    if (Zel::Common::HashDigestUtility::FileHash(Zel::Common::Algorism::SHA1, file) != server->hash) continue;
    LudraLocalAssetData row;
    row.key = server->key;
    row.hash = server->hash;
    row.size = server->size;
    row.update_time = today;
    Insert(row);
    ++entered;
  }
  Zel::Common::DebugLog::Log("[file list] " + std::to_string(entered) + " files in place entered again");
}

// --- cached rows by key, shared by both lists ------------------------------------------------

namespace {
template <class R>
using Cache = std::map<std::string, std::shared_ptr<R>>;

// The row of `key` from the cache, else from the database (an absent row is cached as null; a
// failed read is not).
template <class Db, class R>
std::shared_ptr<R> CachedGet(Cache<R>& cache, const std::string& key) {
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  std::shared_ptr<R> rec;
  try {
    if (auto row = Db::Instance()->template FetchOne<R>(WhereDic{{"key", key}})) rec = std::make_shared<R>(*row);
  } catch (const std::exception& e) {
    Zel::Common::DebugLog::LogError(std::string("[file list] ") + e.what());
    return nullptr;
  }
  cache[key] = rec;
  return rec;
}

template <class Db, class R, class Base>
bool CachedWrite(Cache<R>& cache, const std::shared_ptr<Base>& rec, bool insert) {
  if (!rec) return false;
  try {
    auto r = AsRecord<R>(rec);
    if (insert)
      Db::Instance()->Insert(*r);
    else
      Db::Instance()->Update(*r, WhereDic{{"key", r->key}});
    cache[r->key] = r;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

template <class Db, class R>
std::vector<std::shared_ptr<R>> CachedAll(Cache<R>& cache, const WhereDic& where) {
  std::vector<std::shared_ptr<R>> out;
  try {
    auto rows = where.empty() ? Db::Instance()->template FetchAll<R>() : Db::Instance()->template FetchAll<R>(where);
    for (auto& row : *rows) {
      auto r = std::make_shared<R>(row);
      cache[r->key] = r;
      out.push_back(r);
    }
  } catch (const std::exception& e) {
    Zel::Common::DebugLog::LogError(std::string("[file list] ") + e.what());
  }
  return out;
}
}  // namespace

// --- server list ----------------------------------------------------------------------------

std::shared_ptr<LudraServerVersionData> LudraServerFileManager::GetVersionData() {
  std::lock_guard<std::recursive_mutex> g(lock_);
  if (!versionFetched_) {
    try {
      if (auto row = LudraServerFileDatabase::Instance()->FetchOne<LudraServerVersionData>())
        version_ = std::make_shared<LudraServerVersionData>(*row);
      versionFetched_ = true;
    } catch (const std::exception& e) {
      Zel::Common::DebugLog::LogError(std::string("[GetVersionData] ") + e.what());
      return nullptr;
    }
  }
  return version_;
}

ServerAssetPtr LudraServerFileManager::GetData(const std::string& key) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  return CachedGet<LudraServerFileDatabase>(cache_, key);
}

void LudraServerFileManager::FetchData(const std::vector<std::string>& keys) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  std::vector<std::string> unknown;
  for (const auto& k : keys)
    if (!cache_.count(k)) unknown.push_back(k);
  std::sort(unknown.begin(), unknown.end());
  unknown.erase(std::unique(unknown.begin(), unknown.end()), unknown.end());
  // In slices that stay well below the database's limit on a statement's parameters.
  constexpr size_t kSlice = 200;
  for (size_t at = 0; at < unknown.size(); at += kSlice) {
    std::vector<std::string> slice(unknown.begin() + static_cast<std::ptrdiff_t>(at),
                                   unknown.begin() + static_cast<std::ptrdiff_t>(std::min(unknown.size(), at + kSlice)));
    try {
      auto rows = LudraServerFileDatabase::Instance()->FetchAll<LudraServerAssetData>(WhereDic{{"key", slice}});
      for (const auto& row : *rows) cache_[row.key] = std::make_shared<LudraServerAssetData>(row);
    } catch (const std::exception& e) {
      // Left to the one-by-one reads, which report their own failures.
      Zel::Common::DebugLog::LogError(std::string("[file list] ") + e.what());
      return;
    }
    // A key the read did not return has no row, as a read of its own would have cached it.
    for (const auto& k : slice) cache_.try_emplace(k, nullptr);
  }
}

bool LudraServerFileManager::InsertData(const ServerAssetPtr& rec) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  return CachedWrite<LudraServerFileDatabase>(cache_, rec, true);
}

bool LudraServerFileManager::UpdateData(const ServerAssetPtr& rec) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  return CachedWrite<LudraServerFileDatabase>(cache_, rec, false);
}

std::vector<std::shared_ptr<LudraServerAssetData>> LudraServerFileManager::GetAllDataList() {
  std::lock_guard<std::recursive_mutex> g(lock_);
  return CachedAll<LudraServerFileDatabase>(cache_, {});
}

std::vector<std::shared_ptr<LudraServerAssetData>> LudraServerFileManager::GetAssetDataListFromDownloadType(
    const std::vector<int32_t>& types) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  return CachedAll<LudraServerFileDatabase>(cache_, WhereDic{{"download_type", types}});
}

std::shared_ptr<LudraServerAssetData> LudraServerFileManager::GetAssetData(const std::string& key) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  auto list = CachedAll<LudraServerFileDatabase>(cache_, WhereDic{{"key", std::vector<std::string>{key}}});
  return list.empty() ? nullptr : list.front();
}

// --- local list -----------------------------------------------------------------------------

LocalAssetPtr LudraLocalFileManager::GetData(const std::string& key) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  // Once every row has been read, and every write since has gone through here, a key the cache
  // does not know has no row: a first download of many files asks for each without a query.
  if (allCached_ && !cache_.count(key)) return nullptr;
  return CachedGet<LudraLocalFileDatabase>(cache_, key);
}

bool LudraLocalFileManager::InsertData(const LocalAssetPtr& rec) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  return CachedWrite<LudraLocalFileDatabase>(cache_, rec, true);
}

bool LudraLocalFileManager::UpdateData(const LocalAssetPtr& rec) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  return CachedWrite<LudraLocalFileDatabase>(cache_, rec, false);
}

bool LudraLocalFileManager::RemoveData(const std::string& key) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  cache_[key] = nullptr;
  try {
    RemoveDatabase(key);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void LudraLocalFileManager::RemoveDatabase(const std::string& key) {
  LudraLocalFileDatabase::Instance()->Delete<LudraLocalAssetData>(WhereDic{{"key", key}});
}

std::vector<std::shared_ptr<LudraLocalAssetData>> LudraLocalFileManager::GetAllDataList() {
  std::lock_guard<std::recursive_mutex> g(lock_);
  return CachedAll<LudraLocalFileDatabase>(cache_, {});
}

void LudraLocalFileManager::AllDataCache() {
  std::lock_guard<std::recursive_mutex> g(lock_);
  if (allCached_) return;
  try {
    auto rows = LudraLocalFileDatabase::Instance()->FetchAll<LudraLocalAssetData>();
    for (auto& row : *rows) cache_[row.key] = std::make_shared<LudraLocalAssetData>(row);
    allCached_ = true;  // only a whole read makes the cache complete
  } catch (const std::exception& e) {
    Zel::Common::DebugLog::LogError(std::string("[file list] ") + e.what());
  }
}

void LudraLocalFileManager::UpdateCacheWithLock(const std::string& key, std::shared_ptr<LudraLocalAssetData> rec) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  cache_[key] = std::move(rec);
}

// --- the list's log at the application's quit ----------------------------------------------------

namespace {
class FileListCheckpointAtQuit : public engine::MonoBehaviour {
 public:
  void OnApplicationQuit() override {
    if (!LudraLocalFileDatabase::Exist()) return;
    try {
      LudraLocalFileDatabase::Instance()->SqliteDatabase()->Checkpoint();
    } catch (const std::exception& e) {
      Zel::Common::DebugLog::LogError(std::string("[file list] the log could not be written into lfd: ") + e.what());
    }
  }
};
}  // namespace

void InstallFileListCheckpointAtQuit() {
  engine::GameObject* go = engine::GameObject::Create("FileListCheckpointAtQuit");
  engine::SceneManager::DontDestroyOnLoad(go);
  go->AddComponent<FileListCheckpointAtQuit>();
}

}  // namespace Ludra
