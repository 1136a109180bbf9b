/*
 * Works out which assets a story script needs and downloads them ahead of the scene. Each
 * command's lower-cased name picks a key builder from a table, the builder turns the row's ids
 * into asset paths, and the list is cut to first occurrences and to keys the server has.
 * Downloading takes two passes, because scene-start templates name further assets that can be read
 * once the templates themselves are there. That reading goes through a hook; with none set, the
 * second pass has nothing to fetch.
 */
#include "client/story/player/adventure_asset_key_utility.h"

#include <cctype>
#include <map>
#include <set>

#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/story_script_constants.h"
#include "client/story/script/story_script_error.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"

namespace Ludra {

using namespace Zel::Adventure;

namespace {

namespace T = StoryScriptText;
using R = ResourcePathUtility;

engine::Hook<AdventureAssetKeyUtility::InnerKeyReader>& Reader() {
  // Built on first use, so the hook can be set from another file's static initialiser whatever the
  // order.
  static engine::RunResetValue<engine::Hook<AdventureAssetKeyUtility::InnerKeyReader>> reader;
  return *reader;
}

using P = AdventureCommandParameterParser;
using KeysOf = std::vector<std::string> (*)(const Zel_AdventureUniversalData& row);

// The two bank files of a sound row, unless the bank key would leave the asset tree.
std::vector<std::string> SoundBank(const Zel_AdventureUniversalData& row) {
  const std::string bank = P::GetSoundAssetkey(row);
  // A row without a bank is no error and simply adds no files.
  if (bank.empty()) return {};
  if (!Zel_AdventureResourceLoader::IsSafeAssetKey(bank))
    throw StoryScriptError(std::string(T::KEY_OF_ARG1), "a bank key outside the asset tree: " + bank);
  // One bank key becomes two file keys, and both are needed, so they are listed together.
  return {bank + std::string(T::SoundBankSheetSuffix), bank + std::string(T::SoundBankWaveSuffix)};
}

// The 11 keywords, 9 kinds (kind 7, the sound bank, has three); ids read by the parameter parser
// (a still row's Arg1 is its slot, Arg2 the still).
const std::map<std::string, KeysOf>& Table() {
  // Names must be written in lower case, because the lookup lowers the command name first. The
  // lambdas may not capture anything, since they convert to plain function pointers. A command
  // absent from this table gets no pre-download.
  static const std::map<std::string, KeysOf> table = {
      {"cubismchload",
       [](const Zel_AdventureUniversalData& r) {
         return std::vector<std::string>{R::GetAdvChrPack(P::GetCubismCharacterId(r), P::GetCubismVariationId(r))};
       }},
      {"cubismchemotionplay",
       [](const Zel_AdventureUniversalData& r) {
         return std::vector<std::string>{R::GetAdvEmotionPrefab(P::GetCubismEmotionId(r))};
       }},
      {"backgroundload",
       [](const Zel_AdventureUniversalData& r) {
         return std::vector<std::string>{R::GetAdvBackgroundImagePath(P::GetBackgroundId(r), P::GetBackgroundSituationId(r))};
       }},
      {"stillload",
       [](const Zel_AdventureUniversalData& r) { return std::vector<std::string>{R::GetAdvStillImagePath(P::GetStillId(r))}; }},
      {"movieplay",
       [](const Zel_AdventureUniversalData& r) { return std::vector<std::string>{R::GetAdvMoviePath(P::GetMovieId(r))}; }},
      {"effectplay",
       [](const Zel_AdventureUniversalData& r) { return std::vector<std::string>{R::GetAdvEffectPrefab(P::GetEffectId(r))}; }},
      {"scenestarteffectanim",
       [](const Zel_AdventureUniversalData& r) {
         return std::vector<std::string>{R::GetAdvSceneStartEffectPrefab(P::GetSceneStartEffectPrefabId(r))};
       }},
      {"bgmplay", SoundBank},
      {"seplay", SoundBank},
      {"voiceplay", SoundBank},
      {"picturevisible",
       [](const Zel_AdventureUniversalData& r) {
         return std::vector<std::string>{R::GetAdvPictureImagePath(P::GetPictureId(r))};
       }},
  };
  return table;
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> Unique(const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const auto& k : keys)
    if (seen.insert(k).second) out.push_back(k);
  return out;
}

std::vector<std::string> OnServer(const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  // Without a resource manager the result is empty and nothing is downloaded. Dropping keys the
  // server lacks also matters for Download, which repeats until no file fails.
  auto* resources = Zel::ResourceControl::Zel_ResourceManager::Instance();
  for (const auto& k : keys)
    if (resources && resources->IsExistAssetOnServer(k)) out.push_back(k);
  return out;
}

// A download that brought a file short (a cut connection) asks for a retry through the download
// error popup and goes again until every file has come: a scene must not start without them.
engine::Steps Download(std::vector<std::string> keys) {
  // Returns before any loading screen is opened.
  if (keys.empty()) co_return;
  for (;;) {
    // Fresh for each round, so an earlier failure count cannot leak into the next, and shared
    // because the callback writes it from outside this frame.
    auto failed = std::make_shared<int32_t>(0);
    engine::Steps download =
        DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(keys, [failed](int32_t count) { *failed = count; });
    while (download.MoveNext()) co_yield engine::NextFrame{};
    if (*failed == 0) co_return;
    engine::Debug::LogError("story pre-download: " + std::to_string(*failed) + " file(s) did not come; asking for a retry");
    // The next round passes the whole key list again, since the callback tells how many files
    // failed but not which ones.
    engine::Steps ask = WakeUpProcessSqliteDbDownloadBase::AskRetry(false);
    while (ask.MoveNext()) co_yield engine::NextFrame{};
  }
}

void ShowIndicator(bool shown) {
  // The indicator is an optional callback; without one the call does nothing.
  if (DownloadUtility::View.ShowLoadingIndicator) DownloadUtility::View.ShowLoadingIndicator(shown);
}

}  // namespace

bool AdventureAssetKeyUtility::IsSceneStartKey(const std::string& key) {
  static const std::string made = [] {
    // Derives the common prefix from the path built for id 0 by cutting its trailing digits: a
    // path such as "start_000" would leave "start_". This relies on the id standing at the end of
    // the path.
    std::string k = R::GetAdvSceneStartEffectPrefab(0);
    while (!k.empty() && std::isdigit(static_cast<unsigned char>(k.back()))) k.pop_back();
    return k;
  }();
  // The empty check is needed because every string starts with an empty prefix, which would make
  // all keys scene-start keys.
  return key.starts_with(SceneStartPrefix) || (!made.empty() && key.starts_with(made));
}

auto AdventureAssetKeyUtility::InnerKeyReaderHook() -> engine::Hook<InnerKeyReader>& { return Reader(); }

std::vector<std::string> AdventureAssetKeyUtility::GetCommandAssetKey(const Zel_AdventureCommand& command,
                                                                      StoryScriptProblems* problems) {
  const Zel_AdventureUniversalData* row = command.UniversalData();
  std::string keyword = command.CommandName();
  // A command without a row or a name needs no assets; nor does one the table does not know.
  if (!row || keyword.empty()) return {};
  auto it = Table().find(Lower(keyword));
  if (it == Table().end()) return {};
  try {
    return it->second(*row);
  } catch (const StoryScriptError& e) {
    // One bad row costs its own keys and no others. Other exception types pass through to the
    // caller.
    ReportStoryScriptProblem(problems, {row->Id(), keyword, e.Column(), e.what()});
    return {};
  }
}

std::vector<std::string> AdventureAssetKeyUtility::GetCommandListAssetKeys(const AdventureCommandList& commandList) {
  std::vector<std::string> keys;
  for (const auto& command : commandList)
    for (auto& key : GetCommandAssetKey(*command)) keys.push_back(std::move(key));
  return Unique(keys);
}

engine::Steps AdventureAssetKeyUtility::GetPredownloadInnerResourceAssetKey(
    std::vector<std::string> assetKeys, engine::GameObject* owner, std::function<void(std::vector<std::string>)> onEnded) {
  std::vector<std::string> inner;
  for (const auto& key : assetKeys) {
    // Other assets are skipped, as only scene-start templates are searched for inner keys.
    if (!IsSceneStartKey(key)) continue;
    // The optional tells "not answered yet" from "answered with null"; a bare Ref would look the
    // same in both cases, and a failed load would wait for ever.
    auto loaded = std::make_shared<std::optional<engine::Ref<engine::GameObject>>>();
    Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(key, owner, [loaded](engine::GameObject* g) { *loaded = g; });
    while (!loaded->has_value()) co_yield engine::NextFrame{};
    // A template that loads as none adds no keys; the others still count.
    engine::GameObject* asset = (*loaded)->get();
    if (!asset) {
      engine::Debug::LogError("story pre-download: no scene-start template " + key);
      continue;
    }
    // The hook reads a live copy, not the loaded asset. No frame passes between making and
    // destroying it, so it does not stay in the scene, and the keys are strings that outlive it.
    engine::GameObject* instance = engine::Instantiate(asset);
    if (Reader())
      for (auto& k : Reader()(instance)) inner.push_back(std::move(k));
    engine::Object::DestroyImmediate(instance);
  }
  // Called even with an empty list. The same key can appear twice when two templates share an
  // asset; the caller removes such repeats.
  if (onEnded) onEnded(std::move(inner));
}

engine::Steps AdventureAssetKeyUtility::GetAdventureScriptAssetKeyListEnumerator(
    std::string resourceValue, std::function<void(std::vector<std::string>)> callBack) {
  auto commands = std::make_shared<std::optional<AdventureCommandList>>();
  if (auto* manager = LudraAdventureManager::Instance()) {
    engine::Steps load = manager->LoadCommandList(
        std::move(resourceValue), [commands](std::optional<AdventureCommandList> list) { *commands = std::move(list); });
    while (load.MoveNext()) co_yield engine::NextFrame{};
  }
  // The list is still unset when there is no manager or the script gave none. The callback then
  // gets an empty list, so whoever waits for it gets an answer either way.
  std::vector<std::string> keys = *commands ? GetCommandListAssetKeys(**commands) : std::vector<std::string>{};
  if (callBack) callBack(std::move(keys));
}

engine::Steps AdventureAssetKeyUtility::PreDownloadEnumerator(AdventureCommandList commandList, engine::GameObject* owner) {
  std::vector<std::string> keys = GetCommandListAssetKeys(commandList);
  // Must finish before the templates are loaded below, since they are among these keys.
  engine::Steps first = Download(OnServer(keys));
  while (first.MoveNext()) co_yield engine::NextFrame{};

  // Covers the frames between the two downloads, while templates load without a progress bar.
  ShowIndicator(true);
  auto inner = std::make_shared<std::vector<std::string>>();
  engine::Steps gather =
      GetPredownloadInnerResourceAssetKey(keys, owner, [inner](std::vector<std::string> k) { *inner = std::move(k); });
  while (gather.MoveNext()) co_yield engine::NextFrame{};
  ShowIndicator(false);

  // The caller may start the scene once this pass ends; with no inner keys it ends at once.
  engine::Steps second = Download(OnServer(Unique(*inner)));
  while (second.MoveNext()) co_yield engine::NextFrame{};
}

}  // namespace Ludra
