#include "client/battle/playables/character_motion_playables.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/characters3d/character/character3d_base_presenter.h"
#include "client/characters3d/character/character3d_motion_effect_track.h"
#include "client/battle/director/cinema_director.h"
#include "client/resources/paths/motion_enum.h"
#include "engine/game_object.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {
namespace {

using PSide = Presentation::UnitSideType;

constexpr int32_t kMotionModel = 10010102;

class DirectionPlayableMotion : public UnitsWorld {
 protected:
  void SetUp() override {
    UnitsWorld::SetUp();
    RegisterBattleCameraTemplates();
    cinema_ = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
    cinema_->_inGameUnitTransformInfo = info_;
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
    // A model with idle, tired and an attack motion (6010).
    FixtureModel model;
    model.modelId = kMotionModel;
    model.motions = {{1012, 1.0f}, {1022, 1.0f}, {6010, 0.4f}};
    fx_->PublishModel(model);
    players_ = {Player(1, kMotionModel)};
    CreateStage(players_, Enemies(1));
    cinema_->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
    player_ = cinema_->SortiePlayers().at(0);
  }
  void Attack(const CommandResultPtr& result) {
    InGameCommandDirectionData d;
    d.SetUseUnitIndex(0);
    d.SetUseUnitSideType(PSide::Player);
    d.SetTargetUnitIndexList({0});
    d.SetTargetUnitSideType(PSide::Enemy);
    d.SetOneCommandResultData(result);
    cinema_->PlayPlayerAttack(d, 1, nullptr, nullptr);
  }
  // One motion clip from 0.1 s on group "Player1" of a timeline of `length` seconds, stepped by
  // the director frame by frame.
  void Play(std::shared_ptr<Character3dMotionPlayableClip> clip, double clipLength, double length) {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->SetName("ing_test_motion");
    t->SetDurationMode(engine::DurationMode::FixedLength);
    t->SetFixedDuration(length);
    auto g = std::make_shared<engine::GroupTrack>();
    g->SetName("Player1");
    auto track = std::make_shared<Character3dMotionPlayableTrack>();
    track->AddClip(std::move(clip), 0.1, clipLength);
    g->AddChild(track);
    t->AddRootTrack(g);
    cinema_->PlayTimeLine(t);
  }
  bool Paused() const { return player_->MotionController()->IsPause; }
  int32_t Current() const { return static_cast<int32_t>(player_->MotionController()->CurrentMotionNameEnum); }
  // Steps until the director time reaches `time` (or the direction ends).
  void Until(double time) {
    for (int i = 0; i < 600 && cinema_->TimelinePlayState() == engine::DirectorState::Playing &&
                    cinema_->GetPlayingPlayableDirectorTime() + 1e-9 < time;
         ++i)
      world_->Tick(1.0 / 60);
  }

