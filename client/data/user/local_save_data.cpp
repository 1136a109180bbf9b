/*
 * Loads, saves, deletes and reopens the game's local, per-host and battle-resume saves, and keeps
 * small sealed values in the engine's preferences. The static calls go through a manager's
 * Instance(), which holds the loaded roots, while LocalSaveRoot moves records between a root and
 * the database. The local save has to be readable first, because the host save's folder is derived
 * from a host name stored in it. Load failures are treated differently: the local save logs a bad
 * record and carries on, the host save starts anew at first use, and the battle-resume save
 * raises. The SaveLocalData calls log failures instead of raising them.
 */
#include "client/data/user/local_save_data.h"

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "client/data/user/local_save_root.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/run_reset_value.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace fs = std::filesystem;

namespace {

void LogLine(const std::string& text) { engine::Debug::Log(text); }
void LogErrorLine(const std::string& text) { engine::Debug::LogError(text); }

// The error code overload keeps a file that cannot be removed from raising, so the remaining paths
// are still handled. The database's side files go too, so that none is left beside a new file of
// the same name.
void RemoveFiles(const std::vector<std::string>& paths) {
  for (const auto& p : paths) {
    std::error_code ec;
    fs::remove(p, ec);
    SqliteDatabase::RemoveSideFiles(p);
  }
}

struct HostCounters {
  int reloads = 0, deletes = 0;
};
// Kept outside the host manager because reloading and deleting replace that manager, and counters
// held in it would start again from zero.
HostCounters& Host() {
  static engine::RunResetValue<HostCounters> c;
  return *c;
}

}  // namespace

// ---- host folders ----

std::string HostPersistentPaths::LudraHostPersistentRootPath() {
  return (fs::path(engine::Application::persistentDataPath()) / RootFolderName).string();
}

// Hashing gives a folder name of fixed length without characters a path could not hold, whatever
// the host key contains. SHA-256 yields 32 bytes, hence 64 hex digits.
std::string HostPersistentPaths::FolderNameOfHost(const std::string& hostKey) {
  if (hostKey.empty()) return DefaultFolderName;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(hostKey.data(), hostKey.size(), digest, &n, EVP_sha256(), nullptr);
  std::string hex;
  // Two digits and the terminating null; the padding in the format keeps a byte such as 10 as
  // "0a", so the length never varies.
  char buf[3];
  for (unsigned int i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02x", digest[i]);
    hex += buf;
  }
  return hex;
}

// Reading the host name goes through the local save manager, so asking for this path can itself
// load the local save. The result changes as soon as another host name is stored there.
std::string HostPersistentPaths::LudraHostPersistentDataPath() {
  const std::string& host = LudraLocalSaveManager::LocalData().PlayerSaveData.LastManageCheckHostName;
  return (fs::path(LudraHostPersistentRootPath()) / FolderNameOfHost(host)).string();
}

// ---- local save ----

void LudraLocalSaveManager::OnInitialize() {
  Zel_LocalSaveManagerBase::OnInitialize();
  // The flags object gets a pointer to this manager and is owned by it, so a reference from
  // LocalFlagData must not be kept past the manager's removal.
  flags_ = std::make_unique<LudraLocalSaveFlagData>(this);
  LoadRoot();
}

void LudraLocalSaveManager::LoadRoot() {
  LogLine("LocalSaveData Load Begin");
  // The handler only logs and returns, so a single bad record does not raise from here.
  LocalSaveRoot::Load(*this, root_, [](const std::string& key, const std::exception& e) {
    LogErrorLine("LocalSaveData Load Error : " + key + " : " + e.what());
  });
  LogLine("LocalSaveData Load End");
}

LudraLocalSaveData& LudraLocalSaveManager::LocalData() { return Instance()->root_; }

void LudraLocalSaveManager::LoadLocalData() {
  auto* m = Instance();
  m->ClearCachedFilePath();
  // Reset before loading, so that a record that fails to load shows its defaults and not the
  // values from before.
  m->root_ = {};
  try {
    m->LoadRoot();
  } catch (const std::exception& e) {
    LogErrorLine(std::string("LocalSaveData Load Error : ") + e.what());
  }
}

void LudraLocalSaveManager::SaveOrThrow() {
  // Counted before writing, so a save that raises counts as well.
  ++saves_;
  LocalSaveRoot::Save(*this, root_);
}

