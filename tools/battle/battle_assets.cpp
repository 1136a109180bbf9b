#include "tools/battle/battle_assets.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "client/net/crypto/sha1_hash_utility.h"
#include "client/resources/files/ludra_file_lists.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/manager/asset_bundle.h"
#include "client/resources/manager/zel_resource_manager.h"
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
  std::vector<Bundle> bundles;
  ENGINE_RECORD(AssetsFile, bundles)
};

// The version every entered key carries (the server list's one row).
constexpr const char* kVersion = "battle-example";

}  // namespace

std::vector<std::string> InstallBattleAssets(const std::string& dir) {
  const fs::path root(dir);
  const fs::path listFile = root / "assets.json";
  std::ifstream in(listFile, std::ios::binary);
  if (!in) throw std::runtime_error("--assets: cannot read " + listFile.string());
  std::stringstream text;
  text << in.rdbuf();
  AssetsFile list;
  std::string error;
  if (!engine::json::TryFromJson(text.str(), list, &error))
    throw std::runtime_error("--assets: " + listFile.string() + ": " + error);

  PrepareServerFileList();
  std::vector<std::string> keys;
  std::set<std::string> seen;
  for (const auto& b : list.bundles) {
    if (b.key.empty()) throw std::runtime_error("--assets: a bundle without a key in " + listFile.string());
    if (!seen.insert(b.key).second) throw std::runtime_error("--assets: the key " + b.key + " is given twice");
    const fs::path rel = fs::path(b.folder).lexically_normal();
    if (b.folder.empty() || rel.is_absolute() || *rel.begin() == "..")
      throw std::runtime_error("--assets: the folder of " + b.key + " is not inside " + dir);
    EnterAsDownloaded(
        b.key, Zel::ResourceControl::BundleBuilder::FromFolder((root / rel).string()).Build(LudraResourceSettings::BundleKey()));
    keys.push_back(b.key);
  }
  StartResourceManager(std::make_shared<LudraResourceManagerLogic>());
  return keys;
}

void PrepareServerFileList() {
  auto* server = LudraServerFileDatabase::Instance();
  server->CreateTable<LudraServerVersionData>();
  server->Insert(LudraServerVersionData{kVersion});
  server->CreateTable<LudraServerAssetData>();
}

void EnterAsDownloaded(const std::string& key, const std::vector<uint8_t>& stored) {
  auto* local = LudraLocalFileManager::Instance();
  const fs::path file = local->GetFilePath(key);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  out.close();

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
  LudraResourceManagerLogic::SetServerAndLocalFileReadyFlag(true);
}

}  // namespace Ludra::battle_tool
