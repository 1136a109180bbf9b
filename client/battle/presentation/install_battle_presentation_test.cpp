// The whole presentation's installer: a battle screen entered after it plays on the real cinema
// director (placed under the screen's 3D root, initialised, holding the stage's units) with the
// real command result direction over it; the director seam and its adapter end every call at once
// once the director's object has gone.
#include <gtest/gtest.h>

#include "client/battle/presentation/directions/cinema_director_seam.h"
#include "client/battle/presentation/directions/command_result_direction.h"
#include "client/battle/presentation/directions/in_game_skill_name.h"
#include "client/battle/presentation/directions/in_game_stage_fail.h"
#include "client/battle/presentation/directions/install_command_result_direction.h"
#include "client/battle/presentation/directions/stage_fail_panel_hud.h"
#include "client/battle/presentation/directions/unit_action_controller.h"
#include "client/battle/presentation/directions/unit_action_director_host.h"
#include "client/battle/presentation/install_battle_presentation.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/battle/presentation/testing/battle_screen_test_fixture.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/screen/in_game_screen.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/in_game_resource_list_builder.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/battle/director/cinema_director.h"
#include "client/battle/playables/field_playables.h"
#include "client/core/app/mono_base.h"
#include "client/data/user/in_game_save.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/timeline/timeline_asset.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

using namespace battle_testing;

class InstallTestHost : public Zel::Common::MonoBase {};

class BattlePresentationInstall : public BattleScreenFixture {
 protected:
  void InstallPresentation() override {
    InstallBattlePresentation();
    InstallBattlePresentation();  // a second call keeps the one installed
  }
  void TearDown() override {
    InGameProgressPresenter::PartMakers().clear();
    BattleScreenFixture::TearDown();
  }
};

TEST_F(BattlePresentationInstall, TheScreensBattlePlaysOnTheRealDirectorAndDirection) {
  auto* screen = EnterToCommandWait();
  ASSERT_TRUE(screen);
  auto* progress = dynamic_cast<InGameProgressPresenter*>(screen->ProgressPresenter());
  ASSERT_TRUE(progress);
  const InGameSeams& seams = progress->Seams();
  auto seam = std::dynamic_pointer_cast<CinemaDirectorSeam>(seams.Director);
  ASSERT_TRUE(seam) << "the seams' director is the real one";
  CinemaDirector* director = seam->Director();
  ASSERT_TRUE(director);
  EXPECT_EQ(director->CanvasRectTransform.get(), screen->Canvas()->CanvasRectTransform.get())
      << "it draws on the screen's canvas";
  ASSERT_TRUE(seam->Controller());
  EXPECT_EQ(director->_inGameCommonUnitActionController, seam->Controller());
  EXPECT_TRUE(seam->Initialized());
  EXPECT_TRUE(seam->Controller()->Host()) << "the director's initialisation set the controller up";
  EXPECT_TRUE(director->CameraAnimationPlayable);
  EXPECT_TRUE(director->CinemaDirectorFade);
  EXPECT_TRUE(director->EffectController);
  EXPECT_TRUE(director->_inGameUnitTransformInfo) << "with the scene's marker table";

  // The stage's units are the director's, and the field's presenter was initialised with it.
  auto field = BattlePresentationField::Of(seams);
  ASSERT_TRUE(field && field->UnitPresenter());
  EXPECT_EQ(field->UnitPresenter()->CinemaDirector(), seams.Director.get());
  // Its units read their move effects from the director's stage: none overrides without one.
  ASSERT_TRUE(field->UnitPresenter()->UnitMotionEffectSetting());
  EXPECT_EQ(director->GetMotionEffectSetting(), nullptr);
  EXPECT_FALSE(field->UnitPresenter()->UnitMotionEffectSetting()->Enabled());
  EXPECT_EQ(director->SortiePlayers().size(), 2u);
  EXPECT_EQ(director->SortieEnemies().size(), 1u);
  EXPECT_EQ(seam->Controller()->Players().size(), 2u);
  for (const auto& [index, unit] : director->SortiePlayers())
    EXPECT_EQ(seams.Director->GetCharacterOrderIndex(static_cast<ICharacter3dInGameBasePresenter*>(unit), 1), index);
  EXPECT_EQ(seams.Director->GetCharacterOrderIndex(
                static_cast<ICharacter3dInGameBasePresenter*>(director->SortiePlayers().begin()->second), 2),
            -1)
      << "a player is no enemy";

  // The factory makes the real direction; the results made in one frame are the turn the
  // controller's host reads, and the host's game speed is the battle menu's.
  auto* host = dynamic_cast<CinemaDirectorUnitActionHost*>(seam->Controller()->Host());
  ASSERT_TRUE(host && host->TurnCommandResultsSource && host->GameSpeedSource);
  std::vector<CommandResultPtr> first = {std::make_shared<InGameOneCommandResultData>(),
                                         std::make_shared<InGameOneCommandResultData>()};
  for (const auto& r : first)
    EXPECT_TRUE(std::dynamic_pointer_cast<CommandResultDirection>(seams.DirectionFactory->CreateDirectionData(r)));
  EXPECT_EQ(host->TurnCommandResults(), first);
  world_->Tick();
  auto next = std::make_shared<InGameOneCommandResultData>();
  seams.DirectionFactory->CreateDirectionData(next);
  EXPECT_EQ(host->TurnCommandResults(), std::vector<CommandResultPtr>{next}) << "a later frame is a new turn";
  ASSERT_TRUE(model && model->Menu);
  EXPECT_EQ(host->GameSpeedSource(), model->Menu->GameSpeed().Value());
  // The director's clips read the battle's progress (the last-kill wave test).
  ASSERT_TRUE(director->ProgressSource);
  EXPECT_EQ(director->ProgressSource().QuestMaxWave, static_cast<int32_t>(model->Waves.size()));
  EXPECT_EQ(director->ProgressSource().PrevTurnWave, model->CurrentWave);
}