void LudraLocalSaveManager::SaveLocalData() {
  try {
    Instance()->SaveOrThrow();
  } catch (const std::exception& e) {
    LogErrorLine(std::string("LocalSaveData Save Error : ") + e.what());
  }
}

// Asks Exist() first, since Instance() would create the manager and load the save just to report a
// zero.
int LudraLocalSaveManager::SaveCount() { return Exist() ? Instance()->saves_ : 0; }

std::string LudraLocalSaveManager::LocalSaveDataPath() { return Instance()->DbFilePath(); }
std::string LudraLocalSaveManager::LocalSaveSlaveDataPath() { return Instance()->SlaveDbFilePath(); }
LudraLocalSaveFlagData& LudraLocalSaveManager::LocalFlagData() { return *Instance()->flags_; }

void LudraLocalSaveManager::ForceDeleteSaveDataFile() {
  // Both paths are needed before RemoveInstance: asking for them afterwards would create the
  // manager again and reopen the files about to be deleted.
  std::vector<std::string> paths = {LocalSaveDataPath(), LocalSaveSlaveDataPath()};
  RemoveInstance();
  RemoveFiles(paths);
}

void LudraLocalSaveManager::DeleteSaveData() {
  LogLine("LocalSaveData Delete");
  ForceDeleteSaveDataFile();
  SaveLocalData();  // a fresh manager loads (and so writes) the defaults
}

// ---- host save ----

void LudraLocalHostSaveManager::OnInitialize() {
  Zel_LocalSaveManagerBase::OnInitialize();
  try {
    // Unlike the local save's handler, this one raises again after logging, so one unreadable
    // record sends the whole load to the recovery below. A bare throw needs an exception in
    // flight, so the handler must be called from within a catch block.
    LocalSaveRoot::Load(*this, root_, [](const std::string& key, const std::exception& e) {
      LogErrorLine("HostSaveData Load Error : " + key + " : " + e.what());
      throw;
    });
  } catch (const std::exception&) {
    // The account file cannot be read: it is kept aside for support and an empty one starts.
    std::string path = DbFilePath();
    // The order matters: the path is taken while the manager still knows it, the files are
    // released before they are moved, and the database is set up again before the second load.
    // That load has no handler or try around it, so a failure there reaches the caller.
    ReleaseFiles();
    LocalSaveFiles::MoveAside(path);
    LogErrorLine("host save kept aside as " + path + ".broken");
    ClearCachedFilePath();
    root_ = {};
    Zel_LocalSaveManagerBase::InitializeDatabase();
    LocalSaveRoot::Load(*this, root_);
  }
}

LudraLocalHostSaveData& LudraLocalHostSaveManager::LocalData() { return Instance()->root_; }

void LudraLocalHostSaveManager::LoadLocalData() {
  auto* m = Instance();
  m->ClearCachedFilePath();
  m->root_ = {};
  LocalSaveRoot::Load(*m, m->root_);
}

void LudraLocalHostSaveManager::SaveLocalData() {
  try {
    LocalSaveRoot::Save(*Instance(), Instance()->root_);
  } catch (const std::exception& e) {
    LogErrorLine(std::string("HostSaveData Save Error : ") + e.what());
  }
}

std::string LudraLocalHostSaveManager::LocalSaveDataPath() { return Instance()->DbFilePath(); }

// A new manager is created rather than the root reloaded, so that the folder is worked out again
// from the host name now stored in the local save.
void LudraLocalHostSaveManager::ReloadSaveData() {
  ++Host().reloads;
  RemoveInstance();
  Instance();
}

void LudraLocalHostSaveManager::ForceDeleteSaveDataFile() {
  std::vector<std::string> paths = {LocalSaveDataPath(), Instance()->SlaveDbFilePath()};
  RemoveInstance();
  RemoveFiles(paths);
}

void LudraLocalHostSaveManager::DeleteSaveData() {
  ++Host().deletes;
  ForceDeleteSaveDataFile();
  // The manager was just removed, so this call creates a new one and writes its root to new files.
  SaveLocalData();
}

int LudraLocalHostSaveManager::ReloadCount() { return Host().reloads; }
int LudraLocalHostSaveManager::DeleteCount() { return Host().deletes; }

// ---- in-game save ----

