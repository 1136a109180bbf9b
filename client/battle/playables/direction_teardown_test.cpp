// A direction torn down while its clips play: the battle left, retired or moved away from in any
// frame of a cut scene. Every track kind the battle's timelines are written with plays at once on
// the acting player's group; the units (then the director) or the director alone go at a frame
// before, inside or at the end of the clips, and the frames after find no unit that is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/battle/director/cinema_director.h"
#include "client/battle/director/cinema_director_playables.h"
#include "client/battle/playables/camera_playables.h"
#include "client/battle/playables/character_small_playables.h"
#include "client/battle/playables/damage_view_playables.h"
#include "client/battle/playables/effect_playables.h"
#include "client/battle/playables/field_playables.h"
#include "client/battle/playables/layout_playables.h"
#include "client/battle/playables/status_view_playables.h"
#include "client/battle/playables/unit_visibility_playables.h"
#include "engine/game_object.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {
namespace {

using TeardownSide = Presentation::UnitSideType;

// The track kinds of the battle's direction timelines, each with its clip kind.
const char* const kTeardownTrackKinds[] = {
    "Character3dLayoutPlayableTrack",
    "Character3dDamageViewPlayableTrack",
    "Character3dStatusViewPlayableTrack",
    "Character3dFacePlayableTrack",
    "Character3dClipAnimationPlayableTrack",
    "Character3dSharderParamClipPlayableTrack",
    "Character3dShadowCastTrack",
    "Character3dBuiltInParticleStopTrack",
    "Character3dEffectPlayableTrack",
    "Character3dEffectDisableStatusDirectPlayableTrack",
    "FieldEffectPlayableTrack",
    "FieldShadowColorTrack",
    "FieldEnemyUnvisiblePlayableTrack",
    "FadePlayableTrack",
    "FieldDynamicBackgroundPlayableTrack",
    "BackgroundUnvisiblePlayableTrack",
    "TimeScalePlayableTrack",
    "ParticlePlayerPlayableTrack",
    "Character3dInvisiblePlayableTrack",
    "Character3dDynamicUnitLoadPlayableTrack",
    "Character3dMovePlayableTrack",
    "Character3dMoveEffectPlayableTrack",
    "Character3dTransposePlayableTrack",
    "Character3dMotionPlayableTrack",
    "Character3dMultistageAttackPlayableTrack",
    "Character3dMultistageAttackDisableStatusDirectPlayableTrack",
    "CameraClipPlayableTrack",
    "CameraShakePlayableTrack",
    "CameraPerlinNoisePlayableTrack",
    "CameraPostProcessPlayableTrack",
    "CinemaDirectorShaderPlayableTrack",
    "CinemaDirectorOptionPlayableTrack",
};

// Each kind's track on group "Player1", its one clip from 0.2 s to the timeline's end at 1.2 s.
std::shared_ptr<engine::TimelineAsset> EveryKindTimeline(std::string* error) {
  std::string tracks;
  for (const std::string kind : kTeardownTrackKinds) {
    const std::string clip = kind.substr(0, kind.size() - std::string("Track").size()) + "Clip";
    if (!tracks.empty()) tracks += ",";
    tracks += R"({"type":")" + kind + R"(","name":")" + kind + R"(","clips":[{"start":0.2,"duration":1.0,"asset":{"type":")" +
              clip + R"("}}]})";
  }
  return engine::TimelineAsset::FromJson(R"({"format":"ludra-timeline","version":1,"name":"ing_test_teardown","tracks":[)"
                                         R"({"type":"GroupTrack","name":"Player1","children":[)" +
                                             tracks + "]}]}",
                                         error);
}

