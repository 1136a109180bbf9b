// The overdrive: its course with and without a colour change, the skip, the preload, the units
// hidden by target kind, and the element charge counter's groups with their guard.
#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/unit_action_test_world.h"
#include "client/battle/director/cinema_director.h"
#include "client/battle/director/dynamic_model_load_controller.h"
#include "client/battle/playables/field_playables.h"
#include "client/battle/playables/unit_visibility_playables.h"
#include "engine/game_object.h"
#include "engine/timeline/timeline_asset.h"

namespace Ludra {
namespace {

using Cb = UnitActionDirectionEnum::DirectionCallbackType;

// Adds a recorder for the controller's reports to the shared directions world, so that a test can
// check both their order and their frame.
class BattlePresentationOverdrive : public DirectionsWorld {
 protected:
  // The callback keeps the bare pointer, so the vector has to outlive the sequence that reports
  // into it.
  std::function<void(Cb)> Reports(std::vector<std::pair<Cb, int>>* into) {
    return [this, into](Cb c) { into->emplace_back(c, frame_); };
  }
};

// Plays the same 10 s timeline twice. The cases differ in the fade colour's alpha, which decides
// how the cover is closed, and in the protection, which decides where the units stand afterwards.
TEST_F(BattlePresentationOverdrive, ATenSecondTimelineWithAndWithoutAColourChange) {
  struct Case {
    const char* name;
    float alpha;
    bool protection;
  };
  Stage(2, 2);
  for (const Case& c : {Case{"plain", 1, false}, Case{"alpha 0, protected", 0, true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    // Both cases start from opaque black; the alpha under test is set only after the first frame,
    // as a running timeline would do it.
    host_->fadeColor = {0, 0, 0, 1};
    auto a = Command(Side::Player, 0, Side::Enemy, {0});
    if (c.protection) Protect(a, 1);
    host_->currentUseUnitIndex = 0;
    std::vector<std::pair<Cb, int>> reports;
    controller_->PlayPlayerOverdrive(a, Timeline("overdrive", 10.0), Reports(&reports));
    // The scene is set in the sequence's start callback and not in the call itself, so one frame
    // has to pass before the checks below.
    Frame();
    EXPECT_FALSE(P(1)->Model()->Is3dObjectEnabled().Value()) << "the other players hidden";
    EXPECT_TRUE(P(0)->DirectionState()->IsOveriveDirection);
    EXPECT_EQ(FrameOf("Director.SetCharacterDirectorModePostion(1)"), 1);
    EXPECT_EQ(FrameOf("Director.ViewSwitchMap(false)"), 1);
    EXPECT_EQ(FrameOf("Fade.SkipButton(true)"), 1);
    EXPECT_EQ(FrameOf("Director.PlayTimeLine(overdrive)"), 1);
    EXPECT_EQ(FrameOf("Fade.In(1)"), 1);
    // The timeline's option track clears the colour's alpha.
    host_->fadeColor.a = c.alpha;
    RunUntil([&] { return reports.size() == 2; });
    // At gives the frame for a time in seconds. The second report is due at 10 + 0.1 + 1 = 11.1 s:
    // the timeline, the pause under the cover and the fade-in.
    EXPECT_EQ(reports, (std::vector<std::pair<Cb, int>>{{Cb::OverdriveEndFadeIn, At(10)}, {Cb::EndDirection, At(11.1)}}));
    if (c.alpha == 0) {
      // With alpha 0 the fade-out at 9 s is left out and the cover is closed in one step at 10 s.
      // With alpha 1 it is the reverse: a fade and no immediate cover.
      EXPECT_EQ(CountOf("Fade.Out(1)"), 0);
      EXPECT_EQ(FrameOf("Fade.Immediate(true,1)"), At(10));
    } else {
      EXPECT_EQ(FrameOf("Fade.Out(1)"), At(9));
      EXPECT_EQ(CountOf("Fade.Immediate(true,1)"), 0);
    }
    EXPECT_EQ(FrameOf("Director.ClearAllPoolEffect"), At(10));
    // The protected command ends in mode 14, the plain one in mode -1, both at the moment of the
    // restore.
    EXPECT_EQ(
        FrameOf(c.protection ? "Director.SetCharacterDirectorModePostion(14)" : "Director.SetCharacterDirectorModePostion(-1)"),
        At(10));
    EXPECT_EQ(FrameOf("Camera.Play(ing_cam_mot_battle_def,false)"), At(10));
    EXPECT_EQ(FrameOf("Fade.SkipButton(false)"), At(10));
    // One fade-in belongs to the start of the timeline, the other to the opening after the
    // restore.
    EXPECT_EQ(CountOf("Fade.In(1)"), 2);
    // This is the reset on completion, which leaves the fade open; it falls on the same frame as
    // the last report.
    EXPECT_EQ(FrameOf("Fade.Immediate(false,1)"), At(11.1));
    EXPECT_TRUE(P(1)->Model()->Is3dObjectEnabled().Value());
    EXPECT_FALSE(P(0)->DirectionState()->IsOveriveDirection);
    EXPECT_FALSE(controller_->IsOverdrivePlaying());
  }
}

// Clicks skip at 3 s of a 10 s timeline and follows the shorter course: white cover, restore after
// 1 s, end after 2 s. The command is protected so that the check on the positions can show that a
// skip disregards it.
TEST_F(BattlePresentationOverdrive, SkipAtThreeSeconds) {
  Stage(1, 1);
  auto a = Command(Side::Player, 0, Side::Enemy, {0});
  Protect(a, 0);
  std::vector<std::pair<Cb, int>> reports;
  controller_->PlayPlayerOverdrive(a, Timeline("overdrive", 10.0), Reports(&reports));
  Frames(At(3));
  ASSERT_TRUE(host_->skipListener);
  int clicked = frame_;
  host_->skipListener();
  // Checked before another frame has run, since the skip flag and the sound stop belong to the
  // click and not to the new sequence.
  EXPECT_TRUE(Recorded("Fade.Skipped(true)"));
  EXPECT_TRUE(Recorded("Sound.StopAllDirectionSounds"));
  RunUntil([&] { return !reports.empty() && reports.back().first == Cb::EndDirection; });
  // The white colour is set in the new sequence's start callback, hence one frame after the click.
  EXPECT_EQ(FrameOf("Fade.Color(1,1,1,1)"), clicked + 1);
  EXPECT_EQ(FrameOf("Director.StopTimeline"), clicked + At(1));
  EXPECT_EQ(FrameOf("Director.OnEndTimelineDirection"), clicked + At(1));
  EXPECT_EQ(reports,
            (std::vector<std::pair<Cb, int>>{{Cb::OverdriveEndFadeIn, clicked + At(1)}, {Cb::EndDirection, clicked + At(2)}}));
  EXPECT_EQ(FrameOf("Director.SetCharacterDirectorModePostion(-1)"), clicked + At(1)) << "after a skip: default positions";
  // The click came at 3 s and the skip took 2 s, so ten more seconds lead to about 15 s, well past
  // the 11.1 s at which the first sequence would have made its last report.
  Frames(At(10));
  EXPECT_EQ(reports.size(), 2u) << "the killed sequence reports nothing more";
  // A skip with no overdrive running is ignored.
  Restart();
  // The listener is still set after the overdrive has ended. The controller itself turns the click
  // away, because its sequence is no longer playing.
  host_->skipListener();
  EXPECT_TRUE(recorder_->Calls().empty());
}

// Drives the preload through success and through a failure at each of the three loads. Every
// loader answers twice, so a preload that passed answers straight on would be caught.
TEST_F(BattlePresentationOverdrive, PreloadReportsOnceAndStopsAtTheFirstFailure) {
  Stage(1, 1);
  struct Case {
    const char* name;
    bool effect, unit, background;
    bool expected;
    const char* error;
    // The number of loaders expected to be called: a failure at the second load gives 2, because
    // the backgrounds are never asked for.
    int loads;
  };
  const Case cases[] = {
      {"all loaded", true, true, true, true, nullptr, 3},
      {"effects", false, true, true, false, "奥義エフェクトのロードに失敗", 1},
      {"units", true, false, true, false, "奥義中の動的ユニットのロードに失敗", 2},
      {"backgrounds", true, true, false, false, "奥義中の動的背景のロードに失敗", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    host_->effectLoadOk = c.effect;
    host_->unitLoadOk = c.unit;
    host_->backgroundLoadOk = c.background;
    // A loader that answers twice.
    host_->answerRepeats = 2;
    std::vector<bool> answers;
    engine::Coroutine run = controller_->StartCoroutine(
        controller_->PreLoadOverdriveResourcesEnumerator(Timeline("overdrive", 10), [&](bool ok) { answers.push_back(ok); }));
    RunUntil([&] { return !run.IsRunning(); }, 30);
    // Exactly one answer is expected although the loaders repeat theirs.
    EXPECT_EQ(answers, std::vector<bool>{c.expected});
    // No overdrive is played here, so the director calls on record are the loads themselves and
    // their number shows where the preload stopped.
    EXPECT_EQ(static_cast<int>(CallsStartingWith("Director.").size()), c.loads);
    if (c.error) {
      EXPECT_EQ(ErrorCount(c.error), 1);
    }
  }
}

// Covers the three ways of choosing which enemies stay in view, and checks that they are shown
// again at the end. The user is unit 1 and not 0, so the test also shows that the user's index is
// kept and not merely the first player.
TEST_F(BattlePresentationOverdrive, EnemiesHiddenByTargetKind) {
  Stage(2, 3);
  struct Case {
    const char* name;
    Side side;
    std::vector<int32_t> targets;
    std::vector<bool> enemiesShown;
  };
  // Of three enemies, target 1 leaves only the middle one. Three targets leave the side as it is,
  // and an overdrive on the own party clears it.
  const Case cases[] = {{"one enemy", Side::Enemy, {1}, {false, true, false}},
                        {"all enemies", Side::EnemyAll, {0, 1, 2}, {true, true, true}},
                        {"own party", Side::PlayerAll, {0, 1}, {false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::vector<std::pair<Cb, int>> reports;
    controller_->PlayPlayerOverdrive(Command(Side::Player, 1, c.side, c.targets), Timeline("overdrive", 3.0), Reports(&reports));
    Frame();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(E(i)->Model()->Is3dObjectEnabled().Value(), c.enemiesShown[i]) << "enemy " << i;
    EXPECT_FALSE(P(0)->Model()->Is3dObjectEnabled().Value());
    EXPECT_TRUE(P(1)->Model()->Is3dObjectEnabled().Value()) << "the user stays";
    // The restore comes with the first report; waiting for the second also lets the sequence
    // finish before the next case begins.
    RunUntil([&] { return reports.size() == 2; });
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(E(i)->Model()->Is3dObjectEnabled().Value());
  }
}

// ---- element charge counters ------------------------------------------------------------------

DamageDetailPtr CounterHit(SkillEnum::ElementChargeKind kind, int64_t damage, int32_t level = 1) {
  auto h = std::make_shared<OneDamageDetailData>();
  h->ElementChargeKind = kind;
  h->Damage = damage;
  h->ElementChargeCounterLevel = level;
  return h;
}

// The flame hit of 300 comes after the ice hit and still joins the first group, giving flame {100,
// 200, 300} and ice {50}. Groups stand in the order in which their element first appears, not in
// the order of the enum.
TEST_F(BattlePresentationOverdrive, CounterHitsGroupByElementInOrderOfFirstComing) {
  using K = SkillEnum::ElementChargeKind;
  auto groups = InGameCommonUnitActionController::GroupCounterHits(
      {CounterHit(K::Flame, 100), CounterHit(K::Flame, 200), CounterHit(K::Ice, 50), CounterHit(K::Flame, 300)});
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].size(), 3u);
  EXPECT_EQ(groups[0][0]->ElementChargeKind, K::Flame);
  EXPECT_EQ(groups[1].size(), 1u);
  EXPECT_EQ(groups[1][0]->ElementChargeKind, K::Ice);
}

// No just-hit is raised in this test, so the counter can go on only through the guard. It runs
// once with an invoker that survives and once with one that dies, because the end callback depends
// on that.
TEST_F(BattlePresentationOverdrive, CounterWithoutAHitStartsAfterTheFourSecondGuard) {
  using K = SkillEnum::ElementChargeKind;
  Stage(1, 1);
  for (bool dies : {false, true}) {
    SCOPED_TRACE(dies ? "the counter kills the invoker" : "the invoker survives");
    Restart();
    auto a = Command(Side::Player, 0, Side::Enemy, {0});
    a.OneCommandResultData->ElementChargeCounterd = true;
    // The three flame hits sum to 600 and the ice hit stays 50, which are the two values looked
    // for on the invoker's gauge.
    a.OneCommandResultData->ElementChargeCounterDamageList = {CounterHit(K::Flame, 100), CounterHit(K::Flame, 200),
                                                              CounterHit(K::Ice, 50), CounterHit(K::Flame, 300)};
    if (dies) Dies(a, P(0));
    int ended = 0;
    controller_->InterceptElementChargeCounterSequence(a, P(0), E(0), [&] { ++ended; });
    std::string gauge = "Gauge(" + P(0)->BaseBattleDataModel()->UniqueUnitId() + ").DamageValue(";
    // Six seconds leave room after the guard at 4 s for both groups to play and for the end
    // callback to come.
    Frames(At(6));
    // The guard raises the hit at 4 s; the groups wait frame by frame and see it in the next.
    EXPECT_EQ(FrameOf(gauge + "600)"), At(4.0) + 1) << "the flame group's sum";
    EXPECT_EQ(FrameOf(gauge + "50)"), At(4.0) + 1) << "the ice group beside it";
    // Only the last group may end the attack, and only for an invoker the counter killed.
    EXPECT_EQ(ended, dies ? 1 : 0);
  }
}

// A non-elemental counter's hit effect on the invoker shows the weapon genre of the counter
// unit, else of the first countering unit, else the invoker's own: an enemy's genre as much as
// a player's. The fixture has no hit effects, so the key asked for is in the missing-effect line.
TEST_F(BattlePresentationOverdrive, ANonElementalCounterHitShowsTheCounterUnitsWeaponGenre) {
  using K = SkillEnum::ElementChargeKind;
  CreateStage(Players(1), Enemies(1, 1, 3));
  controller_->UpdateSortieDictionayFromSeam(director_->RegisteredPlayers(), director_->RegisteredEnemies());
  // The player's genre is set to 3, while the enemy's gives the key ending in 007. As the two
  // differ, the key in the log tells whose genre was used.
  std::static_pointer_cast<PlayerBattleDataModel>(P(0)->BaseBattleDataModel())->Unit()->WeaponGenreId = 3;
  struct Case {
    const char* name;
    Side invokerSide;
    Character3dInGameBasePresenter* counter;
    bool counteredList;  // the other side's unit in ElementChargeCounterdUnitList
    const char* effect;
  };
  // The rows follow the order of choice for both sides: a counter unit given directly, a unit from
  // the countered list with no counter unit, and neither of them, where the invoker's own genre is
  // left.
  const Case cases[] = {
      {"an enemy counter unit", Side::Player, E(0), false, "eff_nor_hit_pre_007"},
      {"an enemy in the countered list", Side::Player, nullptr, true, "eff_nor_hit_pre_007"},
      {"an enemy invoker's own genre", Side::Enemy, nullptr, false, "eff_nor_hit_pre_007"},
      {"a player counter unit", Side::Enemy, P(0), false, "eff_nor_hit_pre_003"},
      {"a player in the countered list", Side::Enemy, nullptr, true, "eff_nor_hit_pre_003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const Side other = c.invokerSide == Side::Player ? Side::Enemy : Side::Player;
    auto a = Command(c.invokerSide, 0, other, {0});
    Character3dInGameBasePresenter* invoker = c.invokerSide == Side::Player ? P(0) : E(0);
    Character3dInGameBasePresenter* target = c.invokerSide == Side::Player ? E(0) : P(0);
    a.OneCommandResultData->ElementChargeCounterd = true;
    a.OneCommandResultData->ElementChargeCounterDamageList = {CounterHit(K::NonElemental, 100)};
    // With a null counter unit this list is the next source for the genre, and it holds the unit
    // opposite the invoker.
    if (c.counteredList) a.OneCommandResultData->ElementChargeCounterdUnitList = {target->BaseBattleDataModel()};
    controller_->InterceptElementChargeCounterSequence(a, invoker, c.counter, nullptr);
    // The hit is raised by hand, so the groups start without the guard and two seconds are enough.
    invoker->OnJustHitGameCommandListener();
    Frames(At(2));
    EXPECT_TRUE(Logged(std::string("EffectAssetKey:3d/effect/hit/prefab/") + c.effect));
    // For a player invoker, 003 would mean that its own genre was taken in place of the enemy's.
    // For an enemy invoker, no key with genre 000 may be asked for.
    EXPECT_FALSE(Logged(c.invokerSide == Side::Player ? "eff_nor_hit_pre_003" : "eff_nor_hit_pre_000"));
  }
}

// Calls the four barrier methods in turn, with a restart between them so that each check sees the
// calls of one method only. The expected lists are ordered, so the order of the units is checked
// as well.
TEST_F(BattlePresentationOverdrive, BarrierEffectsBySideAndLeaveOutList) {
  Stage(2, 2);
  auto owner = [](Character3dInGameBasePresenter* u) { return "Barrier(" + u->BaseBattleDataModel()->UniqueUnitId() + ")"; };
  controller_->HydeBarrierEffect(Side::EnemyAll);
  EXPECT_EQ(CallsStartingWith("Barrier("), (std::vector<std::string>{owner(E(0)) + ".Hyde", owner(E(1)) + ".Hyde"}));
  Restart();
  controller_->UnhydeBarrierEffect(Side::Player);
  EXPECT_EQ(CallsStartingWith("Barrier("), (std::vector<std::string>{owner(P(0)) + ".Unhyde", owner(P(1)) + ".Unhyde"}));
  Restart();
  // The list names one unit from each side, which shows that it applies across both: player 1 and
  // enemy 0 remain, the player first.
  std::vector<Character3dInGameBasePresenter*> leaveOut{P(0), E(1)};
  controller_->StopBarrierAllUnitEffect(true, &leaveOut);
  EXPECT_EQ(CallsStartingWith("Barrier("), (std::vector<std::string>{owner(P(1)) + ".Stop(true)", owner(E(0)) + ".Stop(true)"}));
  // The statuses after the command, effect by effect, each unit of the cache in its order.
  Restart();
  auto result = std::make_shared<InGameOneCommandResultData>();
  auto effect = std::make_shared<InGameOneEffectResultData>();
  // Two statuses go to both enemies and an empty entry to player 0, who is also passed as the
  // user. The number in the recorded Update call is the count of statuses.
  StatusTempData two;
  two.AfterStatusList = {UnitStatusData::CreateStun(), UnitStatusData::CreateStun()};
  effect->StatusTempDic = {
      {E(1)->BaseBattleDataModel(), two}, {P(0)->BaseBattleDataModel(), StatusTempData{}}, {E(0)->BaseBattleDataModel(), two}};
  result->EffectResultList = {effect};
  std::vector<Character3dInGameBasePresenter*> user{P(0)};
  controller_->UpdateBarrierViewStatus(result, &user);
  // Enemy 1 comes before enemy 0 because the entries were put in that way; player 0 gets no call.
  EXPECT_EQ(CallsStartingWith("Barrier("), (std::vector<std::string>{owner(E(1)) + ".Update(2)", owner(E(0)) + ".Update(2)"}));
}

// On the real cinema director the overdrive's pre-load brings the timeline's extra units and
// backgrounds in through the director's dynamic model loader, and the overdrive's end takes
// them out again.
TEST_F(BattlePresentationOverdrive, ExtraUnitsAndBackgroundsComeThroughTheDirectorsLoader) {
  RegisterBattleCameraTemplates();
  // Stage 101, published with its effect, is the background that the clip below asks for.
  fx_->PublishStage(101, true);
  auto* cinema = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
  cinema->_inGameUnitTransformInfo = info_;
  InGameCommonUnitActionController* controller = InGameCommonUnitActionController::AttachTo(cinema);
  // Initialization runs to its end here, since the checks that follow need both the controller's
  // host and the loader.
  UnitsWorld::Run(cinema->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
  ASSERT_NE(controller->Host(), nullptr);
  DynamicModelLoadController* loader = cinema->DynamicModelLoadController();
  ASSERT_NE(loader, nullptr);

  auto timeline = Timeline("overdrive", 3.0);
  auto unitTrack = std::make_shared<Character3dDynamicUnitLoadPlayableTrack>();
  auto unitClip = std::make_shared<Character3dDynamicUnitLoadPlayableClip>();
  unitClip->UnitVariationId = kPlayerModel;
  unitTrack->AddClip(unitClip, 0, 1);
  auto group = std::make_shared<engine::GroupTrack>();
  // The group's name carries the unit's number, which is one higher than the loader's key:
  // DynamicUnit2 is looked up as 1.
  group->SetName("DynamicUnit2");
  group->AddChild(unitTrack);
  timeline->AddRootTrack(group);
  auto backgroundTrack = std::make_shared<FieldDynamicBackgroundPlayableTrack>();
  auto backgroundClip = std::make_shared<FieldDynamicBackgroundPlayableClip>();
  backgroundClip->BackgroundId = 101;
  // Asks for the effect along with the background, which is why the preload is checked with three
  // lookups and not two.
  backgroundClip->IsShowBackgroundEffect = true;
  backgroundTrack->AddClip(backgroundClip, 0, 1);
  timeline->AddRootTrack(backgroundTrack);

  std::vector<bool> answers;
  UnitsWorld::Run(controller->PreLoadOverdriveResourcesEnumerator(timeline, [&](bool ok) { answers.push_back(ok); }));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_NE(loader->GetDynamicUnit(1), nullptr) << "group DynamicUnit2 binds key 1";
  EXPECT_NE(loader->GetDynamicBackground(101), nullptr);
  EXPECT_NE(loader->GetDynamicBackgroundEffect(101), nullptr);

  // Called directly, with no overdrive played, because the removal depends only on what the
  // preload brought in. Null data is accepted and means default positions.
  controller->EndOverdriveDirectionInitialize(nullptr);
  // One tick passes before the loader is checked for the removal.
  world_->Tick(Dt());
  EXPECT_TRUE(loader->DynamicUnits().empty());
  world_->ClearLogs();
  EXPECT_EQ(loader->GetDynamicBackground(101), nullptr);
}

}  // namespace
}  // namespace Ludra
