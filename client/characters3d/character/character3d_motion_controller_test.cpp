/*
 * Drives the motion controller frame by frame through a TestWorld and checks its clock, its end
 * reports and its clip filing. MotionUnit gives most tests a unit with three clips: a 1 s Idle
 * loop, a 0.8 s Run loop and a 0.49 s Down that does not loop. A request starts in the late update
 * of a tick, so the first tick after Play only starts the motion and the clock moves from the
 * second one on. Expected times below count frames that way.
 */
#include <gtest/gtest.h>

#include <memory>

#include "client/characters3d/character/character3d_motion_base_controller.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"

namespace Ludra {
namespace {

// x follows the clip time, so the pose shows where the controller's clock stands.
AnimationClipRef Ramp(const std::string& name, float len) {
  auto c = std::make_shared<engine::AnimationClip>(name);
  c->SetCurve("", "localPosition.x", engine::AnimationCurve::Linear(0, 0, len, len));
  c->SetLength(len);
  return c;
}

// One call of the end listener, kept so that tests can check how often it came and with what.
struct Ended {
  MotionEnum motion;
  bool loop, reverse;
};

// A unit ready to play. The listener holds this object's address, so a MotionUnit must stay where
// it was made.
struct MotionUnit {
  engine::GameObject* go = engine::GameObject::Create("Unit");
  engine::Animator* animator = go->AddComponent<engine::Animator>();
  Character3dMotionBaseController* ctl = go->AddComponent<Character3dMotionBaseController>();
  std::vector<Ended> ends;
  MotionUnit() {
    // Has to come before the clips are added, since Initialize clears ClipDic.
    ctl->Initialize(animator);
    ctl->AddLoadedAnimationClips(std::vector<AnimationClipRef>{Ramp("unit_mot_100101_1012", 1.0f),
                                                               Ramp("unit_mot_100101_2032_b", 0.8f), Ramp("6031", 0.49f)});
    ctl->OnEndAnimationListener = [this](MotionEnum m, bool loop, bool reverse) { ends.push_back({m, loop, reverse}); };
  }
  double time() const { return ctl->currentPlayable().GetTime(); }
};

// Records what the controller showed during the behaviours' Update.
class Probe : public engine::MonoBehaviour {
 public:
  Character3dMotionBaseController* ctl = nullptr;
  // Starts at a value no test expects, so reading None later proves that Update ran.
  MotionEnum seen = MotionEnum::Jump;
  void Update() override { seen = ctl->CurrentMotionNameEnum; }
};

TEST(Character3dMotionController, LoopMotionsAreThoseEndingInTwo) {
  // Only the last digit of the id decides, not what the motion shows: Death counts as a loop,
  // while Down, 6031, does not.
  struct Case {
    MotionEnum motion;
    bool loop;
  } cases[] = {{MotionEnum::Idle, true},          {MotionEnum::Tired, true},         {MotionEnum::HomeIdle, true},
               {MotionEnum::Flotage, true},       {MotionEnum::Run, true},           {MotionEnum::DefenseLoop, true},
               {MotionEnum::Death, true},         {MotionEnum::Down, false},         {MotionEnum::Awoke, false},
               {MotionEnum::DefenseStart, false}, {MotionEnum::AttackWeapon, false}, {MotionEnum::Overdrive9, false}};
  for (const auto& c : cases)
    EXPECT_EQ(Character3dMotionBaseController::IsLoopMotion(static_cast<int32_t>(c.motion)), c.loop)
        << static_cast<int32_t>(c.motion);
}

TEST(Character3dMotionController, OnlyTheFramesLastRequestPlaysAtLateUpdate) {
  engine::TestWorld world;
  MotionUnit u;
  auto* probe = u.go->AddComponent<Probe>();
  probe->ctl = u.ctl;
  u.ctl->Play(MotionEnum::Idle, false);
  u.ctl->Play(MotionEnum::Run, false);
  // The Update part of this tick still finds no motion; its late update then starts Run, the
  // request that overwrote Idle.
  world.Tick(1.0 / 30);
  EXPECT_EQ(probe->seen, MotionEnum::None) << "nothing is started before the late update";
  EXPECT_EQ(u.ctl->CurrentMotionNameEnum, MotionEnum::Run);
  EXPECT_EQ(u.ctl->currentPlayable().GetAnimationClip()->name(), "unit_mot_100101_2032_b");
  EXPECT_TRUE(u.ctl->IsPlayingLoopMotion);
  EXPECT_EQ(u.ctl->reservation().ReservationMotionNameEnum, MotionReservation::kNothing);
  world.Tick(1.0 / 30);
  EXPECT_EQ(probe->seen, MotionEnum::Run);
  // Two ticks have passed but only the second moved the clock, hence one delta and not two.
  EXPECT_NEAR(u.time(), 1.0 / 30, 1e-6) << "the clock moves once per frame, by the scaled delta";

  u.ctl->CrossFade(MotionEnum::Idle, 0.25f, false);
  world.Tick(1.0 / 30);
  EXPECT_EQ(u.ctl->CurrentMotionNameEnum, MotionEnum::Idle);
  // The clip faded from stays reachable as the previous playable, which a plain Play would not
  // show.
  EXPECT_EQ(u.ctl->prePlayable().GetAnimationClip()->name(), "unit_mot_100101_2032_b") << "a cross-fade";
  EXPECT_TRUE(u.ctl->IsCrossFading());
}

TEST(Character3dMotionController, RequestsThatCannotPlayAreDropped) {
  engine::TestWorld world;
  MotionUnit u;
  // No motion has been played yet, so there is nothing to fade from, although Idle has a clip.
  u.ctl->CrossFade(MotionEnum::Idle, 0.3f, false);
  world.Tick();
  EXPECT_EQ(u.ctl->CurrentMotionNameEnum, MotionEnum::None) << "a cross-fade with no current clip";
  EXPECT_EQ(u.ctl->reservation().ReservationMotionNameEnum, MotionReservation::kNothing) << "used up all the same";
  // Win is not among the unit's three clips, so its id is missing from ClipDic.
  u.ctl->Play(MotionEnum::Win, false);
  world.Tick();
  EXPECT_EQ(u.ctl->CurrentMotionNameEnum, MotionEnum::None) << "no clip for the id: silently";
  EXPECT_TRUE(world.logs().empty());
  // An id that is present with a null clip takes the other path: still no motion, but an error
  // that names the id.
  u.ctl->ClipDic[static_cast<int32_t>(MotionEnum::Charge)] = nullptr;
  u.ctl->Play(MotionEnum::Charge, false);
  world.Tick();
  EXPECT_EQ(u.ctl->CurrentMotionNameEnum, MotionEnum::None);
  EXPECT_TRUE(world.LogContains("5030"));
}

// The frame that would pass the end reports it; a forward loop restarts exactly at 0, a reversed
// loop keeps what it went past.
TEST(Character3dMotionController, LoopsWrapUnderTheControllersOwnRules) {
  struct Case {
    bool reverse;
    double from, dt, expect;
    size_t ends;
  } cases[] = {
      {false, 0.98, 1.0 / 30, 0, 1},      // would reach 1.0133: 0, not 0.0133
      {true, 0.01, 0.033, 1 - 0.023, 1},  // 0.01 - 0.033 = -0.023: length - 0.023
      {false, 0.5, 1.0 / 60, 0.5 + 1.0 / 60, 0},
      {true, 0.5, 1.0 / 60, 0.5 - 1.0 / 60, 0},
  };
  for (const auto& c : cases) {
    engine::TestWorld world;
    MotionUnit u;
    u.ctl->Play(MotionEnum::Idle, c.reverse);
    // Only starts the motion: Update ran before the late update, so a reversed clip still stands
    // at its full length of 1.
    world.Tick(c.dt);
    if (c.reverse) {
      EXPECT_FLOAT_EQ(u.time(), 1.0) << "a reversed motion starts at its end";
    }
    // Puts the clock next to the edge by hand, so that the single tick below decides whether the
    // pass ends.
    u.ctl->currentPlayable().SetTime(c.from);
    world.Tick(c.dt);
    EXPECT_NEAR(u.time(), c.expect, 1e-5) << c.reverse << " " << c.from;
    // The curve makes x equal to the clip time, so this fails if the graph is posed at another
    // time than the clock shows.
    EXPECT_NEAR(u.go->transform()->localPosition().x, c.expect, 1e-4) << "the pose shows the controller's time";
    ASSERT_EQ(u.ends.size(), c.ends);
    if (c.ends) {
      EXPECT_EQ(u.ends[0].motion, MotionEnum::Idle);
      EXPECT_TRUE(u.ends[0].loop);
      EXPECT_EQ(u.ends[0].reverse, c.reverse);
    }
    // A loop goes on after its end report; only a non-loop motion stops the graph.
    EXPECT_TRUE(u.ctl->IsPlaying());
  }
}

TEST(Character3dMotionController, ANonLoopMotionReportsItsEndOnceAndStops) {
  // Down (6031) lasts 0.49 s: the k-th frame after the start moves the clock to k x dt.
  struct Case {
    double dt;
    // The first k with k x dt >= 0.49: at 30 frames a second 14 gives 0.467 and 15 gives 0.5; at
    // 60, 29 gives 0.483 and 30 gives 0.5.
    int endFrame;
  } cases[] = {{1.0 / 30, 15}, {1.0 / 60, 30}};
  for (const auto& c : cases) {
    engine::TestWorld world;
    MotionUnit u;
    u.ctl->Play(MotionEnum::Down, false);
    // Starts the motion without moving its clock, so k = 1 is the first frame that adds a delta.
    world.Tick(c.dt);
    // Five frames beyond the end show that the stopped graph sends no second report.
    for (int k = 1; k <= c.endFrame + 5; ++k) {
      world.Tick(c.dt);
      EXPECT_EQ(u.ends.size(), k < c.endFrame ? 0u : 1u) << c.dt << " frame " << k;
    }
    ASSERT_EQ(u.ends.size(), 1u);
    EXPECT_EQ(u.ends[0].motion, MotionEnum::Down);
    EXPECT_FALSE(u.ends[0].loop);
    EXPECT_FALSE(u.ctl->IsPlaying());
  }
}

TEST(Character3dMotionController, ReverseNonLoopStopsBelowZeroAndRestartGoesBackToTheFirstFrame) {
  engine::TestWorld world;
  MotionUnit u;
  u.ctl->Play(MotionEnum::Down, true);
  world.Tick(0.1);
  // From 0.49 the clock goes 0.39, 0.29, 0.19, 0.09 and then -0.01, so the fifth tick is the one
  // that ends the pass.
  world.Ticks(5, 0.1);
  ASSERT_EQ(u.ends.size(), 1u);
  EXPECT_TRUE(u.ends[0].reverse);
  EXPECT_FALSE(u.ctl->IsPlaying());
  // The end left the graph stopped and the clock below 0; the restart has to put both right.
  u.ctl->SetCurrentMotionFirstTime();
  EXPECT_TRUE(u.ctl->IsPlaying());
  EXPECT_DOUBLE_EQ(u.time(), 0);
}

TEST(Character3dMotionController, TheClockRunsOnTheScaledDelta) {
  engine::TestWorld world;
  MotionUnit u;
  u.ctl->Play(MotionEnum::Idle, false);
  world.Tick(1.0 / 30);
  engine::Time::SetTimeScale(0.5f);
  // Each tick adds half of 1/30, so four of them bring the clock to about 0.0667.
  world.Ticks(4, 1.0 / 30);
  EXPECT_NEAR(u.time(), 4 * 0.5 / 30, 1e-6);
  engine::Time::SetTimeScale(0);
  // With a delta of 0 the clock stays at the same 0.0667, though the graph is still playing.
  world.Ticks(4, 1.0 / 30);
  EXPECT_NEAR(u.time(), 4 * 0.5 / 30, 1e-6) << "time scale 0 holds the motion";
}

TEST(Character3dMotionController, PauseHoldsThePose) {
  engine::TestWorld world;
  MotionUnit u;
  u.ctl->Play(MotionEnum::Idle, false);
  // One tick to start and three that move the clock: about 0.15.
  world.Ticks(4, 0.05);
  u.ctl->SetPause(true);
  const double held = u.time();
  world.Ticks(4, 0.05);
  EXPECT_NEAR(u.time(), held, 1e-9);
  u.ctl->SetPause(false);
  // The clock goes on from the held time by one delta; the 0.2 s spent paused are not caught up.
  world.Tick(0.05);
  EXPECT_NEAR(u.time(), held + 0.05, 1e-6);
}

TEST(Character3dMotionController, ClipNamesGiveTheMotionIds) {
  struct Case {
    const char* name;
    // A name that misses the pattern is read whole as a number, so "1012" passes. Five digits in
    // the first group, or three in the second, miss the pattern, and the whole name is no number
    // either.
    int32_t id;  // -1: no id, an error names the clip
  } cases[] = {{"unit_mot_123456_3010_a", 3010},
               {"unit_mot_123456_3010", 3010},
               {"unit_mot_123456_3010__", 3010},
               {"1012", 1012},
               {"unit_mot_12345_3010", -1},
               {"unit_mot_123456_301", -1},
               {"idle", -1}};
  for (const auto& c : cases) {
    // A new world and controller for each name, so that a clip or log line of an earlier case
    // cannot satisfy a later one.
    engine::TestWorld world;
    engine::GameObject* go = engine::GameObject::Create("Unit");
    auto* ctl = go->AddComponent<Character3dMotionBaseController>();
    ctl->Initialize(go->AddComponent<engine::Animator>());
    ctl->AddLoadedAnimationClips(std::vector<AnimationClipRef>{Ramp(c.name, 1)});
    if (c.id < 0) {
      EXPECT_TRUE(ctl->ClipDic.empty()) << c.name;
      EXPECT_TRUE(world.LogContains(std::string("モーションIDの抽出エラー 該当のリソース名:") + c.name)) << c.name;
    } else {
      ASSERT_EQ(ctl->ClipDic.count(c.id), 1u) << c.name;
      EXPECT_EQ(ctl->ClipDic[c.id]->name(), c.name);
    }
  }
}

TEST(Character3dMotionController, TheFirstClipOfAnIdWinsAcrossLoads) {
  engine::TestWorld world;
  MotionUnit u;
  auto first = u.ctl->ClipDic.at(1012);
  // 1012 is already filed by MotionUnit, and 5040 comes twice in this load, once as a bare id and
  // once in the long form.
  u.ctl->AddLoadedAnimationClips(
      std::vector<AnimationClipRef>{Ramp("unit_mot_200202_1012", 2), Ramp("5040", 1), Ramp("unit_mot_200202_5040_x", 1)});
  EXPECT_EQ(u.ctl->ClipDic.at(1012), first) << "an earlier load keeps its clip";
  EXPECT_EQ(u.ctl->ClipDic.at(5040)->name(), "5040") << "within one load the first in array order";
  u.ctl->AddLoadedAnimationClips(std::nullopt);
  // The unit's three clips plus 5040; the null list before this added nothing.
  EXPECT_EQ(u.ctl->ClipDic.size(), 4u);
}

TEST(Character3dMotionController, MotionTablesKeepTheirOrder) {
  // Collects the keys of both categories, since the loop does not filter by cat; what is checked
  // is the order of the walk.
  std::vector<MotionEnum> moves;
  for (const auto& [m, cat] : MotionCategoryTable::MotionCategoryDic()) moves.push_back(m);
  EXPECT_EQ(moves, (std::vector<MotionEnum>{MotionEnum::Run, MotionEnum::Flotage, MotionEnum::AttackWeapon,
                                            MotionEnum::AttackMagicInvocation}));
  EXPECT_EQ(MotionCategoryTable::MotionCategoryDic().at(MotionEnum::Flotage), MotionCategory::Move);
  EXPECT_EQ(MotionCategoryTable::MotionCategoryDic().at(MotionEnum::AttackWeapon), MotionCategory::Attack);
  const auto& idle = MotionCategoryTable::MotionTransitableFromIdleDic();
  ASSERT_EQ(idle.size(), 8u);
  // First and last entry together show that the table is walked as it was filled, not sorted by
  // key: "attack_magic" would otherwise come first.
  EXPECT_EQ(idle.begin()->second, std::vector<MotionEnum>{MotionEnum::AttackWeapon});
  EXPECT_EQ((idle.end() - 1)->second,
            (std::vector<MotionEnum>{MotionEnum::DefenseStart, MotionEnum::DefenseLoop, MotionEnum::DefenseEnd}));
}

}  // namespace
}  // namespace Ludra
