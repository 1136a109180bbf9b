/*
 * Turns one loaded battle timeline into the keys of the assets it needs, by walking its output
 * tracks and reading the fields of their clips. Each list function makes its own pass, picks its
 * tracks by exact type and leaves the rest alone, so it can be called by itself.
 * GetPlayableResourceList joins the passes and passes the extra units and backgrounds through
 * InGameResourceListBuilder. Nothing is kept between calls except the constant prefix table. Names
 * that fit no prefix are logged and left out, so one bad clip does not stop the list.
 */
#include "client/battle/presentation/directions/in_game_timeline_asset_keys.h"

#include <iterator>
#include <memory>
#include <typeinfo>

#include "client/battle/sequence/in_game_resource_list_builder.h"
#include "client/characters3d/character/character3d_utility.h"
#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/battle/playables/camera_playables.h"
#include "client/battle/playables/effect_playables.h"
#include "client/battle/playables/field_playables.h"
#include "client/battle/playables/move_playables.h"
#include "client/battle/playables/unit_visibility_playables.h"
#include "client/timeline/ludra_playable_bases.h"
#include "client/core/log/debug_log.h"
#include "client/sound/sound_asset_naming.h"
#include "client/sound/timeline/sound_tracks.h"
#include "engine/anim/animation_clip.h"
#include "engine/timeline/timeline_asset.h"

