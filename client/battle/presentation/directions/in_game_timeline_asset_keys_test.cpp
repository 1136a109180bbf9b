// The download keys a battle timeline's tracks name: effects by the effect name table, camera
// clips and effect animations by their prefixes, extra units by their group's unit index.
#include "client/battle/presentation/directions/in_game_timeline_asset_keys.h"

#include <gtest/gtest.h>

#include "client/battle/playables/camera_playables.h"
#include "client/battle/playables/effect_playables.h"
#include "client/battle/playables/field_playables.h"
#include "client/battle/playables/move_playables.h"
#include "client/battle/playables/unit_visibility_playables.h"
#include "client/sound/sound_asset_naming.h"
#include "client/sound/timeline/sound_tracks.h"
#include "engine/anim/animation_clip.h"
#include "engine/test_world.h"
#include "engine/timeline/timeline_asset.h"

namespace Ludra {
namespace {

// Builds a timeline in memory track by track, so each test states just the clips it needs and
// compares the resulting keys literally.
class BattleTimelineAssetKeys : public ::testing::Test {
 protected:
  // A track of type T in a group named `group` (none: a root track), holding `clips`.
  template <class T, class C>
  void AddTrack(std::vector<std::shared_ptr<C>> clips, const std::string& group = "") {
    auto track = std::make_shared<T>();
    // Clips are placed one after another, so the order of the vector is also their order in time.
    for (size_t i = 0; i < clips.size(); ++i) track->AddClip(clips[i], static_cast<double>(i), 1.0);
    if (group.empty()) {
      timeline_.AddRootTrack(track);
      return;
    }
    // The group becomes the track's parent, and its name is where the unit index is read from; a
    // track added straight to the root has no such name.
    auto g = std::make_shared<engine::GroupTrack>();
    g->SetName(group);
    g->AddChild(track);
    timeline_.AddRootTrack(g);
  }
  static std::shared_ptr<engine::AnimationClip> Anim(const std::string& name) {
    return std::make_shared<engine::AnimationClip>(name);
  }
  // Lets a test check that a skipped name was reported, which the returned keys alone cannot show.
  bool Logged(const std::string& text) const { return world_.LogContains(text); }

