/*
 * Puts one bundle file behind the client's resource manager as the answer to each asset key whose
 * last path part is in it. InstallCutsceneBundle decodes the file once to learn its asset names,
 * keeps the enciphered bytes in a CutsceneBundleAnswer, and starts the manager with a policy whose
 * server and local file lists share that object. GetData on either list first enters the key if it
 * is new, then asks the client's own list, to which the other calls go straight. The bundle key
 * and the server file list are set up before the manager starts.
 */
#include "client/core/util/input_file.h"
#include "tools/cutscene/cutscene_bundle.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "client/resources/files/ludra_file_lists.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/manager/asset_bundle.h"
#include "tools/battle/battle_assets.h"

namespace Ludra::cutscene_tool {

namespace {

using Zel::ResourceControl::LocalAssetPtr;
using Zel::ResourceControl::ServerAssetPtr;

// Enters a key the first time it is asked for, when its file name is one of the bundle's assets.
struct CutsceneBundleAnswer {
  // The file's bytes still enciphered, because they are entered as a download and the game
  // deciphers them itself.
  std::vector<uint8_t> stored;
  std::set<std::string> assets;
  // Keys already entered, so that each is entered once however often either list is asked.
  std::set<std::string> entered;

  // The asset a key names is its last path part, as the loader reads it from the bundle.
  static std::string AssetNameOf(const std::string& key) {
    // For example "3d/timeline/md_0" gives "md_0"; a key without a slash is its own asset name.
    const size_t slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
  }
  void Answer(const std::string& key) {
    // A key the bundle does not hold is left alone, and the client's list then answers for it as
    // it would without the bundle.
    if (entered.count(key) || !assets.count(AssetNameOf(key))) return;
    entered.insert(key);
    battle_tool::EnterAsDownloaded(key, stored);
  }
};

class CutsceneServerFiles : public Zel::ResourceControl::Zel_ServerFileManagerBase {
 public:
  explicit CutsceneServerFiles(std::shared_ptr<CutsceneBundleAnswer> a) : answer_(std::move(a)) {}
  ServerAssetPtr GetData(const std::string& key) override {
    // This must come before the lookup, or the first request for a key would not find its entry.
    answer_->Answer(key);
    return LudraServerFileManager::Instance()->GetData(key);
  }
  bool InsertData(const ServerAssetPtr& d) override { return LudraServerFileManager::Instance()->InsertData(d); }
  bool UpdateData(const ServerAssetPtr& d) override { return LudraServerFileManager::Instance()->UpdateData(d); }

 private:
  std::shared_ptr<CutsceneBundleAnswer> answer_;
};

class CutsceneLocalFiles : public Zel::ResourceControl::Zel_LocalFileManagerBase {
 public:
  explicit CutsceneLocalFiles(std::shared_ptr<CutsceneBundleAnswer> a) : answer_(std::move(a)) {}
  LocalAssetPtr GetData(const std::string& key) override {
    answer_->Answer(key);
    return Local()->GetData(key);
  }
  bool InsertData(const LocalAssetPtr& d) override { return Local()->InsertData(d); }
  bool UpdateData(const LocalAssetPtr& d) override { return Local()->UpdateData(d); }
  bool RemoveData(const std::string& key) override { return Local()->RemoveData(key); }
  std::string GetFilePath(const std::string& key) override { return Local()->GetFilePath(key); }
  std::string GetFileNameBy(const std::string& key) override { return Local()->GetFileNameBy(key); }

 private:
  static LudraLocalFileManager* Local() { return LudraLocalFileManager::Instance(); }
  std::shared_ptr<CutsceneBundleAnswer> answer_;
};

// The game's resource policy with file lists that answer from the one bundle.
class CutsceneResourceLogic : public LudraResourceManagerLogic {
 public:
  // Both lists get the same answer object, so a key first asked of the server list is not entered
  // again when the local list is asked.
  explicit CutsceneResourceLogic(std::shared_ptr<CutsceneBundleAnswer> a) : server_(a), local_(a) {}
  Zel::ResourceControl::Zel_ServerFileManagerBase* ServerFileManager() override { return &server_; }
  Zel::ResourceControl::Zel_LocalFileManagerBase* LocalFileManager() override { return &local_; }

 private:
  CutsceneServerFiles server_;
  CutsceneLocalFiles local_;
};

}  // namespace

std::set<std::string> InstallCutsceneBundle(const std::string& file, const std::string& key) {
  std::string why;
  auto read = Zel::Common::ReadInputFile(file, &why);
  if (!read) throw std::runtime_error("--bundle " + file + ": " + why);
  auto answer = std::make_shared<CutsceneBundleAnswer>();
  answer->stored.assign(read->begin(), read->end());
  // Decoding gives a separate plain copy and leaves `stored` as it was read. A failed decode makes
  // `opened` null, so both kinds of failure end in the one message below.
  auto zip = Zel::ResourceControl::BundleCodec::Decode(answer->stored, key);
  auto opened = zip ? Zel::ResourceControl::AssetBundle::LoadFromMemoryAsync(std::move(*zip)) : nullptr;
  if (!opened || !opened->assetBundle)
    throw std::runtime_error("--bundle: " + file + " is not a bundle enciphered with the bundle key");
  for (const auto& name : opened->assetBundle->GetAllAssetNames()) answer->assets.insert(name);
  // Set only after the file has opened with this key, so a wrong file throws before the client's
  // settings are touched.
  LudraResourceSettings::SetBundleKey(key);
  battle_tool::PrepareServerFileList();
  battle_tool::StartResourceManager(std::make_shared<CutsceneResourceLogic>(answer));
  return answer->assets;
}

}  // namespace Ludra::cutscene_tool
