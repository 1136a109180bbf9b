/*
 * Takes the files named in a folder's assets.json, packs or copies each to the path the local file
 * list gives for its key, and records it in both the server and the local file list.
 * InstallBattleAssets sets the order: the server tables first, then one EnterAsDownloaded per
 * entry, then the start of the resource manager. InstallBattleSound belongs after that, since its
 * path lookup goes through the running manager's logic. The state lives in the client's
 * singletons, so nothing is kept here between calls, and failures surface as std::runtime_error.
 */
#include "client/core/util/input_file.h"
#include "tools/battle/battle_assets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "client/net/crypto/sha1_hash_utility.h"
#include "client/resources/files/ludra_file_lists.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/manager/asset_bundle.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_playback.h"
#include "engine/json.h"
#include "engine/records.h"

namespace Ludra::battle_tool {

namespace fs = std::filesystem;

namespace {

struct AssetsFile {
  struct Bundle {
    std::string key;
    std::string folder;
    ENGINE_RECORD(Bundle, key, folder)
  };
  // Files downloaded as they are (sound banks, the cue-sheet table), as the content server
  // offers its `file` entries.
  struct File {
    std::string key;
    std::string file;
    ENGINE_RECORD(File, key, file)
  };
  std::vector<Bundle> bundles;
  std::vector<File> files;
  ENGINE_RECORD(AssetsFile, bundles, files)
};

// `name` as a path inside the assets folder; raises naming `key` when it lies outside.
fs::path Inside(const fs::path& root, const std::string& dir, const std::string& key, const std::string& name) {
  // Normalising folds inner ".." steps, so only the first component needs a test: "a/../b" becomes
  // "b" and passes, while "a/../../b" becomes "../b" and is refused.
  const fs::path rel = fs::path(name).lexically_normal();
  // The empty name is tested first because an empty path has no first component to dereference.
  if (name.empty() || rel.is_absolute() || *rel.begin() == "..")
    throw std::runtime_error("--assets: the folder of " + key + " is not inside " + dir);
  return root / rel;
}

// `key` is used only in the message, so a failed read points at the entry as well as at the path.
std::vector<uint8_t> ReadWhole(const fs::path& file, const std::string& key) {
  std::string why;
  auto read = Zel::Common::ReadInputFile(file.string(), &why);
  if (!read) throw std::runtime_error("--assets: " + file.string() + " for " + key + ": " + why);
  return std::vector<uint8_t>(read->begin(), read->end());
}

// The version every entered key carries (the server list's one row).
constexpr const char* kVersion = "battle-example";

}  // namespace

// Goes entry by entry, bundles before files. An entry that raises leaves the earlier ones written
// and entered, and the manager is then not started.
std::vector<std::string> InstallBattleAssets(const std::string& dir) {
  const fs::path root(dir);
  const fs::path listFile = root / "assets.json";
  std::string why;
  auto text = Zel::Common::ReadInputFile(listFile.string(), &why);
  if (!text) throw std::runtime_error("--assets: " + listFile.string() + ": " + why);
  AssetsFile list;
  std::string error;
  if (!engine::json::TryFromJson(*text, list, &error)) throw std::runtime_error("--assets: " + listFile.string() + ": " + error);

  // Must come before the loops: EnterAsDownloaded inserts a row into the asset table made here.
  PrepareServerFileList();
  std::vector<std::string> keys;
  // One set serves both lists, so a key given under "bundles" and again under "files" is refused
  // too.
  std::set<std::string> seen;
  auto newKey = [&](const std::string& key) {
    if (key.empty()) throw std::runtime_error("--assets: an entry without a key in " + listFile.string());
    if (!seen.insert(key).second) throw std::runtime_error("--assets: the key " + key + " is given twice");
    keys.push_back(key);
  };
  for (const auto& b : list.bundles) {
    newKey(b.key);
    // The bundle is built in full first, so the hash and size taken in EnterAsDownloaded are those
    // of the stored bytes, not of the folder's contents.
    EnterAsDownloaded(b.key, Zel::ResourceControl::BundleBuilder::FromFolder(Inside(root, dir, b.key, b.folder).string())
                                 .Build(LudraResourceSettings::BundleKey()));
  }
  for (const auto& f : list.files) {
    newKey(f.key);
    EnterAsDownloaded(f.key, ReadWhole(Inside(root, dir, f.key, f.file), f.key));
  }
  StartResourceManager(std::make_shared<LudraResourceManagerLogic>());
  return keys;
}

void InstallBattleSound() {
  auto localPath = [](const std::string& key) -> std::optional<std::string> {
    auto* manager = Zel::ResourceControl::Zel_ResourceManager::Instance();
    // Tested step by step so that the lookup also works with no manager started or no such key
    // entered; both give no path.
    if (!manager || !manager->Logic() || !LudraLocalFileManager::Instance()->GetData(key)) return std::nullopt;
    return manager->Logic()->GetLocalFilePath(key);
  };
  // The lambda captures nothing, so it can stay in use after this function has returned.
  Sound::CueSheetRegistrar::LocalFilePathResolver() = localPath;
  LudraSoundManager* sound = LudraSoundManager::Instance();
  // With no table entered the dictionary is left as it was.
  if (auto table = localPath(LudraSoundManager::CueSheetAssetKey)) {
    const std::vector<uint8_t> bytes = ReadWhole(*table, LudraSoundManager::CueSheetAssetKey);
    sound->SetCueSheetDictionary(LudraSoundManager::ParseCueSheetTable(std::string(bytes.begin(), bytes.end())));
  }
}

void PrepareServerFileList() {
  auto* server = LudraServerFileDatabase::Instance();
  server->CreateTable<LudraServerVersionData>();
  server->Insert(LudraServerVersionData{kVersion});
  // Starts without rows; EnterAsDownloaded adds one per key.
  server->CreateTable<LudraServerAssetData>();
}

// The file is written before either list is touched, so a failed write leaves no row for the key.
void EnterAsDownloaded(const std::string& key, const std::vector<uint8_t>& stored) {
  auto* local = LudraLocalFileManager::Instance();
  const fs::path file = local->GetFilePath(key);
  // An output stream does not create missing folders.
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers both opening
  // and writing.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  out.close();

  // Computed once and put in both rows, so the offered and the held entry cannot disagree.
  const std::string hash = Sha1HashUtility::GetSha1Hash(stored);
  LudraServerAssetData offered;
  offered.key = key;
  offered.hash = hash;
  offered.size = static_cast<int32_t>(stored.size());
  offered.download_type = static_cast<int32_t>(LudraDownloadType::First);
  LudraServerFileDatabase::Instance()->Insert(offered);
  auto held = std::make_shared<LudraLocalAssetData>();
  held->key = key;
  held->hash = hash;
  held->size = offered.size;
  held->update_time = LudraResourceManagerLogic::TodayUnixTime();
  if (!local->InsertData(held)) throw std::runtime_error("the local file list refused " + key);
}

void StartResourceManager(std::shared_ptr<LudraResourceManagerLogic> logic) {
  Zel::ResourceControl::Zel_ResourceManager::Instance()->Initialize(std::move(logic));
  // Set after Initialize has received the logic; the call is static, so it does not need the
  // pointer moved away above.
  LudraResourceManagerLogic::SetServerAndLocalFileReadyFlag(true);
}

}  // namespace Ludra::battle_tool