// While the direction reports an overdrive's cut scene playing, the back key skips it (as its
// skip button does) and opens nothing else; once skipped, or when none plays, it goes on to the
// battle menu.
TEST_F(BattlePresentationInstall, TheBackKeySkipsAPlayingOverdriveCutSceneOnce) {
  auto* screen = EnterToCommandWait();
  ASSERT_TRUE(screen);
  auto* progress = dynamic_cast<InGameProgressPresenter*>(screen->ProgressPresenter());
  ASSERT_TRUE(progress);
  const InGameSeams& seams = progress->Seams();
  auto seam = std::dynamic_pointer_cast<CinemaDirectorSeam>(seams.Director);
  ASSERT_TRUE(seam && seam->Director() && seam->Director()->CinemaDirectorFade);
  CinemaDirectorFade* fade = seam->Director()->CinemaDirectorFade.get();
  int skips = 0, menus = 0;
  fade->OnSkipButtonClickListener = [&] { ++skips; };
  screen->OnSettingButtonClickedListener = [&] { ++menus; };
  auto factory = std::dynamic_pointer_cast<InGameCommandResultDirectionFactory>(MakeCommandResultDirectionFactory(seams));
  ASSERT_TRUE(factory);
  auto& playing = factory->Context().SetPlayingOverDriveEffect;
  ASSERT_TRUE(playing) << "the direction cannot tell the battle that an overdrive plays";

  playing(true);
  screen->AndroidBack();
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(menus, 0) << "the key went on past the cut scene's skip";
  fade->IsOverDriveEffectSkipped = true;
  screen->AndroidBack();
  EXPECT_EQ(skips, 1) << "an overdrive skipped already is skipped again";
  fade->IsOverDriveEffectSkipped = false;
  playing(false);
  screen->AndroidBack();
  EXPECT_EQ(skips, 1) << "no overdrive plays";
  EXPECT_EQ(menus, 2);
}

