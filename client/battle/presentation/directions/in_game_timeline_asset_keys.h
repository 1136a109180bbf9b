#pragma once
// The assets a battle timeline's tracks name, as download keys and load tables: the effects of
// its effect tracks, the camera clips and effect animations of its clips, and the extra units it
// loads. The folders and name prefixes are ours (docs/battle.md, "Timeline asset keys"); a key is
// the folder followed directly by the asset's own name.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class TimelineAsset;
}  // namespace engine

namespace Ludra {

struct InGameTimelineAssetKeys {
  static constexpr const char* OverdriveCameraClipPath = "3d/camera/overdrive/";
  static constexpr const char* SkillCameraClipPath = "3d/camera/skill/";
  static constexpr const char* EscapeCameraClipPath = "3d/camera/escape/";
  static constexpr const char* OverdriveCameraClipPrefix = "cam_od_";
  static constexpr const char* SkillCameraClipPrefix = "cam_skill_";
  static constexpr const char* EscapeCameraClipPrefix = "cam_escape_";
  // Effect animation name prefix -> folder, in the order they are tried (the first prefix of the
  // name wins).
  static const std::vector<std::pair<std::string, std::string>>& EffectAnimationAssetDic();

  // The effect keys of the field and unit effect tracks' clips (the effect name table's format of
  // each clip's type with its id and variation), duplicates kept.
  static std::vector<std::string> GetInGameSkillPlayableResourceInEffectAssetKeyList(const engine::TimelineAsset& asset);
  // The camera clips (by their prefix: escape, skill, overdrive; another is logged) and the effect
  // animations of the effect tracks' clips.
  static std::vector<std::string> GetInGamePlayableResourceInClipAssetKeyList(const engine::TimelineAsset& asset);
  // The escape sound's bank keys, once more for each escape clip of the battle sound tracks.
  static std::vector<std::string> GetInGameEscapeSePlayableResourceAssetKeyList(const engine::TimelineAsset& asset);
  // The unit target index (from the parent group's name; -1 without one) -> the extra unit's
  // variation id; the first clip of an index wins, a clip without an id adds nothing.
  static std::map<int32_t, int32_t> GetInGamePlayableDynamicUnitVariationIdDic(const engine::TimelineAsset& asset);
  // The extra backgrounds, in the order their ids first appear, each with whether its stage
  // effect comes too (true once any clip of the id asks for it); a clip without an id adds
  // nothing.
  static std::vector<std::pair<int32_t, bool>> GetInGamePlayableDynamicBackgroundIdDic(const engine::TimelineAsset& asset);
  // What the battle's second download list takes of one loaded timeline, in its order: the
  // effects, the clips' assets, the escape sounds, the motion effects, the extra units and the
  // extra backgrounds (duplicates kept).
  static std::vector<std::string> GetPlayableResourceList(const engine::TimelineAsset& asset);
  // The key of one effect animation; empty (and logged) for a name no prefix matches.
  static std::string GetEffectAnimatnionAssetKey(const std::string& animationName);
};

}  // namespace Ludra
