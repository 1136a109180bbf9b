#pragma once
// The assets a story script needs, and their download before the scene plays.
//
// GetCommandAssetKey: the keys of one command by its keyword (11 keywords, 9 kinds):
//   "CubismCHLoad" 2D character pack, "CubismCHEmotionPlay" emotion template,
//   "BackgroundLoad" background image, "StillLoad" still image (Arg2), "MoviePlay" story movie,
//   "EffectPlay" effect template, "SceneStartEffectAnim" scene-start template,
//   "BGMPlay" / "SEPlay" / "VoicePlay" the two files of the bank Arg1, "PictureVisible" picture.
// A row whose id cell does not read gives no key (logged); a bank key that would leave the
// asset tree gives none either.
#include <functional>
#include <string>
#include <vector>

#include "client/story/framework/zel_adventure_command.h"
#include "client/story/script/story_script_error.h"
#include "engine/component.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

class AdventureAssetKeyUtility {
 public:
  // Scene-start templates are looked into for further keys: keys beginning with this prefix,
  // or made by ResourcePathUtility::GetAdvSceneStartEffectPrefab (which the table uses).
  static constexpr std::string_view SceneStartPrefix = "adv/scene_start/prefab/adv_sce_start_pre_";
  static bool IsSceneStartKey(const std::string& key);

  // A cell that does not read is reported to `problems` (logged when it is null); that command
  // then gives no key.
  static std::vector<std::string> GetCommandAssetKey(const Zel::Adventure::Zel_AdventureCommand& command,
                                                     Zel::Adventure::StoryScriptProblems* problems = nullptr);
  // Every command's keys in order, duplicates removed (first kept).
  static std::vector<std::string> GetCommandListAssetKeys(const Zel::Adventure::AdventureCommandList& commandList);

  // For each key beginning with SceneStartPrefix: its template instantiated, asked for its
  // keys (the "GetPredownloadAssetKeyList" of the scene-start view, through the inner-key hook),
  // destroyed at once. A template that loads as none adds no keys; the walk goes on.
  static engine::Steps GetPredownloadInnerResourceAssetKey(std::vector<std::string> assetKeys, engine::GameObject* owner,
                                                           std::function<void(std::vector<std::string>)> onEnded);

  // Lists a script's keys without playing it (the game story manager's loader and block).
  static engine::Steps GetAdventureScriptAssetKeyListEnumerator(std::string resourceValue,
                                                                std::function<void(std::vector<std::string>)> callBack);

  // The engine-prev download: the commands' keys present on the server downloaded with the
  // loading bar, then the inner keys the same way (the loading indicator shown while gathering).
  static engine::Steps PreDownloadEnumerator(Zel::Adventure::AdventureCommandList commandList, engine::GameObject* owner);

  // How a scene-start template lists its keys: installed by the scene-start view's area; none
  // gives no keys.
  using InnerKeyReader = std::function<std::vector<std::string>(engine::GameObject* instance)>;
  static engine::Hook<InnerKeyReader>& InnerKeyReaderHook();
};

}  // namespace Ludra