namespace {
// Logs a failure once and passes it on, so the caller never receives a partly loaded root. The
// handler raises at the first bad record instead of continuing with defaults.
template <class Root>
void LoadInGame(LudraLocalInGameSaveManager& m, Root& root) {
  LogLine("InGameSaveData Load Begin");
  try {
    LocalSaveRoot::Load(m, root, [](const std::string&, const std::exception&) { throw; });
  } catch (const std::exception& e) {
    LogErrorLine(std::string("InGameSaveData Load Error : ") + e.what());
    throw;
  }
  LogLine("InGameSaveData Load End");
}
}  // namespace

LudraLocalInGameSaveData& LudraLocalInGameSaveManager::LocalData() {
  auto* m = Instance();
  if (!m->root_) {
    // Loaded into a local first: if the load raises, root_ stays empty and the next call tries
    // again instead of returning half-filled data.
    LudraLocalInGameSaveData root;
    LoadInGame(*m, root);
    m->root_ = std::move(root);
  }
  return *m->root_;
}

WorldRaidResumeData& LudraLocalInGameSaveManager::WorldRaidResumeData() {
  auto* m = Instance();
  if (!m->resume_) {
    // The qualified name is needed because inside this class the plain one finds the member
    // function, not the struct.
    Ludra::WorldRaidResumeData root;
    LoadInGame(*m, root);
    m->resume_ = std::move(root);
  }
  return *m->resume_;
}

void LudraLocalInGameSaveManager::LoadLocalData() {
  auto* m = Instance();
  // The two accessors load only when their optional is empty, so both are emptied first to force a
  // fresh read. References handed out earlier are invalid from here on.
  m->root_.reset();
  m->resume_.reset();
  LudraLocalInGameSaveManager::BulkReadScope once(*m);  // both roots from one read of the file
  LocalData();
  WorldRaidResumeData();
}

void LudraLocalInGameSaveManager::SaveLocalData() {
  try {
    // LocalData() may have to load first; inside the try, such a load failure is logged here too
    // and does not reach the caller.
    LocalSaveRoot::Save(*Instance(), LocalData());
  } catch (const std::exception& e) {
    LogErrorLine(std::string("InGameSaveData Save Error : ") + e.what());
  }
}

// Without data the resume record is saved as it stands. The record is fetched outside the try, so
// a failed load raises, whereas a failed write is only logged.
void LudraLocalInGameSaveManager::SaveWorldRaidResumeData(const std::optional<WorldRaidSaveData>& data) {
  auto& resume = WorldRaidResumeData();
  if (data) resume.SetRaidStartSetting(*data);
  try {
    LocalSaveRoot::Save(*Instance(), resume);
  } catch (const std::exception& e) {
    LogErrorLine(std::string("InGameSaveData Save Error : ") + e.what());
  }
}

std::string LudraLocalInGameSaveManager::LocalSaveDataPath() { return Instance()->DbFilePath(); }
std::string LudraLocalInGameSaveManager::LocalSaveSlaveDataPath() { return Instance()->SlaveDbFilePath(); }

void LudraLocalInGameSaveManager::ForceDeleteSaveDataFile() {
  std::vector<std::string> paths = {LocalSaveDataPath(), LocalSaveSlaveDataPath()};
  RemoveInstance();
  RemoveFiles(paths);
}

void LudraLocalInGameSaveManager::DeleteSaveData() {
  LogLine("InGameSaveData Delete");
  ForceDeleteSaveDataFile();
  // The two roots are saved by separate calls, so both are needed to write the new files in full.
  SaveLocalData();
  SaveWorldRaidResumeData(std::nullopt);
}

// False when no personal return data is stored. The solo and multi checks build on this flag.
bool LudraLocalInGameSaveManager::ShouldReturnInGame() {
  const auto& r = LocalData().InGameReturnSaveData;
  return r.ReturnPersonalData && r.ReturnPersonalData->ShouldReturn;
}
// Mode 1 is a solo battle and mode 2 a multi battle; any other mode makes both checks false.
bool LudraLocalInGameSaveManager::ExistSoloReturnData() {
  const auto& r = LocalData().InGameReturnSaveData;
  return ShouldReturnInGame() && r.ReturnData && r.ReturnData->Mode == 1;
}
bool LudraLocalInGameSaveManager::ExistMultiReturnData() {
  const auto& r = LocalData().InGameReturnSaveData;
  return ShouldReturnInGame() && r.ReturnData && r.ReturnData->Mode == 2;
}
// Looks at the battle data alone, without the flag. With data of mode 1 and ShouldReturn false,
// this is true while ExistSoloReturnData is false.
bool LudraLocalInGameSaveManager::ExistInGameReturnData() {
  return static_cast<bool>(LocalData().InGameReturnSaveData.ReturnData);
}

