#include "client/battle/director/cinema_director.h"

#include <gtest/gtest.h>

#include <cmath>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/random.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {
namespace {

using Mode = CinemaDirectorDefine::DirectorMode;

// The unit action controller as the director sees it: every call recorded, the callbacks kept so
// a test reports when it likes.
class RecordingUnitActionController : public IInGameCommonUnitActionController {
 public:
  std::vector<std::string> calls;
  CommonDirectionCallback commonCallback;
  std::function<void(bool)> preloadCallback;
  bool preloadResult = true;
  bool preloadStopped = true;
  CinemaDirector* director = nullptr;

  void Initialize(CinemaDirectorCameraPlayableApiController* camera, CinemaDirector* d) override {
    calls.push_back(std::string("Initialize(") + (camera ? "camera" : "none") + ")");
    director = d;
  }
  void UpdateSortieDictionay(const Character3dSortieDic& players, const Character3dSortieDic& enemies) override {
    calls.push_back("UpdateSortieDictionay(" + std::to_string(players.size()) + "," + std::to_string(enemies.size()) + ")");
  }
  void PlayPlayerAttack(const InGameCommandDirectionData& d, int32_t range, std::shared_ptr<engine::TimelineAsset>,
                        std::function<void()>) override {
    calls.push_back("PlayPlayerAttack(user=" + std::to_string(d.UseUnitIndex()) + ",range=" + std::to_string(range) + ")");
  }
  void PlayEnemyAttack(const InGameCommandDirectionData&, int32_t, std::shared_ptr<engine::TimelineAsset>,
                       std::function<void()>) override {
    calls.push_back("PlayEnemyAttack");
  }
  void PlayBuffSkill(const InGameCommandDirectionData&, std::shared_ptr<engine::TimelineAsset>, SkillCallback) override {
    calls.push_back("PlayBuffSkill");
  }
  void PlayShortSkill(const InGameCommandDirectionData&, std::shared_ptr<engine::TimelineAsset>, SkillCallback) override {
    calls.push_back("PlayShortSkill");
  }
  void PlayLongSkill(const InGameCommandDirectionData&, std::shared_ptr<engine::TimelineAsset>, SkillCallback) override {
    calls.push_back("PlayLongSkill");
  }
  void PlayEscape(std::shared_ptr<engine::TimelineAsset>, std::function<void()>) override { calls.push_back("PlayEscape"); }
  engine::Steps PreLoadOverdriveResourcesEnumerator(std::shared_ptr<engine::TimelineAsset>,
                                                    std::function<void(bool)> cb) override {
    calls.push_back("PreLoadOverdriveResourcesEnumerator");
    cb(preloadResult);
    co_yield engine::NextFrame{};
    preloadStopped = false;  // reached only when the director lets the sequence run on
  }
  void PlayPlayerOverdrive(const InGameCommandDirectionData&, std::shared_ptr<engine::TimelineAsset>, SkillCallback) override {
    calls.push_back("PlayPlayerOverdrive");
  }
  void PlayCommonDirection(UnitActionDirectionEnum::DirectionType type, CommonDirectionCallback cb) override {
    calls.push_back("PlayCommonDirection(" + std::to_string(static_cast<int32_t>(type)) + ")");
    commonCallback = std::move(cb);
  }
  void PlayPlayerFocusDirection(int32_t unitIndex, std::function<void()>) override {
    calls.push_back("PlayPlayerFocusDirection(" + std::to_string(unitIndex) + ")");
  }
};

// A timeline with one cinema-family clip over its whole length.
class ClipBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {};
struct FrameClip : LudraPlayableClipBase<ClipBehaviour> {};
struct FrameTrack : LudraCinemaDirectorPlayableTrackAssetBase<FrameClip, ClipBehaviour> {};

std::shared_ptr<engine::TimelineAsset> TimelineOf(double duration, const std::string& name = "ing_test_timeline") {
  auto timeline = std::make_shared<engine::TimelineAsset>();
  timeline->SetName(name);
  auto track = std::make_shared<FrameTrack>();
  track->SetName("Player1");
  track->AddClip(std::make_shared<FrameClip>(), 0, duration);
  timeline->AddRootTrack(track);
  return timeline;
}

class CinemaDirectorTest : public UnitsWorld {
 protected:
  // The times the engine director evaluated at since the last call (its trace), then cleared.
  std::vector<double> Evaluations() {
    std::vector<double> times;
    for (const auto& e : cinema_->_playableDirector->trace())
      if (e.kind == engine::DirectorTraceEntry::Kind::Evaluation && e.what == "Evaluate") times.push_back(e.time);
    cinema_->_playableDirector->ClearTrace();
    return times;
  }
  void SetUp() override {
    UnitsWorld::SetUp();
    RegisterBattleCameraTemplates();
    engine::GameObject* go = engine::GameObject::Create("CinemaDirector");
    cinema_ = go->AddComponent<CinemaDirector>();
    cinema_->_inGameUnitTransformInfo = info_;
    cinema_->_inGameCommonUnitActionController = &controller_;
    root3d_ = engine::GameObject::Create("Root3d")->transform();
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, root3d_));
    cinema_->_playableDirector->SetTraceEnabled(true);
  }
  void Stage(int players, int enemies) {
    CreateStage(Players(players), Enemies(enemies));
    cinema_->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
  }
  Character3dInGameBasePresenter* PlayerAt(int32_t key) const { return cinema_->SortiePlayers().at(key); }
  Character3dInGameBasePresenter* EnemyAt(int32_t key) const { return cinema_->SortieEnemies().at(key); }
  static InGameCommandDirectionData Data(int32_t user, Presentation::UnitSideType userSide, std::vector<int32_t> targets,
                                         Presentation::UnitSideType targetSide) {
    InGameCommandDirectionData d;
    d.SetUseUnitIndex(user);
    d.SetUseUnitSideType(userSide);
    d.SetTargetUnitIndexList(std::move(targets));
    d.SetTargetUnitSideType(targetSide);
    return d;
  }
  static void ExpectNear(const engine::Vector3& got, const engine::Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
  }

  RecordingUnitActionController controller_;
  CinemaDirector* cinema_ = nullptr;
  engine::Transform* root3d_ = nullptr;
};

