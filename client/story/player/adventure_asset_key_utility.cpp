#include "client/story/player/adventure_asset_key_utility.h"

#include <set>

#include "engine/run_reset_value.h"

namespace Ludra {

namespace {
AdventureAssetKeyUtility::InnerKeyReader& Reader() {
  static engine::RunResetValue<AdventureAssetKeyUtility::InnerKeyReader> reader;
  return *reader;
}
}  // namespace

void AdventureAssetKeyUtility::SetInnerKeyReader(InnerKeyReader reader) { Reader() = std::move(reader); }

std::vector<std::string> AdventureAssetKeyUtility::GetCommandAssetKey(const Zel::Adventure::Zel_AdventureCommand&) { return {}; }

std::vector<std::string> AdventureAssetKeyUtility::GetCommandListAssetKeys(
    const Zel::Adventure::AdventureCommandList& commandList) {
  std::vector<std::string> keys;
  std::set<std::string> seen;
  for (const auto& command : commandList)
    for (auto& key : GetCommandAssetKey(*command))
      if (seen.insert(key).second) keys.push_back(key);
  return keys;
}

engine::Steps AdventureAssetKeyUtility::GetPredownloadInnerResourceAssetKey(
    std::vector<std::string>, engine::GameObject*, std::function<void(std::vector<std::string>)> onEnded) {
  if (onEnded) onEnded({});
  co_return;
}

engine::Steps AdventureAssetKeyUtility::GetAdventureScriptAssetKeyListEnumerator(
    std::string, std::function<void(std::vector<std::string>)> callBack) {
  if (callBack) callBack({});
  co_return;
}

engine::Steps AdventureAssetKeyUtility::PreDownloadEnumerator(Zel::Adventure::AdventureCommandList, engine::GameObject*) {
  co_return;
}

}  // namespace Ludra
