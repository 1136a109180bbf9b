// The battle menu: speed and auto taps through the battle's menu model, the engine's time scale,
// the settings stored in solo only, the disabled buttons, and the popups the menu keeps.
#include <gtest/gtest.h>

#include "client/battle/hud/command/battle_hud_command_templates.h"
#include "client/battle/hud/command/battle_menu.h"
#include "client/battle/presentation/panels/battle_menu_popup.h"
#include "client/battle/presentation/panels/enemy_status_popups.h"
#include "client/battle/presentation/testing/panels_test_fixture.h"
#include "client/battle/sequence/battle_menu_model.h"
#include "client/data/user/local_save_data.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/ui_helpers.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_test_util.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using engine::InputSimulator;

// A menu over a model the test holds too, so a tap can be checked on both sides. The two listeners
// only count their calls.
class BattleHudMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBattleHudCommandTemplates();
    canvas = engine::testing::MakeCanvas("Canvas");
    menu = engine::InstantiateTemplate(BattleHudCommandTemplates::BattleMenu, canvas->transform())
               ->GetComponent<BattleMenuPresenter>();
    model = std::make_shared<BattleMenuModel>();
    menu->Initialize(model);
    menu->OnSettingButtonClickedListener = [this] { ++settings; };
    menu->OnEnemyStatusInfoButtonClickedListener = [this] { ++enemies; };
    // Initialize leaves the menu transparent and closed to touches, so without this fade no tap
    // would land. A duration of 0 finishes without waiting.
    menu->StartCoroutine(menu->FadeInEnumerator(0));
    world.Tick(1.0 / 60);
  }
  // The time scale is global to the engine, and a speed tap leaves it at 2 for whatever test runs
  // next.
  void TearDown() override { engine::Time::SetTimeScale(1); }
  // The results of the taps are ignored, because the caller expects disabled buttons.
  void TapAll() {
    for (auto* b :
         {menu->view->AutoButton, menu->view->GameSpeedButton, menu->view->SettingButton, menu->view->EnemyStatusInfoButton})
      InputSimulator::Tap(b->gameObject());
  }

  // Declared first, so it is built before the other members and destroyed after them.
  engine::TestWorld world;
  engine::Canvas* canvas = nullptr;
  BattleMenuPresenter* menu = nullptr;
  std::shared_ptr<BattleMenuModel> model;
  int settings = 0, enemies = 0;
};