namespace Ludra {

namespace {

// rfind with start position 0 can match only at the front, so the rest of the string is not
// searched.
bool TimelineKeyStartsWith(const std::string& s, const char* head) { return s.rfind(head, 0) == 0; }

// A track of exactly type T (a derived track type is another track).
template <class T>
bool IsTrack(const engine::TrackAsset* track) {
  // The null test must come first, since typeid of a dereferenced null pointer throws.
  // Dereferencing also makes typeid report the object's real type rather than TrackAsset.
  return track && typeid(*track) == typeid(T);
}

// Each clip of the track as clip type C, in the track's clip order; empty slots skipped.
template <class C, class F>
void EachClip(engine::TrackAsset* track, F&& f) {
  // The cast gives null both for an empty slot and for a clip of another type, so either is passed
  // over without a log line.
  for (const engine::TimelineClip& clip : track->clips())
    if (auto c = std::dynamic_pointer_cast<C>(clip.asset)) f(*c);
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& InGameTimelineAssetKeys::EffectAnimationAssetDic() {
  // The last prefix is the beginning of the other three, so it must stay last: placed first, it
  // would send "eff_anim_unit_x" to the common folder. The table is built on the first call and
  // lives on, so the returned reference stays valid.
  static const std::vector<std::pair<std::string, std::string>> table = {
      {"eff_anim_field_", "3d/effect/animation/field/"},
      {"eff_anim_unit_", "3d/effect/animation/unit/"},
      {"eff_anim_od_", "3d/effect/animation/overdrive/"},
      {"eff_anim_", "3d/effect/animation/common/"},
  };
  return table;
}

// The prefix only picks the folder and stays in the key: "eff_anim_od_m" fails the field and unit
// rows, matches the third and gives "3d/effect/animation/overdrive/eff_anim_od_m".
std::string InGameTimelineAssetKeys::GetEffectAnimatnionAssetKey(const std::string& animationName) {
  for (const auto& [prefix, folder] : EffectAnimationAssetDic())
    if (TimelineKeyStartsWith(animationName, prefix.c_str())) return folder + animationName;
  Zel::Common::DebugLog::LogError("InGameTimelineAssetKeys: no folder for the effect animation " + animationName);
  return {};
}

std::vector<std::string> InGameTimelineAssetKeys::GetInGameSkillPlayableResourceInEffectAssetKeyList(
    const engine::TimelineAsset& asset) {
  std::vector<std::string> keys;
  // Shared by the three track kinds, whose clips name their id and variation fields differently.
  // Clips hold the effect type as a plain integer, hence the cast; an empty key from the name
  // table is dropped.
  auto add = [&keys](int32_t type, int32_t id, int32_t variation) {
    std::string key = Character3dEffectNameTable::GetEffectAssetKey(static_cast<EffectType>(type), id, variation);
    if (!key.empty()) keys.push_back(std::move(key));
  };
  for (engine::TrackAsset* track : asset.GetOutputTracks()) {
    if (IsTrack<FieldEffectPlayableTrack>(track))
      EachClip<FieldEffectPlayableClip>(track, [&](const FieldEffectPlayableClip& c) { add(c.EffectType, c.Id, c.Variation); });
    else if (IsTrack<Character3dEffectPlayableTrack>(track))
      EachClip<Character3dEffectPlayableClip>(
          track, [&](const Character3dEffectPlayableClip& c) { add(c.EffectType, c.EffectId, c.VariationId); });
    else if (IsTrack<Character3dMoveEffectPlayableTrack>(track))
      EachClip<Character3dMoveEffectPlayableClip>(
          track, [&](const Character3dMoveEffectPlayableClip& c) { add(c.EffectType, c.EffectId, c.VariationId); });
  }
  return keys;
}

std::vector<std::string> InGameTimelineAssetKeys::GetInGamePlayableResourceInClipAssetKeyList(
    const engine::TimelineAsset& asset) {
  std::vector<std::string> keys;
  // A clip without an animation is normal and skipped silently, while a name without a folder is
  // logged by the lookup and skipped here by its empty key.
  auto animation = [&keys](const std::shared_ptr<engine::AnimationClip>& clip) {
    if (!clip) return;
    std::string key = GetEffectAnimatnionAssetKey(clip->name());
    if (!key.empty()) keys.push_back(std::move(key));
  };
  for (engine::TrackAsset* track : asset.GetOutputTracks()) {
    if (IsTrack<CameraClipPlayableTrack>(track)) {
      EachClip<CameraClipPlayableClip>(track, [&keys](const CameraClipPlayableClip& c) {
        // An empty camera slot must be left before its name is read. The three camera prefixes
        // exclude each other, so the order of the tests below does not change the result.
        if (!c.AnimationClip) return;
        const std::string& name = c.AnimationClip->name();
        if (TimelineKeyStartsWith(name, EscapeCameraClipPrefix))
          keys.push_back(EscapeCameraClipPath + name);
        else if (TimelineKeyStartsWith(name, SkillCameraClipPrefix))
          keys.push_back(SkillCameraClipPath + name);
        else if (TimelineKeyStartsWith(name, OverdriveCameraClipPrefix))
          keys.push_back(OverdriveCameraClipPath + name);
        else
          Zel::Common::DebugLog::LogError("InGameTimelineAssetKeys: no folder for the camera clip " + name);
      });
    } else if (IsTrack<FieldEffectPlayableTrack>(track)) {
      // The same effect clips are read again here for their animation; their effect keys come from
      // the separate effect pass, so a new effect track type has to be added to both.
      EachClip<FieldEffectPlayableClip>(track, [&](const FieldEffectPlayableClip& c) { animation(c.AnimationClip); });
    } else if (IsTrack<Character3dEffectPlayableTrack>(track)) {
      EachClip<Character3dEffectPlayableClip>(track, [&](const Character3dEffectPlayableClip& c) { animation(c.AnimationClip); });
    } else if (IsTrack<Character3dMoveEffectPlayableTrack>(track)) {
      EachClip<Character3dMoveEffectPlayableClip>(
          track, [&](const Character3dMoveEffectPlayableClip& c) { animation(c.AnimationClip); });
    }
  }
  return keys;
}

std::vector<std::string> InGameTimelineAssetKeys::GetInGameEscapeSePlayableResourceAssetKeyList(
    const engine::TimelineAsset& asset) {
  std::vector<std::string> keys;
  for (engine::TrackAsset* track : asset.GetOutputTracks()) {
    if (!IsTrack<InGameSePlayableTrack>(track)) continue;
    EachClip<InGameSePlayableClip>(track, [&keys](const InGameSePlayableClip& c) {
      // Other sound types add nothing to this list.
      if (c.InGameSeType != static_cast<int32_t>(SoundEffectType::Escape)) return;
      // The escape bank is one for every performance, so the clip's own id is not needed.
      for (std::string& key : SoundAssetNaming::GetIngameEscapeSeTimeLineAssetKeyList(0)) keys.push_back(std::move(key));
    });
  }
  return keys;
}

std::vector<std::pair<int32_t, bool>> InGameTimelineAssetKeys::GetInGamePlayableDynamicBackgroundIdDic(
    const engine::TimelineAsset& asset) {
  // A vector searched linearly, not a map, because the order of first appearance must survive; a
  // map would sort by id.
  std::vector<std::pair<int32_t, bool>> dic;
  for (engine::TrackAsset* track : asset.GetOutputTracks()) {
    if (!IsTrack<FieldDynamicBackgroundPlayableTrack>(track)) continue;
    EachClip<FieldDynamicBackgroundPlayableClip>(track, [&dic](const FieldDynamicBackgroundPlayableClip& c) {
      if (c.BackgroundId == 0) return;
      for (auto& entry : dic)
        if (entry.first == c.BackgroundId) {
          // The flag can only go from false to true: clips (7, false), (3, true), (7, true) end as
          // (7, true), (3, true).
          entry.second = entry.second || c.IsShowBackgroundEffect;
          return;
        }
      dic.emplace_back(c.BackgroundId, c.IsShowBackgroundEffect);
    });
  }
  return dic;
}

std::vector<std::string> InGameTimelineAssetKeys::GetPlayableResourceList(const engine::TimelineAsset& asset) {
  // Takes the source by value so that its strings can be moved out instead of copied.
  auto append = [](std::vector<std::string>& to, std::vector<std::string> from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  };
  std::vector<std::string> keys = GetInGameSkillPlayableResourceInEffectAssetKeyList(asset);
  append(keys, GetInGamePlayableResourceInClipAssetKeyList(asset));
  append(keys, GetInGameEscapeSePlayableResourceAssetKeyList(asset));
  append(keys, Character3dAssetKeyUtility::GetMotionEffectPlayableResourceAssetKeyList(asset));
  std::vector<int32_t> variations;
  // The map is walked by rising unit index, so the group without an index (-1) comes first: {-1:
  // 701, 1: 501} gives 701, 501. Only the variation ids go on to the builder.
  for (const auto& entry : GetInGamePlayableDynamicUnitVariationIdDic(asset)) variations.push_back(entry.second);
  append(keys, InGameResourceListBuilder::GetDynamicUnitResourceList(variations));
  append(keys, InGameResourceListBuilder::GetAllDynamicBackgroundResourceList(GetInGamePlayableDynamicBackgroundIdDic(asset)));
  return keys;
}

std::map<int32_t, int32_t> InGameTimelineAssetKeys::GetInGamePlayableDynamicUnitVariationIdDic(
    const engine::TimelineAsset& asset) {
  std::map<int32_t, int32_t> dic;
  for (engine::TrackAsset* track : asset.GetOutputTracks()) {
    if (!IsTrack<Character3dDynamicUnitLoadPlayableTrack>(track)) continue;
    // The index belongs to the whole track, so it is worked out once. All tracks that end up with
    // -1 share one entry, and only the first extra unit among them is kept.
    const int32_t index = track->parent() ? PlayableTrackNameParser::GetOperationUnitTargetIndex(track->parent()->name()) : -1;
    EachClip<Character3dDynamicUnitLoadPlayableClip>(track, [&dic, index](const Character3dDynamicUnitLoadPlayableClip& c) {
      // emplace leaves an existing entry untouched, which is what makes the first clip win, across
      // tracks as well as within one.
      if (c.UnitVariationId != 0) dic.emplace(index, c.UnitVariationId);
    });
  }
  return dic;
}

}  // namespace Ludra