class DirectionTeardown : public UnitsWorld {
 protected:
  void SetUp() override {
    UnitsWorld::SetUp();
    RegisterBattleCameraTemplates();
    RegisterDirectionPlayableTypes();
    RegisterCharacterSmallPlayableTypes();
    RegisterEffectPlayableTypes();
    RegisterCameraPlayableTypes();
    RegisterFieldPlayableTypes();
    RegisterLayoutPlayableTypes();
    RegisterDamageViewPlayableTypes();
    RegisterStatusViewPlayableTypes();
    RegisterCinemaDirectorPlayableTypes();
    cinema_ = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
    cinema_->_inGameUnitTransformInfo = info_;
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
    UnitList enemies = Enemies(1);
    CreateStage(Players(1), enemies);
    cinema_->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
    // The player's attack hits the enemy, so that the damage and status clips have a unit.
    auto hit = std::make_shared<OneDamageDetailData>();
    hit->Damage = 120;
    auto effect = std::make_shared<InGameOneEffectResultData>();
    effect->DamageUnitDataList.push_back({enemies[0], {{hit, nullptr}}});
    auto result = std::make_shared<InGameOneCommandResultData>();
    result->EffectResultList.push_back(effect);
    InGameCommandDirectionData d;
    d.SetUseUnitIndex(0);
    d.SetUseUnitSideType(TeardownSide::Player);
    d.SetTargetUnitIndexList({0});
    d.SetTargetUnitSideType(TeardownSide::Enemy);
    d.SetOneCommandResultData(result);
    cinema_->SetSkillDirectonData(d);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Tick(1.0 / 60);
  }

  CinemaDirector* cinema_ = nullptr;
};

enum class TeardownOrder { UnitsThenDirector, DirectorThenUnits, DirectorAlone };
struct TeardownCase {
  const char* name;
  int frame;  // the frame of 60 fps at which the battle goes
  TeardownOrder order;
};
const TeardownCase kTeardownCases[] = {
    {"UnitsBeforeTheClips", 6, TeardownOrder::UnitsThenDirector},
    {"UnitsInsideTheClips", 40, TeardownOrder::UnitsThenDirector},
    {"UnitsAtTheClipsEnd", 72, TeardownOrder::UnitsThenDirector},
    {"DirectorThenUnitsInsideTheClips", 40, TeardownOrder::DirectorThenUnits},
    {"DirectorAloneInsideTheClips", 40, TeardownOrder::DirectorAlone},
};

class DirectionTeardownAt : public DirectionTeardown, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(DirectionTeardownAt, EveryTrackKindPlaysOnSafelyAsTheBattleGoes) {
  const TeardownCase& c = GetParam();
  std::string error;
  std::shared_ptr<engine::TimelineAsset> timeline = EveryKindTimeline(&error);
  ASSERT_TRUE(timeline) << error;
  for (const engine::TrackAsset* track : timeline->GetOutputTracks())
    for (const engine::TimelineClip& clip : track->clips()) EXPECT_TRUE(clip.asset) << track->name() << ": an unknown clip kind";
  ICharacter3dDirectionUnit* bound = cinema_->BindTrackUnit("Player1", TeardownSide::Player);
  ASSERT_NE(cinema_->PresenterOf(bound), nullptr);
  cinema_->PlayTimeLine(timeline);
  ASSERT_EQ(cinema_->TimelinePlayState(), engine::DirectorState::Playing);
  Step(c.frame);
  engine::Ref<CinemaDirector> director(cinema_);
  if (c.order == TeardownOrder::UnitsThenDirector) {
    engine::Object::Destroy(unitParent_->gameObject());
    Step(1);
    // The direction plays on over units that are gone: the director answers none of them.
    EXPECT_EQ(cinema_->PresenterOf(bound), nullptr);
    EXPECT_TRUE(cinema_->SortiePlayers().empty());
    EXPECT_TRUE(cinema_->SortieEnemies().empty());
    EXPECT_EQ(cinema_->GetSortieUnit(0, TeardownSide::Player, false), nullptr);
    Step(30);
  }
  engine::Object::Destroy(cinema_->gameObject());
  Step(1);
  EXPECT_FALSE(director.alive());
  if (c.order == TeardownOrder::DirectorThenUnits) engine::Object::Destroy(unitParent_->gameObject());
  Step(30);
}

INSTANTIATE_TEST_SUITE_P(Frames, DirectionTeardownAt, ::testing::ValuesIn(kTeardownCases),
                         [](const ::testing::TestParamInfo<TeardownCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Ludra