  CinemaDirector* cinema_ = nullptr;
  Character3dInGameBasePresenter* player_ = nullptr;
  UnitList players_;
};

// The freeze of an idle motion (1.0 s long) frozen from 0.5 s for 1.0 s: a clip longer than
// 1.0 + 1.0 resumes at 1.0 s after its start; a clip exactly that long stays frozen to its end,
// whose pause resumes it; stop times 0 never freeze.
TEST_F(DirectionPlayableMotion, FreezeTimersFromTheClipStart) {
  struct Case {
    const char* what;
    double stopStart, stop, clipLength;
    bool pausedAt07, pausedAt15;
  };
  const Case cases[] = {
      {"longer than motion + stop", 0.5, 1.0, 2.5, true, false},
      {"exactly motion + stop", 0.5, 1.0, 2.0, true, true},
      {"no stop times", 0, 0, 2.5, false, false},
  };
  for (const Case& c : cases) {
    Attack(nullptr);
    auto clip = std::make_shared<Character3dMotionPlayableClip>();
    clip->MotionType = static_cast<int32_t>(MotionEnum::Idle);
    clip->StopStartMotionTime = c.stopStart;
    clip->StopTime = c.stop;
    Play(clip, c.clipLength, 3.0);
    Until(0.4);
    EXPECT_FALSE(Paused()) << c.what;
    Until(0.7);
    EXPECT_EQ(Paused(), c.pausedAt07) << c.what;
    Until(1.5);
    EXPECT_EQ(Paused(), c.pausedAt15) << c.what;
    Until(2.2);  // past the shorter clip's end
    EXPECT_FALSE(Paused()) << c.what;
    cinema_->StopTimeLine();
    world_->Tick(1.0 / 60);
  }
}

// The direction's end: a command that left the unit asleep ends it in `Tired`; without a command
// result, `Idle`; a stunned unit keeps its motion but is resumed.
TEST_F(DirectionPlayableMotion, TheDirectionEndReturnsToTiredIdleOrLeavesAStunnedUnit) {
  auto sleeping = std::make_shared<InGameOneCommandResultData>();
  auto effect = std::make_shared<InGameOneEffectResultData>();
  StatusTempData temp;
  temp.AfterStatusList.push_back(UnitStatusData::Create2TurnAbnormal(SkillEnum::AbnormalType::Sleep));
  effect->StatusTempDic.push_back({players_[0], temp});
  sleeping->EffectResultList = {effect};
  struct Case {
    const char* what;
    CommandResultPtr result;
    bool stunned;
    int32_t want;
  };
  const Case cases[] = {
      {"asleep after the command", sleeping, false, static_cast<int32_t>(MotionEnum::Tired)},
      {"no command result", nullptr, false, static_cast<int32_t>(MotionEnum::Idle)},
  };
  for (const Case& c : cases) {
    Attack(c.result);
    auto clip = std::make_shared<Character3dMotionPlayableClip>();
    clip->MotionType = 6010;
    Play(clip, 0.5, 1.0);
    Until(0.3);
    EXPECT_EQ(Current(), 6010) << c.what;
    Until(2.0);  // the end tears the graph down
    for (int i = 0; i < 3; ++i) world_->Tick(1.0 / 60);
    EXPECT_EQ(Current(), c.want) << c.what;
  }

  players_[0]->StatusDataGroup.AddStun();
  Attack(sleeping);
  auto clip = std::make_shared<Character3dMotionPlayableClip>();
  clip->MotionType = 6010;
  clip->IsEndMotionPause = true;  // the clip's end leaves the freeze to the direction's end
  Play(clip, 0.5, 1.0);
  Until(0.3);
  player_->PauseMotion(true);
  Until(2.0);
  for (int i = 0; i < 3; ++i) world_->Tick(1.0 / 60);
  EXPECT_EQ(Current(), 6010) << "a stunned unit keeps its motion";
  EXPECT_FALSE(Paused()) << "but is resumed";
}

// Authoring a motion clip's length from the unit: the attack motion (0.4 s) plus a freeze of
// 0.1234 s lasts 0.523 s; the common motion clip of the character family takes the motion alone;
// a motion the model lacks (length 0) with no freeze, or no unit, leaves the length alone.
TEST_F(DirectionPlayableMotion, MotionClipLengthsComeFromTheUnitsMotion) {
  struct Case {
    const char* what;
    int32_t motion;
    double stopTime;
    bool withUnit;
    double wantBattle, wantCommon;  // from a duration of 5
  };
  const Case cases[] = {
      {"attack and freeze", 6010, 0.1234, true, 0.523, 0.4},
      {"idle, no freeze", 1012, 0, true, 1.0, 1.0},
      {"missing motion, freeze only", 9999, 0.25, true, 0.25, 5.0},
      {"missing motion, no freeze", 9999, 0, true, 5.0, 5.0},
      {"no unit", 6010, 0.1, false, 5.0, 5.0},
  };
  for (const Case& c : cases) {
    ICharacter3dBase* unit = c.withUnit ? player_ : nullptr;
    Character3dMotionPlayableClip battle;
    battle.MotionType = c.motion;
    battle.StopTime = c.stopTime;
    engine::TimelineClip battleClip;
    battleClip.duration = 5.0;
    battle.UpdateTrackLength(&battleClip, unit);
    EXPECT_DOUBLE_EQ(battleClip.duration, c.wantBattle) << c.what;
    battle.UpdateTrackLength(nullptr, unit);

    Character3dMotionCommonPlayableClip common;
    common.MotionType = c.motion;
    engine::TimelineClip commonClip;
    commonClip.duration = 5.0;
    common.UpdateTrackLength(&commonClip, unit);
    EXPECT_DOUBLE_EQ(commonClip.duration, c.wantCommon) << c.what;
  }
}

}  // namespace
}  // namespace Ludra