// The set-up: the camera controller is made and set up before the unit action controller hears of
// it, the main camera is the camera rig's and stays disabled, the stand positions are registered
// in the order (11 P), (11 E), (12 P), (12 E), (0 P), (5 P), (13 P), each list's markers by index.
TEST_F(CinemaDirectorTest, InitializeRegistersStandPositionsInOrderAndLeavesTheCameraOff) {
  EXPECT_EQ(controller_.calls, std::vector<std::string>{"Initialize(camera)"});
  EXPECT_EQ(controller_.director, cinema_);
  ASSERT_NE(cinema_->MainCamera(), nullptr);
  EXPECT_FALSE(cinema_->MainCamera()->enabled());
  EXPECT_EQ(cinema_->PlayingDirectorModeValue(), Mode::Default);
  EXPECT_NEAR(cinema_->TimelineOneFrameTime, 0.016, 1e-12);

  using S = Presentation::UnitSideType;
  struct Group {
    Mode mode;
    S side;
    const InGameUnitTransformInfo::Markers* list;
  };
  const std::vector<Group> groups = {{Mode::OverdriveSingle, S::Player, &info_->PlayerOverdriveTransformList()},
                                     {Mode::OverdriveSingle, S::Enemy, &info_->EnemySingleOverdriveTransformList()},
                                     {Mode::OverdriveMulti, S::Player, &info_->PlayerOverdriveTransformList()},
                                     {Mode::OverdriveMulti, S::Enemy, &info_->EnemyMultiOverdriveTransformList()},
                                     {Mode::Motion, S::Player, &info_->PlayerMotionTransformList()},
                                     {Mode::SkilllActivate, S::Player, &info_->PlayerMotionTransformList()},
                                     {Mode::Result, S::Player, &info_->PlayerResultTransformList()}};
  size_t at = 0;
  const auto& positions = cinema_->UnitPositionList();
  for (const Group& g : groups) {
    for (size_t i = 0; i < g.list->size(); ++i) {
      if (!(*g.list)[i]) continue;
      ASSERT_LT(at, positions.size());
      EXPECT_EQ(positions[at].DirectorMode, g.mode) << at;
      EXPECT_EQ(positions[at].UnitSideType, g.side) << at;
      EXPECT_EQ(positions[at].UnitIndex, static_cast<int32_t>(i)) << at;
      EXPECT_EQ(positions[at].Transform.get(), (*g.list)[i].get()) << at;
      ++at;
    }
  }
  EXPECT_EQ(at, positions.size());
  EXPECT_GT(at, 0u);
}

