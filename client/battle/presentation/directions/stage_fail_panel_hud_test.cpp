// The end panels in front of the battle's HUD: the lost battle's panel holds the battle until the
// player's tap, the world raid's panels close on their own after their show, and without a canvas
// root every name goes to the HUD behind.
#include <gtest/gtest.h>

#include "client/battle/presentation/testing/camera_test_world.h"
#include "client/battle/presentation/camera/install_camera_and_stage.h"
#include "client/battle/presentation/directions/command_direction_names.h"
#include "client/battle/presentation/directions/in_game_skill_name.h"
#include "client/battle/presentation/directions/in_game_stage_fail.h"
#include "client/battle/presentation/stage/wave_change_gradation.h"
#include "client/battle/presentation/directions/stage_fail_panel_hud.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"

namespace Ludra {
namespace {

class StageFailPanelTestRunner : public engine::MonoBehaviour {};

class NamesBehind : public InGameHudPresenters {
 public:
  engine::Steps PlayEnumerator(const std::string& name) override {
    names.push_back(name);
    return engine::Steps::Empty();
  }
  std::vector<std::string> names;
};

class BattlePresentationResultStageFailPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::TestWorld>();
    behind = std::make_shared<NamesBehind>();
    hud = std::make_shared<StageFailPanelHud>(behind);
    runner = engine::GameObject::Create("Runner")->AddComponent<StageFailPanelTestRunner>();
    root = engine::GameObject::CreateUI("StageFailUiRoot")->transform();
  }
  engine::Coroutine Play(const std::string& name) { return runner->StartCoroutine(hud->PlayEnumerator(name)); }
  // Ticks until `c` ends or `seconds` have passed; the time it took.
  float RunFor(const engine::Coroutine& c, float seconds) {
    const float start = engine::Time::time();
    for (int i = 0; i < static_cast<int>(seconds * 60) && c.IsRunning(); ++i) world_->Tick();
    return engine::Time::time() - start;
  }
  // The button's click raised alone: the panel stands on no canvas, and its fade is stepped frame
  // by frame, which a tap's own frames would shift.
  void RaiseClick() {
    engine::PointerEventData e;
    hud->Panel()->_view->Button->OnPointerClick(e);
  }

  std::unique_ptr<engine::TestWorld> world_;
  std::shared_ptr<NamesBehind> behind;
  std::shared_ptr<StageFailPanelHud> hud;
  StageFailPanelTestRunner* runner = nullptr;
  engine::Transform* root = nullptr;
};

TEST_F(BattlePresentationResultStageFailPanels, WithoutTheCanvasRootEveryNameGoesToTheHudBehind) {
  const std::vector<std::string> names{"StageFailPanel", "RaidLosePanel",   "RaidEscapePanel",
                                       "FinishTitle",    "FinishTitle.End", "QuestClearTitle"};
  for (const auto& name : names) Play(name);
  EXPECT_EQ(behind->names, names);
  hud->PlaceOn(root);
  for (const char* name : {"FinishTitle", "QuestClearTitle"}) Play(name);
  EXPECT_EQ(behind->names.size(), names.size() + 2);
  EXPECT_EQ(hud->Panel(), nullptr);
}

TEST_F(BattlePresentationResultStageFailPanels, TheLostBattlesPanelHoldsTheBattleUntilTheTapAfterItsShow) {
  hud->PlaceOn(root);
  engine::Coroutine c = Play(StageFailPanelHud::kStageFailPanel);
  ASSERT_NE(hud->Panel(), nullptr);
  EXPECT_EQ(hud->Panel()->transform()->parent(), root);
  EXPECT_EQ(hud->Panel()->gameObject()->name(), "InGameStageFail");
  world_->Tick();
  RaiseClick();  // during the fade-in: nothing
  RunFor(c, 3);
  EXPECT_TRUE(c.IsRunning());
  EXPECT_EQ(hud->Panel()->_view->_background->color().a, 1);
  RaiseClick();
  world_->Tick();
  EXPECT_FALSE(c.IsRunning());
  EXPECT_TRUE(behind->names.empty());
}

TEST_F(BattlePresentationResultStageFailPanels, TheWorldRaidsPanelsEndWithTheirShowAndCloseOnTheirOwn) {
  hud->PlaceOn(root);
  for (const char* name : {StageFailPanelHud::kRaidLosePanel, StageFailPanelHud::kRaidEscapePanel}) {
    SCOPED_TRACE(name);
    engine::Coroutine c = Play(name);
    ASSERT_NE(hud->Panel(), nullptr);
    EXPECT_EQ(hud->Panel()->gameObject()->name(),
              std::string(name) == StageFailPanelHud::kRaidEscapePanel ? "InGameStageRaidEscape" : "InGameStageFail");
    EXPECT_NEAR(RunFor(c, 3), InGameStageFailView::ShowSeconds, 2.0 / 60);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(hud->Panel()->IsClosing());
    InGameStageFailPresenter* panel = hud->Panel();
    for (int i = 0; i < 60 && panel->IsClosing(); ++i) world_->Tick();
    EXPECT_FALSE(panel->IsClosing());
    EXPECT_EQ(panel->_view->_gameoverImage->color().a, 0);
  }
}