  // Declared before the timeline, so the world is set up first and torn down last.
  engine::TestWorld world_;
  engine::TimelineAsset timeline_;
};

// Ids are padded in the expected keys: id 12 with variation 3 becomes "0012_03". The unit clip
// repeats the first field clip on purpose, so its key must appear a second time.
TEST_F(BattleTimelineAssetKeys, EffectKeysFollowTheEffectTracksInOutputOrderWithDuplicates) {
  auto field = [](EffectType type, int32_t id, int32_t variation) {
    auto c = std::make_shared<FieldEffectPlayableClip>();
    c->EffectType = static_cast<int32_t>(type);
    c->Id = id;
    c->Variation = variation;
    return c;
  };
  auto unit = [](EffectType type, int32_t id, int32_t variation) {
    auto c = std::make_shared<Character3dEffectPlayableClip>();
    c->EffectType = static_cast<int32_t>(type);
    c->EffectId = id;
    c->VariationId = variation;
    return c;
  };
  AddTrack<FieldEffectPlayableTrack>(std::vector{field(EffectType::Skill, 12, 3), field(EffectType::Overdrive, 7, 1)});
  AddTrack<Character3dEffectPlayableTrack>(std::vector{unit(EffectType::Skill, 12, 3)}, "Player1");
  // A track the effect list does not read; it must leave no trace in the result.
  AddTrack<CameraClipPlayableTrack>(std::vector{std::make_shared<CameraClipPlayableClip>()});
  EXPECT_EQ(
      InGameTimelineAssetKeys::GetInGameSkillPlayableResourceInEffectAssetKeyList(timeline_),
      (std::vector<std::string>{"3d/effect/skill/prefab/eff_skill_pre_0012_03", "3d/effect/overdrive/prefab/eff_od_pre_0007_01",
                                "3d/effect/skill/prefab/eff_skill_pre_0012_03"}));
}

TEST_F(BattleTimelineAssetKeys, CameraClipsAndEffectAnimationsGoToTheirPrefixesFolders) {
  auto camera = [](const char* name) {
    auto c = std::make_shared<CameraClipPlayableClip>();
    // A null name leaves the clip's animation unset, to cover the empty camera slot.
    if (name) c->AnimationClip = Anim(name);
    return c;
  };
  auto effect = [](const char* name) {
    auto c = std::make_shared<FieldEffectPlayableClip>();
    c->AnimationClip = Anim(name);
    return c;
  };
  // The escape prefix is tried first, then the skill's, then the overdrive's.
  AddTrack<CameraClipPlayableTrack>(
      std::vector{camera("cam_od_a"), camera("cam_skill_b"), camera(nullptr), camera("cam_escape_c"), camera("other_d")});
  // "eff_anim_y" fits none of the three narrower prefixes and falls to the common folder; "zzz"
  // fits none at all.
  AddTrack<FieldEffectPlayableTrack>(std::vector{effect("eff_anim_unit_x"), effect("eff_anim_y"), effect("zzz")});
  // Five camera clips give three keys, in clip order and not in the order the prefixes are tried.
  // The empty slot and "other_d" are both missing, but only the latter is logged.
  EXPECT_EQ(
      InGameTimelineAssetKeys::GetInGamePlayableResourceInClipAssetKeyList(timeline_),
      (std::vector<std::string>{"3d/camera/overdrive/cam_od_a", "3d/camera/skill/cam_skill_b", "3d/camera/escape/cam_escape_c",
                                "3d/effect/animation/unit/eff_anim_unit_x", "3d/effect/animation/common/eff_anim_y"}));
  EXPECT_TRUE(Logged("no folder for the camera clip other_d"));
  EXPECT_TRUE(Logged("no folder for the effect animation zzz"));
}

TEST_F(BattleTimelineAssetKeys, ExtraUnitsByTheirGroupsUnitIndexFirstClipWins) {
  auto unit = [](int32_t variation) {
    auto c = std::make_shared<Character3dDynamicUnitLoadPlayableClip>();
    c->UnitVariationId = variation;
    return c;
  };
  // The clip without an id does not claim the index, so 501 takes it and 502 is ignored.
  AddTrack<Character3dDynamicUnitLoadPlayableTrack>(std::vector{unit(0), unit(501), unit(502)}, "Player2");
  // A second track under an equally named group meets the same index, so 601 is dropped too.
  AddTrack<Character3dDynamicUnitLoadPlayableTrack>(std::vector{unit(601)}, "Player2");
  // This group name carries no unit index, so its unit lands under -1.
  AddTrack<Character3dDynamicUnitLoadPlayableTrack>(std::vector{unit(701)}, "Extra");
  EXPECT_EQ(InGameTimelineAssetKeys::GetInGamePlayableDynamicUnitVariationIdDic(timeline_),
            (std::map<int32_t, int32_t>{{-1, 701}, {1, 501}}));
}

// A move effect's clip names its effect and its animation like the effect tracks' clips.
TEST_F(BattleTimelineAssetKeys, MoveEffectClipsNameTheirEffectAndAnimation) {
  // One clip feeds both lists. Its effect type is Skill while its animation has the overdrive
  // prefix, which shows that the animation's folder follows its name and not the clip's type.
  auto move = std::make_shared<Character3dMoveEffectPlayableClip>();
  move->EffectType = static_cast<int32_t>(EffectType::Skill);
  move->EffectId = 4;
  move->VariationId = 2;
  move->AnimationClip = Anim("eff_anim_od_m");
  AddTrack<Character3dMoveEffectPlayableTrack>(std::vector{move}, "Player1");
  EXPECT_EQ(InGameTimelineAssetKeys::GetInGameSkillPlayableResourceInEffectAssetKeyList(timeline_),
            std::vector<std::string>{"3d/effect/skill/prefab/eff_skill_pre_0004_02"});
  EXPECT_EQ(InGameTimelineAssetKeys::GetInGamePlayableResourceInClipAssetKeyList(timeline_),
            std::vector<std::string>{"3d/effect/animation/overdrive/eff_anim_od_m"});
}

// Each escape clip of the battle sound tracks adds the escape bank's keys again; a normal clip
// and another track's clips add nothing.
TEST_F(BattleTimelineAssetKeys, EscapeSoundsOncePerEscapeClip) {
  // The type is given as the raw integer the clip stores; 1 is the value taken as an escape sound.
  auto se = [](int32_t type) {
    auto c = std::make_shared<InGameSePlayableClip>();
    c->InGameSeType = type;
    return c;
  };
  // Two escape clips on two tracks, with a normal one between them, so the bank is expected twice.
  AddTrack<InGameSePlayableTrack>(std::vector{se(1), se(0)});
  AddTrack<InGameSePlayableTrack>(std::vector{se(1)});
  const std::vector<std::string> bank = SoundAssetNaming::GetIngameEscapeSeTimeLineAssetKeyList(0);
  // Fixes the bank's size first, since with an empty bank the comparison below would pass without
  // proving anything.
  ASSERT_EQ(bank.size(), 2u);
  std::vector<std::string> twice = bank;
  twice.insert(twice.end(), bank.begin(), bank.end());
  EXPECT_EQ(InGameTimelineAssetKeys::GetInGameEscapeSePlayableResourceAssetKeyList(timeline_), twice);
}

// Backgrounds in the order their ids first come; an id keeps its effect once any of its clips
// asked for it; id 0 adds nothing.
TEST_F(BattleTimelineAssetKeys, ExtraBackgroundsInFirstOrderWithTheirEffectOnceAsked) {
  auto bg = [](int32_t id, bool effect) {
    auto c = std::make_shared<FieldDynamicBackgroundPlayableClip>();
    c->BackgroundId = id;
    c->IsShowBackgroundEffect = effect;
    return c;
  };
  // Id 0 is dropped although it asks for the effect. Id 7 starts without it, gains it from the
  // second track's first clip, and the false after that does not take it away.
  AddTrack<FieldDynamicBackgroundPlayableTrack>(std::vector{bg(0, true), bg(7, false), bg(3, true)});
  AddTrack<FieldDynamicBackgroundPlayableTrack>(std::vector{bg(7, true), bg(7, false), bg(5, false)});
  EXPECT_EQ(InGameTimelineAssetKeys::GetInGamePlayableDynamicBackgroundIdDic(timeline_),
            (std::vector<std::pair<int32_t, bool>>{{7, true}, {3, true}, {5, false}}));
}

// The second download list's share of one timeline: effects, clip assets, escape sounds, then
// the extra units' and backgrounds' resources.
TEST_F(BattleTimelineAssetKeys, TheSecondListsShareComesInItsOrder) {
  // This single clip fills two sections of the list: its effect key comes from the first pass, its
  // animation key from the second.
  auto field = std::make_shared<FieldEffectPlayableClip>();
  field->EffectType = static_cast<int32_t>(EffectType::Overdrive);
  field->Id = 7;
  field->Variation = 1;
  field->AnimationClip = Anim("eff_anim_field_f");
  AddTrack<FieldEffectPlayableTrack>(std::vector{field});
  auto se = std::make_shared<InGameSePlayableClip>();
  se->InGameSeType = 1;
  AddTrack<InGameSePlayableTrack>(std::vector{se});
  auto unit = std::make_shared<Character3dDynamicUnitLoadPlayableClip>();
  unit->UnitVariationId = 100101;
  // The group's name does not matter for the list, which uses only the variation id.
  AddTrack<Character3dDynamicUnitLoadPlayableTrack>(std::vector{unit}, "DynamicUnit1");
  auto bg = std::make_shared<FieldDynamicBackgroundPlayableClip>();
  bg->BackgroundId = 12;
  bg->IsShowBackgroundEffect = true;
  AddTrack<FieldDynamicBackgroundPlayableTrack>(std::vector{bg});

  std::vector<std::string> want = {"3d/effect/overdrive/prefab/eff_od_pre_0007_01", "3d/effect/animation/field/eff_anim_field_f"};
  for (const std::string& k : SoundAssetNaming::GetIngameEscapeSeTimeLineAssetKeyList(0)) want.push_back(k);
  const std::vector<std::string> got = InGameTimelineAssetKeys::GetPlayableResourceList(timeline_);
  // Four more keys than the fixed front part are required before indexing, so the range and the
  // positions below exist; ASSERT ends the test otherwise.
  ASSERT_GE(got.size(), want.size() + 4);
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(want.size())), want);
  // The timeline has no motion effect track, so the unit's model follows the escape sounds
  // directly.
  EXPECT_EQ(got[want.size()], "3d/unit/model/md_1001");
  // The background is checked from the end, so the number of resources the unit brings may vary.
  // The stage comes before its effect, which is there because the clip asked for it.
  EXPECT_EQ(got[got.size() - 2], "3d/stage/st_12");
  EXPECT_EQ(got.back(), "3d/stage/st_12_effect");
}

}  // namespace
}  // namespace Ludra