// Each battle's directions draw the charge and guard delays from the start of the battle's seed.
TEST_F(BattlePresentationInstall, TheEndPanelsGoUnderTheScreensStageFailRoot) {
  auto* screen = EnterToCommandWait();
  ASSERT_TRUE(screen);
  auto* progress = dynamic_cast<InGameProgressPresenter*>(screen->ProgressPresenter());
  ASSERT_TRUE(progress);
  auto panels = std::dynamic_pointer_cast<StageFailPanelHud>(progress->Seams().Hud);
  ASSERT_TRUE(panels) << "the end panels stand in front of the HUD";
  ASSERT_TRUE(panels->SkillName()) << "the skill name banner is made with the battle";
  EXPECT_EQ(panels->SkillName()->transform()->parent(), screen->Canvas()->SkillNameRoot.get());
  engine::Coroutine shown = progress->StartCoroutine(progress->Seams().Hud->PlayEnumerator(StageFailPanelHud::kStageFailPanel));
  ASSERT_TRUE(panels->Panel());
  EXPECT_EQ(panels->Panel()->transform()->parent(), screen->Canvas()->StageFailUiRoot.get());
  world_->Ticks(90);
  EXPECT_TRUE(shown.IsRunning()) << "the battle waits for the player's tap";
}

TEST_F(BattlePresentationInstall, EachBattleDrawsItsDirectionDelaysFromItsSeed) {
  auto firstDraws = [](int32_t seed) {
    InGameRandomSingleton::Instance()->SetUp(seed);
    InGameSeams seams = MakeRealBattlePresentationSeams(RecordingInGameSeams(std::make_shared<SeamRecorder>()));
    std::vector<float> draws = {engine::Random::value(), engine::Random::value()};
    return draws;
  };
  const auto a = firstDraws(7);
  engine::Random::value();
  EXPECT_EQ(firstDraws(7), a) << "what was drawn before the battle does not count";
  EXPECT_NE(firstDraws(8), a);
  EXPECT_EQ(InGameRandomSingleton::Instance()->CurrentCallCount(), 0) << "the battle's own generator is only read";
}

// Without its object (the screen gone first), the seam and the direction's director answer at
// once: no wait is left open on a director that no longer exists.
// The seam hands the battle-wide directions to the director: the closing's Result direction
// ends on the director's own report, not at once, and the loads bind to the director's object.
TEST_F(BattlePresentationInstall, TheSeamsCommonDirectionsAreTheDirectors) {
  auto seam = CinemaDirectorSeam::Create();
  ASSERT_TRUE(seam->Director());
  EXPECT_EQ(seam->DirectorObject(), seam->Director()->gameObject());
  std::vector<ICommandResultDirection::Callback> reports;
  seam->PlayCommonDirection(ICinemaDirector::kResultDirection,
                            [&](ICommandResultDirection::Callback c) { reports.push_back(c); });
  EXPECT_TRUE(reports.empty()) << "the director's sequence reports in its own time";
  for (int i = 0; i < 10 && reports.empty(); ++i) world_->Tick(1.0 / 60);
  EXPECT_EQ(reports, std::vector<ICommandResultDirection::Callback>{ICommandResultDirection::Callback::End});
}

// The installer registers the direction timelines' types, so a downloaded direction reads with
// its tracks and clips known: one of each family the directions are written with.
TEST_F(BattlePresentationInstall, DirectionTimelinesTracksAndClipsAreKnown) {
  for (const char* track : {"Character3dMultistageAttackPlayableTrack", "Character3dMotionPlayableTrack",
                            "Character3dFacePlayableTrack", "Character3dEffectPlayableTrack", "CinemaDirectorShaderPlayableTrack",
                            "Character3dInvisiblePlayableTrack", "Character3dDynamicUnitLoadPlayableTrack",
                            "CameraShakePlayableTrack", "FieldEffectPlayableTrack", "VoiceTypeTimelinePlayableTrack"})
    EXPECT_TRUE(engine::TimelineTypes::MakeTrack(track)) << track;
  for (const char* clip : {"Character3dMultistageAttackPlayableClip", "Character3dMotionPlayableClip",
                           "Character3dFacePlayableClip", "Character3dEffectPlayableClip"})
    EXPECT_TRUE(engine::TimelineTypes::MakeClip(clip)) << clip;
}