// A frame of dt = 0.05 s at 1.000 s evaluates at 1.016, 1.032, 1.048 and 1.064 s and then sets
// the time to 1.050 s without evaluating.
TEST_F(CinemaDirectorTest, OneLongFrameEvaluatesOnTheGridAndSetsTheFrameTime) {
  cinema_->PlayTimeLine(TimelineOf(2.0));
  cinema_->_playableDirector->SetTime(1.0);
  Evaluations();
  cinema_->UpdateManualPlayableDirector(0.05);
  const std::vector<double> frames = Evaluations();
  const std::vector<double> want = {1.016, 1.032, 1.048, 1.064};
  ASSERT_EQ(frames.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(frames[i], want[i], 1e-9) << i;
  EXPECT_NEAR(cinema_->GetPlayingPlayableDirectorTime(), 1.05, 1e-9);
  EXPECT_EQ(cinema_->TimelinePlayState(), engine::DirectorState::Playing);
}

// Frame-stepped through the director's own Update at 60 and 30 fps on a 0.1 s timeline: each
// frame evaluates t0 + 0.016 k while the previous grid time is before t0 + dt; the frame that
// would pass the duration evaluates once exactly at 0.1, fires the end listener once and stops
// the player (frame 6 at 60 fps, frame 3 at 30 fps).
TEST_F(CinemaDirectorTest, FrameSteppingAt60And30FpsEndsInTheFrameTheDurationGives) {
  struct Case {
    double dt;
    int endFrame;
    std::vector<std::vector<double>> perFrame;  // evaluation times of each frame
  };
  const double a = 1.0 / 60, b = 1.0 / 30;
  const std::vector<Case> cases = {
      {a,
       6,
       {{0.016, 0.032},
        {a + 0.016, a + 0.032},
        {2 * a + 0.016, 2 * a + 0.032},
        {3 * a + 0.016, 3 * a + 0.032},
        {4 * a + 0.016, 4 * a + 0.032},
        {5 * a + 0.016, 0.1}}},
      {b, 3, {{0.016, 0.032, 0.048}, {b + 0.016, b + 0.032, b + 0.048}, {2 * b + 0.016, 2 * b + 0.032, 0.1}}},
  };
  for (const Case& c : cases) {
    int ended = 0, endFrame = 0;
    cinema_->OnEndTimelineListener = [&] { ++ended; };
    cinema_->PlayTimeLine(TimelineOf(0.1));
    Evaluations();
    for (int f = 1; f <= 10; ++f) {
      world_->Tick(c.dt);
      const std::vector<double> frames = Evaluations();
      if (ended && !endFrame) endFrame = f;
      if (f <= static_cast<int>(c.perFrame.size())) {
        const auto& want = c.perFrame[f - 1];
        std::string got;
        for (double t : frames) got += std::to_string(t) + " ";
        ASSERT_EQ(frames.size(), want.size()) << "dt " << c.dt << " frame " << f << ": " << got;
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(frames[i], want[i], 1e-6) << "dt " << c.dt << " frame " << f;
      } else {
        EXPECT_TRUE(frames.empty()) << "dt " << c.dt << " frame " << f;
      }
    }
    EXPECT_EQ(endFrame, c.endFrame) << "dt " << c.dt;
    EXPECT_EQ(ended, 1) << "dt " << c.dt;
    EXPECT_EQ(cinema_->TimelinePlayState(), engine::DirectorState::Stopped);
    EXPECT_EQ(cinema_->PlayingPlayableAssetName(), "ing_test_timeline");
  }
}

// Placement per mode: overdrive on `PlayerAll` places with mode 12 (the acting player on the first
// overdrive marker, every enemy on its multi-overdrive marker); on one enemy with mode 11, the
// target on the single-overdrive marker pushed forward by its nose length - 0.34 (none with the
// offset disabled), the other enemies left where they stood.
TEST_F(CinemaDirectorTest, OverdrivePlacementByTargetSide) {
  using S = Presentation::UnitSideType;
  Stage(3, 3);
  cinema_->PlayOverdriveTimeline(Data(1, S::Player, {0, 1, 2}, S::PlayerAll), nullptr, nullptr);
  EXPECT_EQ(controller_.calls.back(), "PlayPlayerOverdrive");
  EXPECT_EQ(cinema_->PlayingDirectorModeValue(), Mode::Overdrive);
  cinema_->SetCharacterDirectorModePostion(Mode::Overdrive);
  ExpectNear(PlayerAt(1)->transform()->position(), info_->PlayerOverdriveTransformList()[0]->position(), "acting player");
  for (int32_t i = 0; i < 3; ++i)
    ExpectNear(EnemyAt(i)->transform()->position(), info_->GetOverdriveMultiEnemyPosition(i)->position(),
               "enemy " + std::to_string(i));

  cinema_->SetCharacterDirectorModePostion(Mode::Default);
  const engine::Vector3 enemy0 = EnemyAt(0)->transform()->position();
  cinema_->PlayOverdriveTimeline(Data(0, S::Player, {2}, S::Enemy), nullptr, nullptr);
  cinema_->SetCharacterDirectorModePostion(Mode::Overdrive);
  const engine::Vector3 marker = info_->EnemySingleOverdriveTransformList()[0]->position();
  const float nose = EnemyAt(2)->NoseLength();
  EXPECT_GT(nose, 0.0f);
  ExpectNear(EnemyAt(2)->transform()->position(), marker + engine::Vector3{0, 0, nose - 0.34f}, "single target");
  ExpectNear(EnemyAt(0)->transform()->position(), enemy0, "an enemy not targeted");
  ExpectNear(PlayerAt(0)->transform()->position(), info_->PlayerOverdriveTransformList()[0]->position(), "acting player");

  cinema_->SetEnemyCharacterPostionWhenOverdriveAndSingleTarget(true, true);
  EXPECT_TRUE(cinema_->DisableEnemyCharacterPostionOffsetWhenOverdriveAndSingleTarget());
  ExpectNear(EnemyAt(2)->transform()->position(), marker, "offset disabled");
}

// In the all-player skill the acting unit is skipped in its own side's numbering; a target-side
// lookup is not shifted; another side value is an error and finds none.
TEST_F(CinemaDirectorTest, SortieUnitLookupSkipsTheUserInAllSideSkills) {
  using S = Presentation::UnitSideType;
  Stage(4, 2);
  cinema_->PlayShortSkillTimeline(Data(1, S::Player, {0, 1, 2, 3}, S::PlayerAll), nullptr, nullptr);
  EXPECT_EQ(cinema_->PlayingDirectorModeValue(), Mode::MultiPlayerSkill);
  EXPECT_EQ(cinema_->GetSortieUnit(1, S::Player, false), PlayerAt(2));
  EXPECT_EQ(cinema_->GetSortieUnit(0, S::Player, false), PlayerAt(0));
  EXPECT_EQ(cinema_->GetSortieUnit(1, S::Player, true), PlayerAt(1));
  EXPECT_EQ(cinema_->GetSortieUnit(3, S::Player, false), nullptr);
  EXPECT_EQ(cinema_->GetSideCurrentSortieUnit(S::Player), PlayerAt(1));
  EXPECT_EQ(cinema_->GetSortieUnitNum(S::Enemy), 2);
  EXPECT_EQ(cinema_->GetSortieUnitNum(S::PlayerAll), 0);
  world_->ClearLogs();
  EXPECT_EQ(cinema_->GetSortieUnit(0, S::EnemyAll, false), nullptr);
  EXPECT_TRUE(world_->LogContains("CinemaDirector.GetSortieUnit"));

  cinema_->PlayLongSkillTimeline(Data(1, S::Player, {1}, S::Enemy), nullptr, nullptr);
  EXPECT_EQ(cinema_->PlayingDirectorModeValue(), Mode::SingleSkill);
  EXPECT_EQ(cinema_->GetSortieUnit(1, S::Player, false), PlayerAt(1));

  EXPECT_EQ(cinema_->GetCharacterOrderIndex(EnemyAt(1), UnitSide::Enemy), 1);
  EXPECT_EQ(cinema_->GetCharacterOrderIndex(EnemyAt(1), UnitSide::Player), 0);
  EXPECT_EQ(cinema_->GetCharacterOrderIndexList({PlayerAt(3), EnemyAt(0), PlayerAt(1)}, UnitSide::Player),
            (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(cinema_->GetCharacterOrderIndexList({}, static_cast<UnitSide>(7)), std::vector<int32_t>{0});
}

// The unit index a group of tracks binds, by mode, side and direction data (t = the group's
// number - 1).
TEST_F(CinemaDirectorTest, TrackGroupIndexRulesByModeAndSide) {
  using S = Presentation::UnitSideType;
  struct Case {
    const char* what;
    Mode mode;
    InGameCommandDirectionData data;
    const char* group;
    S side;
    int32_t want;
  };
  const std::vector<Case> cases = {
      {"player attack, enemy group: the target", Mode::PlayerAttack, Data(0, S::Player, {2}, S::Enemy), "Enemy1", S::Enemy, 2},
      {"player attack, player group: its number", Mode::PlayerAttack, Data(0, S::Player, {2}, S::Enemy), "Player3", S::Player, 2},
      {"enemy attack, player group: the target", Mode::EnemyAttack, Data(1, S::Enemy, {3}, S::Player), "Ally1", S::Player, 3},
      {"single skill with a number: the target", Mode::SingleSkill, Data(0, S::Player, {1}, S::Enemy), "Rival2", S::Enemy, 1},
      {"single skill without a number, other side: the target", Mode::SingleSkill, Data(0, S::Player, {1}, S::Enemy), "Enemy",
       S::Enemy, 1},
      {"single skill without a number, own side: the acting unit", Mode::SingleSkill, Data(0, S::Player, {1}, S::Enemy), "Player",
       S::Player, -1},
      {"all-side skill, other side: t + 1", Mode::MultiPlayerSkill, Data(0, S::Enemy, {0, 1}, S::PlayerAll), "Player1", S::Player,
       1},
      {"all-side skill, own side: t", Mode::MultiEnemySkill, Data(0, S::Enemy, {0, 1}, S::EnemyAll), "Enemy2", S::Enemy, 1},
      {"escape, player group: t + 1", Mode::EnemyEscape, Data(0, S::Enemy, {}, S::Player), "Player1", S::Player, 1},
      {"escape, enemy group: t", Mode::EnemyEscape, Data(0, S::Enemy, {}, S::Player), "Enemy1", S::Enemy, 0},
      {"overdrive, one target, enemy group: the target", Mode::Overdrive, Data(0, S::Player, {2}, S::Enemy), "Enemy1", S::Enemy,
       2},
      {"overdrive, several targets, enemy group: t + 1", Mode::Overdrive, Data(0, S::Player, {0, 1}, S::EnemyAll), "Enemy1",
       S::Enemy, 1},
      {"overdrive, player group: t", Mode::Overdrive, Data(0, S::Player, {0, 1}, S::EnemyAll), "Player2_Bonus1", S::Player, 1},
      {"motion: t", Mode::Motion, Data(0, S::Player, {}, S::None), "Player4", S::Player, 3},
  };
  for (const Case& c : cases) {
    // The mode is what a Play operation leaves; the data is what it records.
    cinema_->PlayPlayerAttack(c.data, 1, nullptr, nullptr);
    cinema_->SetPlayingDirectorMode(c.mode);
    EXPECT_EQ(cinema_->GetTrackUnitIndex(c.group, c.side), c.want) << c.what;
  }
}

// A direction's end puts the scene back: the effects the clips spawned go (the shader lists keep
// none of them), the overdrive map is hidden, the units' end-of-motion pause is cleared, and after
// an overdrive whose fade colour is transparent the fade covers the screen at once with that
// colour made opaque.
TEST_F(CinemaDirectorTest, ResetDirectionInfoClearsEffectsMapsAndUnitsAndCoversAnOverdrive) {
  using S = Presentation::UnitSideType;
  Stage(2, 1);
  auto* fader = engine::GameObject::Create("Fader")->AddComponent<InGameFaderPresenter>();
  engine::Canvas* canvas = engine::testing::MakeCanvas("FadeCanvas");
  cinema_->SetFaderPresenter(fader, canvas);
  PlayerAt(0)->SetIsEndMotionPause(true);
  EnemyAt(0)->SetIsEndMotionPause(true);

  fx_->PublishEffects();
  CinemaDirectorEffectController* effects = cinema_->EffectController.get();
  Run(effects->CreateEffectEnumerator(EffectType::Skill, 12, 3, ParticleSystemSimulationSpace::Non, Spawner::Field, nullptr));
  ASSERT_EQ(effects->PlayingEffect().size(), 1u);
  cinema_->PlayOverdriveTimeline(Data(0, S::Player, {0}, S::Enemy), nullptr, nullptr);
  cinema_->CinemaDirectorFade->FadeInColor = engine::Color{1, 1, 1, 0};
  cinema_->ResetDirectionInfo();
  EXPECT_FALSE(PlayerAt(0)->IsEndMotionPause());
  EXPECT_FALSE(EnemyAt(0)->IsEndMotionPause());
  EXPECT_EQ(fader->Calls, std::vector<std::string>{"FadeImmediate(in)"});
  EXPECT_FLOAT_EQ(fader->Color.a, 1.0f);
  EXPECT_FLOAT_EQ(fader->Color.r, 1.0f);
  EXPECT_TRUE(effects->PlayingEffect().empty());

  // Another mode, or an opaque colour, leaves the fade alone.
  cinema_->PlayPlayerAttack(Data(0, S::Player, {0}, S::Enemy), 1, nullptr, nullptr);
  cinema_->ResetDirectionInfo();
  EXPECT_EQ(fader->Calls.size(), 1u);
}

// The seam's own fade goes through the fade companion to the battle's fader, in the companion's
// cover colour; a director not initialised with a fader does nothing.
TEST_F(CinemaDirectorTest, TheSeamsDirectorFadeReachesTheFader) {
  ICinemaDirector* seam = cinema_;
  seam->StartDirectorFade(ICinemaDirector::kFadeIn, 0.001f);  // no fader yet
  auto* fader = engine::GameObject::Create("Fader")->AddComponent<InGameFaderPresenter>();
  cinema_->SetFaderPresenter(fader, engine::testing::MakeCanvas("FadeCanvas"));
  seam->StartDirectorFade(ICinemaDirector::kFadeIn, 0.001f);
  world_->Tick(1.0 / 60);
  seam->StartDirectorFade(ICinemaDirector::kFadeOut, 0.5f);
  world_->Tick(1.0 / 60);
  ASSERT_EQ(fader->Calls.size(), 2u);
  EXPECT_EQ(fader->Calls[0].rfind("FadeIn(", 0), 0u) << fader->Calls[0];
  EXPECT_EQ(fader->Calls[1].rfind("FadeOut(", 0), 0u) << fader->Calls[1];
  EXPECT_FLOAT_EQ(fader->Color.a, 1.0f) << "the cover colour, black at start";
  EXPECT_FLOAT_EQ(fader->Color.r, 0.0f);
}

// The seam: "BossStageStart", "Result" and "WorldRaidTurnOver" place the units and play common
// directions 3, 4 and 5, each ending when the direction reports End (not at its name cut-in);
// an unknown name is logged and ends at once, as does a camera clip that is not loaded.
TEST_F(CinemaDirectorTest, SeamNamesPlayTheCommonDirectionsAndEndAtTheirEnd) {
  Stage(2, 2);
  ICinemaDirector* seam = cinema_;
  struct Case {
    const char* name;
    const char* call;
  };
  for (const Case& c : {Case{"BossStageStart", "PlayCommonDirection(3)"}, Case{"Result", "PlayCommonDirection(4)"},
                        Case{"WorldRaidTurnOver", "PlayCommonDirection(5)"}}) {
    controller_.calls.clear();
    controller_.commonCallback = nullptr;
    engine::Coroutine run = presenter_->StartCoroutine(seam->PlayEnumerator(c.name));
    world_->Tick(1.0 / 60);
    EXPECT_EQ(controller_.calls, std::vector<std::string>{c.call}) << c.name;
    ASSERT_TRUE(controller_.commonCallback) << c.name;
    controller_.commonCallback(DirectionEnum::DirectionCallbackType::NameCutIn);
    world_->Tick(1.0 / 60);
    world_->Tick(1.0 / 60);
    EXPECT_TRUE(run.IsRunning()) << c.name;
    controller_.commonCallback(DirectionEnum::DirectionCallbackType::End);
    world_->Tick(1.0 / 60);
    world_->Tick(1.0 / 60);
    EXPECT_FALSE(run.IsRunning()) << c.name;
  }
  // The result positions for the result directions.
  if (!info_->PlayerResultTransformList().empty() && info_->PlayerResultTransformList()[0])
    ExpectNear(PlayerAt(0)->transform()->position(), info_->PlayerResultTransformList()[0]->position(), "result stand");

  for (const char* name : {"NoSuchCutScene", CinemaDirector::kBattleDefaultCamera}) {
    world_->ClearLogs();
    engine::Coroutine run = presenter_->StartCoroutine(seam->PlayEnumerator(name));
    world_->Tick(1.0 / 60);
    world_->Tick(1.0 / 60);
    EXPECT_FALSE(run.IsRunning()) << name;
    EXPECT_TRUE(world_->LogContains(std::string("CinemaDirector.PlayEnumerator"))) << name;
  }
  EXPECT_EQ(seam->MainCamera(), cinema_->CameraAnimationPlayable->MainCamera());
  EXPECT_FLOAT_EQ(seam->TargetCursorOffsetY(), 0.0f);
}

// Registration hands both maps to the unit action controller; the focus direction forwards the
// player's key, and a unit not on the player side is an error.
TEST_F(CinemaDirectorTest, RegistrationAndFocusForwardToTheController) {
  Stage(3, 2);
  EXPECT_EQ(controller_.calls.back(), "UpdateSortieDictionay(3,2)");
  cinema_->PlayPlayerFocusDirection(PlayerAt(2), nullptr);
  EXPECT_EQ(controller_.calls.back(), "PlayPlayerFocusDirection(2)");
  world_->ClearLogs();
  const size_t before = controller_.calls.size();
  cinema_->PlayPlayerFocusDirection(EnemyAt(0), nullptr);
  EXPECT_EQ(controller_.calls.size(), before);
  EXPECT_TRUE(world_->LogContains("PlayPlayerFocusDirection"));

  // A failed pre-load stops the controller's sequence and reports false.
  bool reported = true;
  controller_.preloadResult = false;
  cinema_->PreLoadOverdriveResources(nullptr, [&](bool ok) { reported = ok; });
  world_->Tick(1.0 / 60);
  world_->Tick(1.0 / 60);
  EXPECT_FALSE(reported);
  EXPECT_TRUE(controller_.preloadStopped);
}

// What the battle sequence asks through the director seam reaches the director's own lookups:
// the focus on a party unit, a unit's order index by side number (1 players, 2 enemies; -1 for a
// unit not registered there or another side) and the standing marker of an order index.
TEST_F(CinemaDirectorTest, TheSeamsUnitQueriesAndFocusAnswerFromTheRegisteredUnits) {
  using S = Presentation::UnitSideType;
  Stage(3, 2);
  ICinemaDirector& seam = *cinema_;
  seam.PlayPlayerFocusDirection(PlayerAt(2));
  EXPECT_EQ(controller_.calls.back(), "PlayPlayerFocusDirection(2)");
  seam.PlayPlayerFocusDirection(nullptr);
  EXPECT_EQ(controller_.calls.back(), "PlayPlayerFocusDirection(2)") << "no unit: nothing plays";

  struct Case {
    ICharacter3dInGameBasePresenter* unit;
    int32_t side;
    int32_t index;
  };
  for (const Case& c : {Case{PlayerAt(0), 1, 0}, Case{PlayerAt(2), 1, 2}, Case{EnemyAt(1), 2, 1}, Case{EnemyAt(1), 1, -1},
                        Case{PlayerAt(1), 2, -1}, Case{PlayerAt(1), 3, -1}, Case{nullptr, 1, -1}})
    EXPECT_EQ(seam.GetCharacterOrderIndex(c.unit, c.side), c.index) << "side " << c.side << ", index " << c.index;

  for (int32_t index = 0; index < 3; ++index) {
    ASSERT_NE(cinema_->GetUnitDefaultTransform(index, S::Player), nullptr);
    EXPECT_EQ(seam.GetDefaultPositionTransform(index, 1), cinema_->GetUnitDefaultTransform(index, S::Player));
    EXPECT_EQ(seam.GetDefaultPositionTransform(index, 2), cinema_->GetUnitDefaultTransform(index, S::Enemy));
  }
}

// The effect controller: effects load under the effect root and are listed by spawner (the form
// without a placement lists the field's); a missing one calls back with none. Deleting all
// destroys every playing effect (one already gone is skipped) and the three shader-controller
// lists drop the controllers of the effects that went.
TEST_F(CinemaDirectorTest, EffectsAreListedBySpawnerAndAllDeletedWithTheirShaderControllers) {
  fx_->PublishEffects();
  CinemaDirectorEffectController* effects = cinema_->EffectController.get();
  std::vector<engine::Ref<engine::GameObject>> made;
  auto keep = [&](engine::GameObject* e) { made.emplace_back(e); };
  const auto space = ParticleSystemSimulationSpace::Non;
  Run(effects->CreateEffectEnumerator(EffectType::Skill, 12, 3, space, Spawner::Player, keep));
  Run(effects->CreateEffectEnumerator(EffectType::Skill, 12, 3, space, Spawner::Player, root3d_, keep));
  Run(effects->CreateEffectEnumerator(EffectType::Skill, 12, 3, space, Spawner::Enemy, root3d_, keep));
  Run(effects->CreateEffectEnumerator(EffectType::Skill, 12, 3, space, Spawner::Non, root3d_, keep));
  Run(effects->CreateEffectEnumerator(EffectType::Skill, 99, 0, space, Spawner::Field, keep));
  ASSERT_EQ(made.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(made[i]) << i;
    EXPECT_EQ(made[i]->transform()->parent(), root3d_) << i;
  }
  EXPECT_FALSE(made[4]);
  EXPECT_EQ(effects->PlayingEffect().size(), 4u);
  EXPECT_EQ(effects->FieldEffectShaderControllers().size(), 1u);
  EXPECT_EQ(effects->PlayerEffectShaderControllers().size(), 1u);
  EXPECT_EQ(effects->EnemyEffectShaderControllers().size(), 1u);

  engine::Object::DestroyImmediate(made[0].get());
  effects->EffectAllDelete();
  EXPECT_TRUE(effects->PlayingEffect().empty());
  EXPECT_TRUE(effects->FieldEffectShaderControllers().empty());
  EXPECT_TRUE(effects->PlayerEffectShaderControllers().empty());
  EXPECT_TRUE(effects->EnemyEffectShaderControllers().empty());
  world_->Tick(1.0 / 60);
  for (const auto& e : made) EXPECT_FALSE(e);
}

// A cut-in whose chosen player entry is empty calls back at once and leaves the main camera as
// it was.
TEST_F(CinemaDirectorTest, CutinWithAnEmptyEntryCallsBackAtOnce) {
  CinemaDirectorCameraPlayableApiController* camera = cinema_->CameraAnimationPlayable.get();
  camera->SetCameraEnebled(true);
  for (uint32_t seed : {1u, 2u, 3u}) {
    engine::Random::InitState(seed);
    int finished = 0;
    camera->PlaySkillCutinCameraWork(nullptr, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(camera->MainCamera()->enabled());
  }
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// The dynamic model loader the director makes: extra units bound by "DynamicUnit" groups, extra
// stages and their effects.
class CinemaDirectorDynamicModels : public CinemaDirectorTest {
 protected:
  DynamicModelLoadController* Loader() const { return cinema_->DynamicModelLoadController(); }
  // Runs a load to its end callback; the result it reported.
  std::optional<bool> Await(const std::function<void(std::function<void(bool)>)>& start) {
    std::optional<bool> result;
    start([&](bool ok) { result = ok; });
    EXPECT_TRUE(Until([&] { return result.has_value(); })) << "the load never ended";
    return result;
  }
};

// Units load side by side and stay hidden; a second load while one runs is refused without
// touching the first; an empty table ends at once; a duplicate key is logged and skipped while
// the others load; a "DynamicUnit<n>" group binds key n - 1, whatever side prefix it also has.
TEST_F(CinemaDirectorDynamicModels, UnitsLoadHiddenRefuseASecondLoadSkipDuplicatesAndBindByGroupNumber) {
  ASSERT_NE(Loader(), nullptr);
  EXPECT_EQ(Loader()->transform()->parent(), cinema_->transform());

  std::optional<bool> first, refused;
  Loader()->LoadDynamicUnit({{0, kPlayerModel}, {1, kMissingModel}}, [&](bool ok) { first = ok; });
  ASSERT_TRUE(Loader()->IsLoadDynamicUnit());
  Loader()->LoadDynamicUnit({{5, kPlayerModel}}, [&](bool ok) { refused = ok; });
  EXPECT_EQ(refused, std::optional<bool>(false));
  ASSERT_TRUE(Until([&] { return first.has_value(); }));
  EXPECT_TRUE(*first);
  EXPECT_FALSE(Loader()->IsLoadDynamicUnit());
  ASSERT_EQ(Loader()->DynamicUnits().size(), 2u);
  Character3dInGameBasePresenter* unit0 = Loader()->GetDynamicUnit(0);
  ASSERT_NE(unit0, nullptr);
  EXPECT_EQ(unit0->transform()->parent(), root3d_);
  ASSERT_NE(unit0->DirectionState(), nullptr);
  EXPECT_FALSE(unit0->DirectionState()->Is3dObjectEnabled().Value());

  bool emptyDone = false;
  Loader()->LoadDynamicUnit({}, [&](bool ok) { emptyDone = ok; });
  EXPECT_TRUE(emptyDone);
  EXPECT_FALSE(Loader()->IsLoadDynamicUnit());

  world_->ClearLogs();
  EXPECT_EQ(Await([&](auto cb) {
              Loader()->LoadDynamicUnit({{0, kPlayerModel}, {2, kPlayerModel}}, cb);
            }),
            std::optional<bool>(true));
  EXPECT_TRUE(world_->LogContains(DynamicModelLoadController::kDuplicateUnitKeyMessage));
  EXPECT_EQ(Loader()->GetDynamicUnit(0), unit0);
  EXPECT_NE(Loader()->GetDynamicUnit(2), nullptr);

  struct Case {
    const char* group;
    int32_t key;
  };
  for (const Case& c : {Case{"DynamicUnit1", 0}, Case{"DynamicUnit3", 2}, Case{"PlayerDynamicUnit3", 2}}) {
    ICharacter3dDirectionUnit* bound = cinema_->BindTrackUnit(c.group, Presentation::UnitSideType::None);
    EXPECT_EQ(cinema_->PresenterOf(bound), Loader()->GetDynamicUnit(c.key)) << c.group;
  }
  world_->ClearLogs();
  EXPECT_EQ(cinema_->BindTrackUnit("DynamicUnit9", Presentation::UnitSideType::None), nullptr);
  EXPECT_TRUE(world_->LogContains("DynamicModelLoadController.GetDynamicUnit"));

  engine::Ref<engine::GameObject> gone = unit0->gameObject();
  Loader()->RemoveAllDynamicUnit();
  world_->Tick(Dt());
  EXPECT_TRUE(Loader()->DynamicUnits().empty());
  EXPECT_EQ(gone.get(), nullptr);
}

// Stages load one after another, inactive under the 3D root; a missing stage is logged and the
// load goes on; an entry ends only after its stage and its effect have both arrived; at the
// lowest quality no effect is loaded; a stage already loaded is skipped; the effect getter is
// silent.
TEST_F(CinemaDirectorDynamicModels, StagesAndEffectsLoadInactiveSkipMissingAndLowestQualityLoadsNoEffect) {
  fx_->PublishStage(101, true);
  fx_->PublishStage(103, true);
  world_->ClearLogs();

  std::optional<bool> done, refused;
  Loader()->LoadDynamicBackground({{101, true}, {102, true}, {103, false}}, [&](bool ok) {
    done = ok;
    // Reported only after every load it started has arrived.
    EXPECT_NE(Loader()->GetDynamicBackgroundEffect(101), nullptr);
  });
  Loader()->LoadDynamicBackground({{104, true}}, [&](bool ok) { refused = ok; });
  EXPECT_EQ(refused, std::optional<bool>(false));
  ASSERT_TRUE(Until([&] { return done.has_value(); }));
  EXPECT_TRUE(*done);
  EXPECT_TRUE(world_->LogContains("指定されたIDの背景リソースが存在しません ID:102"));

  for (int32_t id : {101, 103}) {
    engine::GameObject* stage = Loader()->GetDynamicBackground(id);
    ASSERT_NE(stage, nullptr) << id;
    EXPECT_FALSE(stage->activeSelf()) << id;
    EXPECT_EQ(stage->transform()->parent(), root3d_) << id;
  }
  ASSERT_NE(Loader()->GetDynamicBackgroundEffect(101), nullptr);
  EXPECT_FALSE(Loader()->GetDynamicBackgroundEffect(101)->activeSelf());
  world_->ClearLogs();
  EXPECT_EQ(Loader()->GetDynamicBackgroundEffect(103), nullptr);  // not asked for
  EXPECT_FALSE(world_->LogContains("DynamicModelLoadController"));
  EXPECT_EQ(Loader()->GetDynamicBackground(102), nullptr);
  EXPECT_TRUE(world_->LogContains("DynamicModelLoadController.GetDynamicBackground"));

  // Already loaded: skipped, the same object stays.
  engine::GameObject* stage101 = Loader()->GetDynamicBackground(101);
  EXPECT_EQ(Await([&](auto cb) { Loader()->LoadDynamicBackground({{101, true}}, cb); }), std::optional<bool>(true));
  EXPECT_EQ(Loader()->GetDynamicBackground(101), stage101);

  Loader()->RemoveAllDynamicBackground();
  SetQuality(0);
  EXPECT_EQ(Await([&](auto cb) { Loader()->LoadDynamicBackground({{101, true}}, cb); }), std::optional<bool>(true));
  EXPECT_NE(Loader()->GetDynamicBackground(101), nullptr);
  EXPECT_EQ(Loader()->GetDynamicBackgroundEffect(101), nullptr);
}

// The last kill: made under the given root, its clip holds the game at the slow-down time scale
// from its first frame to its end (boss waves the longer clip) and then puts back the speed it had
// (here the doubled battle speed); a second play while one runs ends at once.
TEST_F(CinemaDirectorTest, TheLastKillHoldsTheSlowDownForItsClipThenRestoresTheBattleSpeed) {
  engine::Transform* root = engine::GameObject::CreateUI("StageClearCutInUiRoot")->transform();
  cinema_->CreateLastKillEffect(root);
  LastKillEffectPresenter* effect = cinema_->LastKillEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform()->parent(), root);
  ASSERT_TRUE(effect->_view);
  const float slow = effect->_view->_finishTimeScaleValue;
  for (bool boss : {false, true}) {
    SCOPED_TRACE(boss);
    engine::Time::SetTimeScale(2);
    engine::Coroutine play = effect->StartCoroutine(cinema_->LastKillEffectEnumerator(boss));
    // The slow-down comes in the frame the clip starts.
    ASSERT_TRUE(play.IsRunning());
    ASSERT_EQ(engine::Time::timeScale(), slow);
    ASSERT_TRUE(effect->_view->_clipPlayer->IsPlaying()) << "with the clip";
    engine::Coroutine second = effect->StartCoroutine(cinema_->LastKillEffectEnumerator(boss));
    world_->Tick(1.0 / 60);
    EXPECT_FALSE(second.IsRunning()) << "a play while one runs ends at once";
    int slowFrames = 1;
    for (int i = 0; i < 2000 && !effect->_view->_isEndClipAnimation; ++i, ++slowFrames) {
      EXPECT_EQ(engine::Time::timeScale(), slow);
      world_->Tick(1.0 / 60);
    }
    world_->Tick(1.0 / 60);
    EXPECT_FALSE(play.IsRunning());
    EXPECT_EQ(engine::Time::timeScale(), 2);
    // The clip runs on game time: its length at the slow-down scale, to within two frames.
    const float clip = boss ? LastKillEffectPresenter::BossClipSeconds : LastKillEffectPresenter::NormalClipSeconds;
    EXPECT_NEAR(slowFrames * slow / 60, clip, 2.0f / 60 * slow);
  }
  EXPECT_EQ(effect->Calls, (std::vector<std::string>{"Initialize", "Play", "Play", "Play(boss)", "Play(boss)"}));
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace Ludra