// ---- key store ----

KeySystemBindString SecureKeyStore::Seal(const std::string& value) {
  auto r = sdk::keystore::KeyStore::Current().Encrypt(Alias, value);
  return {r.value, r.errorCode};
}

// Empty text is reported as a missing key without asking the key store. When decryption fails the
// result is emptied, so callers have to look at the code to tell a failure from a stored empty
// value.
KeySystemBindString SecureKeyStore::Open(const std::string& sealed) {
  if (sealed.empty()) return {"", KeyNotFound};
  auto r = sdk::keystore::KeyStore::Current().Decrypt(Alias, sealed);
  return {r.ok() ? r.value : std::string(), r.errorCode};
}

// The value is sealed before anything is stored, so when sealing fails the value already under the
// key stays as it was.
int32_t SecureKeyStore::Set(const std::string& key, const std::string& value) {
  auto sealed = Seal(value);
  if (sealed.errorCode != 0) return sealed.errorCode;
  engine::PlayerPrefs::SetString(key, sealed.result);
  engine::PlayerPrefs::Save();
  return 0;
}

KeySystemBindString SecureKeyStore::Get(const std::string& key) {
  if (!engine::PlayerPrefs::HasKey(key)) return {"", KeyNotFound};
  return Open(engine::PlayerPrefs::GetString(key));
}

// Deleting a key that is not there returns KeyNotFound (1000) and not 0, so a caller that only
// wants it gone should accept both.
int32_t SecureKeyStore::Delete(const std::string& key) {
  if (!engine::PlayerPrefs::HasKey(key)) return KeyNotFound;
  engine::PlayerPrefs::DeleteKey(key);
  engine::PlayerPrefs::Save();
  return 0;
}

KeySystemBindBool SecureKeyStore::DeleteAll() { return {false, -1}; }

namespace {
template <class Manager>
void CheckpointIfOpen(const char* name) {
  // A save that was never opened is skipped, since Instance() would open and load it during the
  // quit.
  if (!Manager::Exist()) return;
  try {
    Manager::Instance()->Checkpoint();
  } catch (const std::exception& e) {
    // Caught for each save separately, so that one failing checkpoint does not keep the next saves
    // from theirs.
    LogErrorLine(std::string(name) + " could not be checkpointed: " + e.what());
  }
}

class SaveCheckpointAtQuit : public engine::MonoBehaviour {
 public:
  void OnApplicationQuit() override {
    CheckpointIfOpen<LudraLocalSaveManager>("LocalSaveData");
    CheckpointIfOpen<LudraLocalHostSaveManager>("HostSaveData");
    CheckpointIfOpen<LudraLocalInGameSaveManager>("InGameSaveData");
  }
};
}  // namespace

std::string OpenStartUpSaves() {
  // Runs one opening step and turns an exception into a line of text; an empty string means that
  // it opened.
  auto opens = [](const std::string& file, const std::function<void()>& open) -> std::string {
    try {
      open();
      return {};
    } catch (const std::exception& e) {
      return "the save " + file + " cannot be opened: " + e.what();
    }
  };
  const fs::path local = fs::path(engine::Application::persistentDataPath()) / "lsd";
  // Must come before the host path below, which reads the host name from this save. On failure the
  // function returns here and the host save is not touched.
  if (std::string why = opens(local.string(), [] { LudraLocalSaveManager::LocalData(); }); !why.empty()) return why;
  const fs::path host = fs::path(HostPersistentPaths::LudraHostPersistentDataPath()) / "lhd";
  return opens(host.string(), [] { LudraLocalHostSaveManager::LocalData(); });
}

void InstallSaveCheckpointAtQuit() {
  engine::GameObject* go = engine::GameObject::Create("SaveCheckpointAtQuit");
  // The object has to outlive scene changes, or its quit callback would be gone by the time the
  // application ends.
  engine::SceneManager::DontDestroyOnLoad(go);
  go->AddComponent<SaveCheckpointAtQuit>();
}

}  // namespace Ludra