// The second download list reads a timeline by its direction tracks once the presentation is in:
// a background the timeline shows inside it is listed with its effect.
TEST_F(BattlePresentationInstall, TheSecondListReadsTimelinesByTheirDirectionTracks) {
  ASSERT_TRUE(InGameResourceListBuilder::PlayableResourceListSource());
  engine::TimelineAsset timeline;
  auto track = std::make_shared<FieldDynamicBackgroundPlayableTrack>();
  auto clip = std::make_shared<FieldDynamicBackgroundPlayableClip>();
  clip->BackgroundId = 12;
  clip->IsShowBackgroundEffect = true;
  track->AddClip(clip, 0, 1);
  timeline.AddRootTrack(track);
  EXPECT_EQ(InGameResourceListBuilder::GetPlayableResourceList(timeline),
            (std::vector<std::string>{"3d/stage/st_12", "3d/stage/st_12_effect"}));
}

TEST_F(BattlePresentationInstall, CallsAfterTheDirectorHasGoneEndAtOnce) {
  auto seam = CinemaDirectorSeam::Create();
  ASSERT_TRUE(seam->Director());
  auto adapter = MakeCinemaCommandDirector(seam);
  EXPECT_EQ(adapter->Seam(), seam.get());
  engine::Object::Destroy(seam->Object());
  world_->Tick();
  ASSERT_FALSE(seam->Director());

  auto* host = engine::GameObject::Create("Host")->AddComponent<InstallTestHost>();
  EXPECT_FALSE(host->StartCoroutine(seam->PlayEnumerator("Result")).IsRunning());
  std::vector<ICommandResultDirection::Callback> reports;
  seam->PlayCommonDirection(ICinemaDirector::kResultDirection,
                            [&](ICommandResultDirection::Callback c) { reports.push_back(c); });
  EXPECT_EQ(reports.size(), 3u) << "start, names and end at once";
  bool escaped = false;
  seam->PlayEscapeTimeline(nullptr, [&] { escaped = true; });
  EXPECT_TRUE(escaped);
  seam->QuarnIngameStage();
  seam->StartDirectorFade(ICinemaDirector::kFadeIn, 0.001f);
  EXPECT_TRUE(seam->SortieEnemyList().empty());
  EXPECT_EQ(seam->DirectorObject(), nullptr);
  EXPECT_FALSE(host->StartCoroutine(seam->LoadStageMapEnumerator("3d/map/none")).IsRunning());
  bool camera = false;
  seam->PlayInGameCommonCamera(CinemaDirector::kCommandDefaultLoopCamera, false, [&] { camera = true; });
  EXPECT_TRUE(camera);
  EXPECT_EQ(seam->MainCamera(), nullptr);

  InGameCommandDirectionData data;
  int attacks = 0;
  adapter->PlayPlayerAttack(data, 1, nullptr, [&] { ++attacks; });
  adapter->PlayEnemyAttack(data, 1, nullptr, [&] { ++attacks; });
  EXPECT_EQ(attacks, 2);
  using CB = UnitActionDirectionEnum::DirectionCallbackType;
  std::vector<CB> skill, overdrive;
  adapter->PlayShortSkillTimeline(data, nullptr, [&](CB c) { skill.push_back(c); });
  adapter->PlayLongSkillTimeline(data, nullptr, [&](CB c) { skill.push_back(c); });
  adapter->PlayBuffSkillTimeline(data, nullptr, [&](CB c) { skill.push_back(c); });
  EXPECT_EQ(skill, (std::vector<CB>{CB::ShowSkillName, CB::EndDirection, CB::ShowSkillName, CB::EndDirection, CB::ShowSkillName,
                                    CB::EndDirection}));
  adapter->PlayOverdriveTimeline(data, nullptr, [&](CB c) { overdrive.push_back(c); });
  EXPECT_EQ(overdrive, (std::vector<CB>{CB::OverdriveEndFadeIn, CB::EndDirection}));
  std::optional<bool> preload;
  adapter->PreLoadOverdriveResources(nullptr, [&](bool ok) { preload = ok; });
  EXPECT_EQ(preload, false) << "a pre-load without a director fails";
  bool back = false;
  adapter->PlayProtecterReturnSequenceDirection(data, [&] { back = true; });
  EXPECT_TRUE(back);
}

}  // namespace
}  // namespace Ludra
