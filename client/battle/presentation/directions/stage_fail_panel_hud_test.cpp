// The end panels in front of the battle's HUD: the lost battle's panel holds the battle until the
// player's tap, the world raid's panels close on their own after their show, and without a canvas
// root every name goes to the HUD behind.
#include <gtest/gtest.h>

#include "client/battle/presentation/directions/in_game_stage_fail.h"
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
  void Tap() {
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
  for (const char* name : {"StageFailPanel", "RaidLosePanel", "RaidEscapePanel", "QuestClearTitle"}) Play(name);
  EXPECT_EQ(behind->names, (std::vector<std::string>{"StageFailPanel", "RaidLosePanel", "RaidEscapePanel", "QuestClearTitle"}));
  hud->PlaceOn(root);
  Play("QuestClearTitle");
  EXPECT_EQ(behind->names.size(), 5u);
  EXPECT_EQ(hud->Panel(), nullptr);
}

TEST_F(BattlePresentationResultStageFailPanels, TheLostBattlesPanelHoldsTheBattleUntilTheTapAfterItsShow) {
  hud->PlaceOn(root);
  engine::Coroutine c = Play(StageFailPanelHud::kStageFailPanel);
  ASSERT_NE(hud->Panel(), nullptr);
  EXPECT_EQ(hud->Panel()->transform()->parent(), root);
  EXPECT_EQ(hud->Panel()->gameObject()->name(), "InGameStageFail");
  world_->Tick();
  Tap();  // during the fade-in: nothing
  RunFor(c, 3);
  EXPECT_TRUE(c.IsRunning());
  EXPECT_EQ(hud->Panel()->_view->_background->color().a, 1);
  Tap();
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

}  // namespace
}  // namespace Ludra
