/*
 * Runs the material limit command as a coroutine on a host object and taps the real buttons of a
 * test check box popup. The fixture supplies held counts, records which listener ran and reads the
 * saved switch, so each test can check the popup, the callbacks and the setting together. A shared
 * flag tells when the command has ended, which lets the tests compare that moment with the popup's
 * destruction.
 */
#include "client/screens/common/popups/material_limit_notify_command.h"

#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/common/popups/check_box_popup.h"
#include "client/screens/common/testing/check_box_popup_testing.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

using engine::InputSimulator;
using Zel::UI::Popup::PopupState;
using Zel::UI::testing::GameWorld;

class Host : public engine::MonoBehaviour {};

// Wraps Execute so that its end can be observed: the flag is set only after the yielded steps have
// finished. Both shared pointers are taken by value, so the coroutine itself keeps the command and
// the flag alive.
engine::Steps RunCommand(std::shared_ptr<MaterialCountLimitOverNotifyPopupCommand> command, std::shared_ptr<bool> done) {
  engine::Steps steps = command->Execute(nullptr);
  co_yield steps;
  *done = true;
}

class MaterialLimitNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::UseTestCheckBoxPopup();
    host = engine::GameObject::Create("Host")->AddComponent<Host>();
    world.Tick();
  }
  // Replaces the whole player data with upgrade materials numbered from 1, one for each count
  // given.
  void HoldUpgradeMaterials(std::vector<int32_t> counts) {
    PlayerData data;
    int32_t id = 1;
    for (int32_t c : counts) {
      UnitUpgradeMaterialInfo m;
      m.UnitUpgradeMaterialId = id++;
      m.Count = c;
      data.UnitUpgradeMaterialList.push_back(m);
    }
    DataManager::SetPlayerData(std::move(data));
  }
  std::shared_ptr<bool> Start(int32_t type) {
    auto done = std::make_shared<bool>(false);
    command = std::make_shared<MaterialCountLimitOverNotifyPopupCommand>(
        type, "Go", "Back", [this] { calls.push_back("yes"); }, [this] { calls.push_back("no"); });
    host->StartCoroutine(RunCommand(command, done));
    return done;
  }
  // Finds a popup only in the Active state; one in any other state is passed over, so a null
  // result does not prove that none exists.
  CheckBoxPopup* Shown() {
    for (auto* p : engine::FindObjectsOfType<CheckBoxPopup>())
      if (p->CurrentState() == PopupState::Active) return p;
    return nullptr;
  }
  // Ticks until the command has ended; false when it ended while its popup still existed.
  bool EndsOnlyOnceDestroyed(const std::shared_ptr<bool>& done, engine::Ref<CheckBoxPopup> popup) {
    // The predicate looks at the flag and the popup together on each check, so a command that ends
    // while its popup still exists is caught even if the popup goes soon after.
    bool endedWhileShown = false;
    bool ended = world.TickUntil(
        [&] {
          if (*done && popup) endedWhileShown = true;
          return *done;
        },
        200, 0.05);
    return ended && !endedWhileShown;
  }
  // Returns a reference into the local save data, so a test can both set the switch and read what
  // the command wrote.
  bool& Setting() { return LudraLocalSaveManager::LocalData().PopupSettingSaveData.IsShowFullMaterialWarningPopup; }

  GameWorld world;
  Host* host = nullptr;
  std::shared_ptr<MaterialCountLimitOverNotifyPopupCommand> command;
  std::vector<std::string> calls;
};

TEST_F(MaterialLimitNoticeTest, NoNoticeBelowTheLimitOrWhenTurnedOffOrForOtherTypes) {
  struct Case {
    const char* name;
    int32_t type;
    int32_t count;
    bool settingOn;
  };
  // Each case stops at a different check: 9998 is not above 9998, 9999 would warn but the switch
  // is off, and type 12 is no material kind. Only the last reaches the log line expected after the
  // loop.
  for (Case c : {Case{"9998 is below the limit", 10, 9998, true}, Case{"the setting is off", 10, 9999, false},
                 Case{"crystals are not materials here", 12, 9999, true}}) {
    HoldUpgradeMaterials({5, c.count});
    Setting() = c.settingOn;
    auto done = Start(c.type);
    world.Ticks(5, 0.05);
    EXPECT_TRUE(*done) << c.name;
    EXPECT_EQ(Shown(), nullptr) << c.name;
  }
  EXPECT_TRUE(world.LogContains("ItemTypeが素材じゃないです。"));
}

TEST_F(MaterialLimitNoticeTest, ATickedYesTurnsTheNoticeOffSavesAndRunsTheYesAction) {
  HoldUpgradeMaterials({9999});
  Setting() = true;
  auto done = Start(10);
  ASSERT_TRUE(world.TickUntil([&] { return Shown() != nullptr; }, 200, 0.05));
  EXPECT_FALSE(*done);
  CheckBoxPopup* p = Shown();
  // Taken before the taps as a baseline, so the final check proves that the ticked yes saved
  // exactly once.
  int saves = LudraLocalSaveManager::SaveCount();
  InputSimulator::Tap(p->_notShowToggle->gameObject());
  world.Tick();
  InputSimulator::Tap(p->_yesButton->gameObject());
  EXPECT_TRUE(EndsOnlyOnceDestroyed(done, p)) << "the command waits until the popup is destroyed";
  EXPECT_EQ(calls, (std::vector<std::string>{"yes"}));
  EXPECT_FALSE(Setting());
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), saves + 1);
}

TEST_F(MaterialLimitNoticeTest, AnUntickedNoKeepsTheNoticeAndAnyOtherCloseEndsTheCommand) {
  HoldUpgradeMaterials({10000});
  Setting() = true;
  auto done = Start(10);
  ASSERT_TRUE(world.TickUntil([&] { return Shown() != nullptr; }, 200, 0.05));
  CheckBoxPopup* shown = Shown();
  InputSimulator::Tap(shown->_noButton->gameObject());
  EXPECT_TRUE(EndsOnlyOnceDestroyed(done, shown));
  EXPECT_EQ(calls, (std::vector<std::string>{"no"}));
  EXPECT_TRUE(Setting());

  // The first popup must be gone entirely before the second run, or Shown() could pick up the old
  // one.
  world.TickUntil([&] { return Shown() == nullptr && engine::FindObjectsOfType<CheckBoxPopup>().empty(); }, 200, 0.05);
  calls.clear();
  done = Start(10);
  ASSERT_TRUE(world.TickUntil([&] { return Shown() != nullptr; }, 200, 0.05));
  // Closing directly runs neither listener, yet the command must still end because it waits for
  // destruction, not for an answer.
  Shown()->Close();  // neither button
  ASSERT_TRUE(world.TickUntil([&] { return *done; }, 200, 0.05)) << "the command never waits on a popup that is gone";
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace Ludra