TEST_F(BattleHudMenu, SpeedTapsChangeTheTimeScaleAtOnceAndAreStoredInSoloOnly) {
  auto& stored = LudraLocalSaveManager::LocalData().SettingData;
  // The local save is shared state, so the test sets a known starting value before it compares.
  stored.SetGameSpeed(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(menu->view->gameSpeedButtonSwitcher->IsMain());
  ASSERT_TRUE(InputSimulator::Tap(menu->view->GameSpeedButton->gameObject()));
  EXPECT_EQ(model->GameSpeed().Value(), 2);
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_FALSE(menu->view->gameSpeedButtonSwitcher->IsMain());
  EXPECT_EQ(stored.GameSpeed, 2);
  InputSimulator::Tap(menu->view->GameSpeedButton->gameObject());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(stored.GameSpeed, 1);

  // In co-op the room's speed is not stored.
  model->IsMulti = true;
  // The speed goes from 1 to 2 again, but now only the time scale follows and the stored value
  // stays at 1.
  InputSimulator::Tap(menu->view->GameSpeedButton->gameObject());
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_EQ(stored.GameSpeed, 1);

  // Auto flips the model and its switcher.
  InputSimulator::Tap(menu->view->AutoButton->gameObject());
  // One tap takes auto from false to true; the switcher leaves its main look, which stands for
  // auto off.
  EXPECT_TRUE(model->IsAutoMode().Value());
  EXPECT_FALSE(menu->view->autoButtonSwitcher->IsMain());
}

TEST_F(BattleHudMenu, DisabledButtonsShowTheirSubLookAndDoNotReact) {
  // The battle's flag drives the settings and enemy-status buttons.
  bool active = false;
  menu->MenuButtonsActive = [&active] { return active; };
  // The flag is read in Update, so a change shows only after a tick.
  world.Tick(1.0 / 60);
  EXPECT_FALSE(menu->view->settingButtinSwitcher->IsMain());
  InputSimulator::Tap(menu->view->SettingButton->gameObject());
  InputSimulator::Tap(menu->view->EnemyStatusInfoButton->gameObject());
  // Both counters only grow, so a sum of 0 means neither listener ran.
  EXPECT_EQ(settings + enemies, 0);
  active = true;
  world.Tick(1.0 / 60);
  EXPECT_TRUE(menu->view->settingButtinSwitcher->IsMain());
  InputSimulator::Tap(menu->view->SettingButton->gameObject());
  InputSimulator::Tap(menu->view->EnemyStatusInfoButton->gameObject());
  EXPECT_EQ(settings, 1);
  EXPECT_EQ(enemies, 1);

  // The counters stay at the 1 they reached above, and speed and auto keep their starting values,
  // so none of the four taps got through.
  menu->AllDisable();
  TapAll();
  EXPECT_EQ(settings, 1);
  EXPECT_EQ(enemies, 1);
  EXPECT_EQ(model->GameSpeed().Value(), 1);
  EXPECT_FALSE(model->IsAutoMode().Value());
}

// The popup templates and the popup manager of the panels' fixture, under a real menu whose
// buttons follow `active` as they follow the battle's flag.
class BattleHudMenuPopups : public panels_testing::BattlePresentationPanels {
 protected:
  // The base fixture comes first, since it sets up the world and the popup templates. No fade-in
  // is needed here: the tests open the popups by calling the menu, not by tapping its buttons.
  void SetUp() override {
    BattlePresentationPanels::SetUp();
    RegisterBattleHudCommandTemplates();
    canvas = engine::testing::MakeCanvas("Canvas");
    menu = engine::InstantiateTemplate(BattleHudCommandTemplates::BattleMenu, canvas->transform())
               ->GetComponent<BattleMenuPresenter>();
    menu->Initialize(std::make_shared<BattleMenuModel>());
    menu->MenuButtonsActive = [this] { return active; };
    // The first tick lets the menu record the flag as on, so a later switch to off counts as a
    // change.
    world_->Tick(1.0 / 60);
  }
  // Lets the world run until the popup reaches its Active state; a popup just shown may not be
  // there yet.
  bool Active(LudraPopupBase* popup) {
    return Settle([popup] { return popup->CurrentState() == Zel::UI::Popup::PopupState::Active; });
  }

  engine::Canvas* canvas = nullptr;
  BattleMenuPresenter* menu = nullptr;
  bool active = true;
};

TEST_F(BattleHudMenuPopups, EachPopupIsKeptWhileItLivesAndOneStillOpenClosesWhenTheButtonsGoOff) {
  // An empty enemy list still opens the popup, which is enough to follow its life.
  menu->OpenEnemyStatusInfoMenuPopup({});
  ASSERT_TRUE(menu->EnemyStatusInfoMenuPopupCache);
  ASSERT_TRUE(Active(menu->EnemyStatusInfoMenuPopupCache.get()));
  EXPECT_TRUE(menu->IsShowingPopup);
  active = false;  // the turn's commands are decided
  // Update sees the flag drop and closes the popup; the cached Ref then reads as null once the
  // popup is destroyed.
  ASSERT_TRUE(Settle([this] { return !menu->EnemyStatusInfoMenuPopupCache; }));
  EXPECT_FALSE(menu->IsShowingPopup);

  active = true;
  // The menu has to see the flag on again before the next popup, or the later drop to off would
  // not be a change for it.
  world_->Tick(1.0 / 60);
  int withdraws = 0;
  menu->OpenBattleMenuPopup(false, [&withdraws] { ++withdraws; });
  ASSERT_TRUE(menu->BattleMenuPopupCache);
  ASSERT_TRUE(Active(menu->BattleMenuPopupCache.get()));
  EXPECT_TRUE(menu->IsShowingPopup);
  EXPECT_TRUE(engine::testing::Tap(menu->BattleMenuPopupCache->WithdrawButton));
  EXPECT_EQ(withdraws, 1);
  // Tapping withdraw ran the callback but left the popup in place, so the test closes it by hand.
  menu->BattleMenuPopupCache->Close();
  ASSERT_TRUE(Settle([this] { return !menu->BattleMenuPopupCache; }));
  EXPECT_FALSE(menu->IsShowingPopup);
  // Buttons going off with nothing open close nothing.
  active = false;
  // Update does see this change, but both cached Refs are null, so it skips both closes.
  world_->Tick(1.0 / 60);
  EXPECT_FALSE(menu->IsShowingPopup);
}

}  // namespace
}  // namespace Ludra