// The cleared battle's banner is loaded by its asset key, made under the finish root and shown at
// once; its end fades it for half a second and removes it. An end with no banner ends at once.
TEST(BattlePresentationResultFinishTitle, TheBannerStandsUnderTheFinishRootUntilItsEnd) {
  camera_testing::CameraWorld w;
  InstallBattleCameraAndStage();
  auto behind = std::make_shared<NamesBehind>();
  StageFailPanelHud hud(behind);
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<StageFailPanelTestRunner>();
  engine::Transform* finishRoot = engine::GameObject::CreateUI("FinishUiRoot")->transform();
  hud.PlaceFinishOn(finishRoot);
  auto shown = std::make_shared<bool>(false);
  runner->StartCoroutine(camera_testing::CameraWorld::Done(hud.PlayEnumerator(StageFailPanelHud::kFinishTitle), shown));
  w.Until([&] { return *shown; });
  InGameFinishTitlePresenter* banner = hud.FinishTitle();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->transform()->parent(), finishRoot);
  EXPECT_TRUE(banner->Model);
  EXPECT_FLOAT_EQ(banner->view->canvasGroup->alpha(), 1);
  auto ended = std::make_shared<bool>(false);
  runner->StartCoroutine(camera_testing::CameraWorld::Done(hud.PlayEnumerator(StageFailPanelHud::kFinishTitleEnd), ended));
  w.Ticks(15);
  EXPECT_FALSE(*ended);
  w.Ticks(16);
  EXPECT_TRUE(*ended);
  w.Ticks(1);
  EXPECT_EQ(finishRoot->childCount(), 0);
  EXPECT_EQ(hud.FinishTitle(), nullptr);
  EXPECT_TRUE(behind->names.empty());
  auto again = std::make_shared<bool>(false);
  runner->StartCoroutine(camera_testing::CameraWorld::Done(hud.PlayEnumerator(StageFailPanelHud::kFinishTitleEnd), again));
  w.Ticks(1);
  EXPECT_TRUE(*again);
}

// Placed on the canvas's skill name root, the banner is made there once, hidden; a skill's name
// shows it with that name; other names still go behind. Not placed, the names go behind.
TEST_F(BattlePresentationResultStageFailPanels, TheSkillNameBannerStandsUnderItsRootAndShowsTheName) {
  Play("SkillName.Show(Flare)");
  EXPECT_EQ(behind->names, std::vector<std::string>{"SkillName.Show(Flare)"});
  behind->names.clear();

  engine::Transform* skillRoot = engine::GameObject::CreateUI("SkillNameRoot")->transform();
  hud->PlaceSkillNameOn(skillRoot);
  InGameSkillNamePresenter* banner = hud->SkillName();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->transform()->parent(), skillRoot);
  EXPECT_FALSE(banner->gameObject()->activeSelf());
  hud->PlaceSkillNameOn(skillRoot);
  EXPECT_EQ(hud->SkillName(), banner) << "made once";

  engine::Coroutine shown = Play("SkillName.Show(Flare)");
  world_->Tick();
  EXPECT_TRUE(banner->gameObject()->activeSelf());
  EXPECT_EQ(banner->_view->_nameText->text(), "Flare");
  EXPECT_TRUE(behind->names.empty());
  RunFor(shown, 3);
  EXPECT_FALSE(shown.IsRunning());
  EXPECT_FALSE(banner->gameObject()->activeSelf());
  Play("SkillName.Hide");
  EXPECT_EQ(behind->names, std::vector<std::string>{"SkillName.Hide"});
}

// A skill with a reading shows it above its name: the call carries both, whatever characters
// either holds.
TEST_F(BattlePresentationResultStageFailPanels, TheSkillNameBannerShowsTheSkillsReading) {
  engine::Transform* skillRoot = engine::GameObject::CreateUI("SkillNameRoot")->transform();
  hud->PlaceSkillNameOn(skillRoot);
  InGameSkillNamePresenter* banner = hud->SkillName();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(CommandDirectionNames::ShowSkillNameName("Flare", ""), "SkillName.Show(Flare)");
  struct Case {
    std::string name, ruby;
  };
  for (const Case& c : {Case{"Flare", "ふれあ"}, Case{"A,(B)", "1,2)"}}) {
    engine::Coroutine shown = Play(CommandDirectionNames::ShowSkillNameName(c.name, c.ruby));
    world_->Tick();
    EXPECT_EQ(banner->_view->_nameText->text(), c.name);
    EXPECT_EQ(banner->_view->_rubyText->text(), c.ruby);
    EXPECT_TRUE(behind->names.empty()) << c.name;
    RunFor(shown, 3);
  }
}

}  // namespace
}  // namespace Ludra
