#include "client/battle/playables/effect_playables.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/battle/director/cinema_director.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {
namespace {

using PSide = Presentation::UnitSideType;

class DirectionPlayableEffects : public UnitsWorld {
 protected:
  void SetUp() override {
    UnitsWorld::SetUp();
    RegisterBattleCameraTemplates();
    fx_->PublishEffects();
    cinema_ = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
    cinema_->_inGameUnitTransformInfo = info_;
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
    CreateStage(Players(2), Enemies(1));
    cinema_->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
    player_ = cinema_->SortiePlayers().at(0);
  }
  // A command of player 0 whose result shows an added status (or damage only).
  InGameCommandDirectionData Data(bool withStatus) {
    auto result = std::make_shared<InGameOneCommandResultData>();
    result->CommandData = std::make_shared<InGameCommandData>(player_->BaseBattleDataModel());
    result->UsedPlayerUnit = std::dynamic_pointer_cast<IPlayerCharacter3dInGamePresenter>(player_->Handle());
    auto effect = std::make_shared<InGameOneEffectResultData>();
    if (withStatus) effect->StatusList.push_back(AddedStatusData{});
    result->EffectResultList.push_back(effect);
    InGameCommandDirectionData d;
    d.SetUseUnitIndex(0);
    d.SetUseUnitSideType(PSide::Player);
    d.SetTargetUnitIndexList({0});
    d.SetTargetUnitSideType(PSide::Enemy);
    d.SetOneCommandResultData(result);
    return d;
  }
  // One effect clip at [0.1, 0.6) on a track in group `group` of a 1 s timeline.
  template <class Track, class Clip>
  std::shared_ptr<engine::TimelineAsset> TimelineWith(const std::string& group, std::shared_ptr<Clip> clip) {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->SetName("ing_test_effect");
    auto g = std::make_shared<engine::GroupTrack>();
    g->SetName(group);
    auto track = std::make_shared<Track>();
    track->SetName("Effect");
    clip->EffectId = 12;
    clip->VariationId = 3;
    track->AddClip(clip, 0.1, 0.5);
    g->AddChild(track);
    t->AddRootTrack(g);
    auto tail = std::make_shared<Character3dEffectPlayableTrack>();
    tail->AddClip(std::make_shared<Character3dEffectPlayableClip>(), 0.9, 0.1);
    t->AddRootTrack(tail);
    return t;
  }
  // Plays the timeline at 60 fps to its end; returns the seconds from the clip's start (the frame
  // its effect appeared in) to each just-hit signal of player 0.
  std::vector<double> PlayAndTimeHits(const std::shared_ptr<engine::TimelineAsset>& timeline) {
    std::vector<double> hits;
    double elapsed = 0, started = -1;
    const auto id = player_->AddJustHitGameCommandListener([&] { hits.push_back(elapsed - started); });
    cinema_->PlayTimeLine(timeline);
    for (int f = 0; f < 90; ++f) {
      world_->Tick(1.0 / 60);
      elapsed += 1.0 / 60;
      if (started < 0 && cinema_->GetPlayingPlayableDirectorTime() >= 0.1) started = elapsed;
      if (f == 20) effectsMidClip_ = player_->PlayingEffectCount();
    }
    player_->RemoveJustHitGameCommandListener(id);
    return hits;
  }
  CinemaDirector* cinema_ = nullptr;
  Character3dInGameBasePresenter* player_ = nullptr;
  int32_t effectsMidClip_ = -1;
};

// On a numbered group, in an attack whose result adds a status, the clip plays its effect on the
// bound unit for its length and gives the acting unit's just-hit signal 0.3 s after its start (the
// engine's timers count the frame they start in, so the signal comes 17 or 18 frames of 1/60 s
// after the end of that frame); the effect is gone after the clip.
TEST_F(DirectionPlayableEffects, NumberedGroupPlaysTheEffectAndSignalsTheHitAfterThreeTenths) {
  RegisterEffectPlayableTypes();
  cinema_->PlayPlayerAttack(Data(true), 1, nullptr, nullptr);
  const std::vector<double> hits =
      PlayAndTimeHits(TimelineWith<Character3dEffectPlayableTrack>("Player1", std::make_shared<Character3dEffectPlayableClip>()));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_GE(hits[0], 0.3 - 1.0 / 60 - 1e-6);
  EXPECT_LE(hits[0], 0.3 + 1e-6);
  EXPECT_EQ(effectsMidClip_, 1);
  EXPECT_EQ(player_->PlayingEffectCount(), 0);
}

// No signal: damage only, an overdrive, a clip that disables it, the twin's track, a group without
// a number. The effect still plays on a bound unit.
TEST_F(DirectionPlayableEffects, NoHitSignalForDamageOnlyOverdriveDisabledTwinOrUnnumberedGroup) {
  struct Case {
    const char* what;
    bool status;
    bool overdrive;
    bool disabled;
    bool twin;
    const char* group;
  };
  for (const Case& c :
       {Case{"damage only", false, false, false, false, "Player1"}, Case{"overdrive", true, true, false, false, "Player1"},
        Case{"disabled on the clip", true, false, true, false, "Player1"}, Case{"the twin", true, false, false, true, "Player1"},
        Case{"no number", true, false, false, false, "Player"}}) {
    if (c.overdrive)
      cinema_->PlayOverdriveTimeline(Data(c.status), nullptr, nullptr);
    else
      cinema_->PlayPlayerAttack(Data(c.status), 1, nullptr, nullptr);
    std::shared_ptr<engine::TimelineAsset> timeline;
    if (c.twin) {
      timeline = TimelineWith<Character3dEffectDisableStatusDirectPlayableTrack>(
          c.group, std::make_shared<Character3dEffectDisableStatusDirectPlayableClip>());
    } else {
      auto clip = std::make_shared<Character3dEffectPlayableClip>();
      clip->DisableUnitStatusDirect = c.disabled;
      timeline = TimelineWith<Character3dEffectPlayableTrack>(c.group, clip);
    }
    effectsMidClip_ = -1;
    EXPECT_TRUE(PlayAndTimeHits(timeline).empty()) << c.what;
    EXPECT_EQ(effectsMidClip_, 1) << c.what;
  }
}

// The track rules: a numbered group names a unit; the spawner comes from the group's prefix.
TEST(DirectionPlayableEffectTrack, GroupNameGivesTheNumberRuleAndTheSpawner) {
  struct Case {
    const char* group;
    bool numbered;
    Spawner spawner;
  };
  for (const Case& c : {Case{"Player1", true, Spawner::Player}, Case{"Enemy2_Bonus1", true, Spawner::Enemy},
                        Case{"Ally3", true, Spawner::Non}, Case{"Enemy", false, Spawner::Enemy}, Case{"", false, Spawner::Non}}) {
    auto g = std::make_shared<engine::GroupTrack>();
    g->SetName(c.group);
    auto track = std::make_shared<Character3dEffectPlayableTrack>();
    g->AddChild(track);
    EXPECT_EQ(IsTargetCharacterTrackOf(*track), c.numbered) << c.group;
    EXPECT_EQ(SpawnerOf(*track), c.spawner) << c.group;
  }
  Character3dEffectPlayableTrack loose;
  EXPECT_FALSE(IsTargetCharacterTrackOf(loose));
}

// The pre-load keys: the effects of the exact effect track's clips in order, with their animation
// clips' names; the twin track's clips are not collected.
TEST(DirectionPlayableEffectTrack, PreLoadKeysComeFromTheEffectTrackOnly) {
  auto t = std::make_shared<engine::TimelineAsset>();
  auto track = std::make_shared<Character3dEffectPlayableTrack>();
  auto first = std::make_shared<Character3dEffectPlayableClip>();
  first->EffectId = 12;
  first->VariationId = 3;
  first->AnimationClip = std::make_shared<engine::AnimationClip>("eff_anim_12");
  auto second = std::make_shared<Character3dEffectPlayableClip>();
  second->EffectType = static_cast<int32_t>(EffectType::Normal);
  second->EffectId = 55;
  track->AddClip(first, 0, 0.5);
  track->AddClip(second, 0.5, 0.5);
  t->AddRootTrack(track);
  auto twin = std::make_shared<Character3dEffectDisableStatusDirectPlayableTrack>();
  auto twinClip = std::make_shared<Character3dEffectDisableStatusDirectPlayableClip>();
  twinClip->EffectId = 99;
  twin->AddClip(twinClip, 0, 0.5);
  t->AddRootTrack(twin);
  EXPECT_EQ(Character3dEffectPlayableKeys::EffectAssetKeyList(*t),
            (std::vector<std::string>{"3d/effect/skill/prefab/eff_skill_pre_0012_03",
                                      "3d/effect/normal/prefab/eff_normal_pre_0055_00"}));
  EXPECT_EQ(Character3dEffectPlayableKeys::AnimationClipAssetKeyList(*t), std::vector<std::string>{"eff_anim_12"});
}

}  // namespace
}  // namespace Ludra
