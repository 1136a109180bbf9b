// The warnings before an investigation's party formation: the equipment box first, then the four
// material kinds; the investigation's own switch for the material warning, kept in the local save.
#include "client/features/investigation/investigation_capacity_check.h"

#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/common/popups/check_box_popup.h"
#include "client/screens/common/testing/check_box_popup_testing.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;
using Zel::UI::testing::GameWorld;

class InvestigationCapacityHost : public engine::MonoBehaviour {};

// Stands in for the equipment area's check: a full box ends the queue after its notice.
class InvestigationFullEquipmentCommand : public PopupCommandBase {
 public:
  // Ends at once without opening a popup, so a test sees only the effect of the forced end.
  engine::Steps Execute(std::function<void()>) override {
    SetIsForceEnd(true);
    co_return;
  }
};

// Drives the check in a ticked world with a test popup. The player data, the local save and the
// equipment service are static, so what one test leaves there is seen by the next.
class InvestigationCapacityChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::UseTestCheckBoxPopup();
    host = engine::GameObject::Create("Host")->AddComponent<InvestigationCapacityHost>();
    world.Tick();
  }
  void TearDown() override { DataManager::SetPlayerData(std::nullopt); }
  // Upgrade materials (kind 10) and skill upgrade materials (kind 13) at these counts.
  static void Hold(int32_t upgrade, int32_t skill) {
    // Builds a whole new player record, so counts from an earlier call don't linger.
    PlayerData data;
    UnitUpgradeMaterialInfo m;
    m.UnitUpgradeMaterialId = 1;
    m.Count = upgrade;
    data.UnitUpgradeMaterialList.push_back(m);
    UnitSkillUpgradeMaterialInfo s;
    s.UnitSkillUpgradeMaterialId = 1;
    s.Count = skill;
    data.UnitSkillUpgradeMaterialList.push_back(s);
    DataManager::SetPlayerData(std::move(data));
  }
  void Check() {
    ended = false;
    goOns = 0;
    InvestigationCapacityCheck::CheckItemLimitStartOverConfirm(host, [this] { ++goOns; });
  }
  // A popup that is still opening or already closing doesn't count, so callers tick until the
  // answer changes.
  CheckBoxPopup* Shown() {
    for (auto* p : engine::FindObjectsOfType<CheckBoxPopup>())
      if (p->CurrentState() == PopupState::Active) return p;
    return nullptr;
  }
  bool Quiet() {
    return world.TickUntil([&] { return Shown() == nullptr; }, 300, 0.05);
  }
  // Gives a reference into the local save, so tests can both set the switch and see what the
  // command wrote.
  static bool& Setting() {
    return LudraLocalSaveManager::LocalData().PopupSettingSaveData.IsInvestigationShowFullMaterialWarningPopup;
  }
  GameWorld world;
  InvestigationCapacityHost* host = nullptr;
  bool ended = false;
  int goOns = 0;
};

TEST_F(InvestigationCapacityChecks, InvestigationMaterialWarningByCountAndSwitch) {
  struct Case {
    const char* name;
    int32_t count;
    bool on;
    bool warns;
  } cases[] = {
      {"9998 is below the limit", 9998, true, false}, {"9999 warns", 9999, true, true}, {"switched off", 9999, false, false}};
  for (const auto& c : cases) {
    Hold(c.count, 0);
    Setting() = c.on;
    // Set to the opposite value, so a command that read this switch by mistake would fail the
    // second and third rows.
    LudraLocalSaveManager::LocalData().PopupSettingSaveData.IsShowFullMaterialWarningPopup = !c.on;  // the quests' own switch
    Check();
    world.Ticks(20, 0.05);
    EXPECT_EQ(Shown() != nullptr, c.warns) << c.name;
    // An open warning holds the queue, so nothing has gone on yet. With no warning the queue runs
    // out and goes on by itself.
    EXPECT_EQ(goOns, c.warns ? 0 : 1) << c.name;
    if (CheckBoxPopup* p = Shown()) p->Close();
    ASSERT_TRUE(Quiet());
  }
}

TEST_F(InvestigationCapacityChecks, InvestigationMaterialTextsByKind) {
  struct Case {
    int32_t type;
    const char* key;
  } cases[] = {{10, "InvestigationLimitOverUnitUpgradeMaterialText"},
               {11, "InvestigationLimitOverUnitLimitBreakMaterialText"},
               {13, "InvestigationLimitOverUnitSkillUpgradeMaterialText"},
               {14, "InvestigationLimitOverUnitSkillLimitBreakMaterialText"},
               {12, ""}};
  // Kind 12 has no text, so its key must stay empty and not turn into the prefix alone.
  for (const auto& c : cases)
    EXPECT_EQ(InvestigationMaterialCountLimitOverNotifyPopupCommand(c.type, "", "", nullptr, nullptr).BodyTextKey(), c.key);
}

TEST_F(InvestigationCapacityChecks, InvestigationYesGoesOnOnceAndNoShowsNoMore) {
  // Both kinds are over the limit, so a queue that went on after the first answer would show a
  // second popup.
  Hold(9999, 12000);
  Setting() = true;
  Check();
  ASSERT_TRUE(world.TickUntil([&] { return Shown() != nullptr; }, 200, 0.05));
  // The queue's modal layer covers the screen in tests: the popup is answered through its parts.
  Shown()->SetToggleValue(true);
  EXPECT_TRUE(engine::testing::Tap(Shown()->_yesButton));
  ASSERT_TRUE(Quiet());
  world.Ticks(20, 0.05);
  EXPECT_EQ(goOns, 1) << "the yes action, and the queue ended without the second warning";
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FALSE(Setting()) << "ticked and answered: saved";
  // As after a restart: the saved record says no more warnings.
  LudraLocalSaveManager::LoadLocalData();
  EXPECT_FALSE(Setting());
  // Check sets the counter back to zero, so the 1 expected below comes from the queue's own end
  // and not from the earlier yes.
  Check();
  world.Ticks(20, 0.05);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(goOns, 1);
}

TEST_F(InvestigationCapacityChecks, InvestigationCloseNeitherGoesOnNorSavesAndAFullBoxStopsFirst) {
  Hold(9999, 0);
  Setting() = true;
  Check();
  ASSERT_TRUE(world.TickUntil([&] { return Shown() != nullptr; }, 200, 0.05));
  // The box is ticked on purpose: a tick without an answer must not reach the save.
  Shown()->SetToggleValue(true);
  Shown()->Close();
  ASSERT_TRUE(Quiet());
  world.Ticks(20, 0.05);
  EXPECT_EQ(goOns, 0);
  EXPECT_TRUE(Setting()) << "a close saves nothing";

  // The switch is still on and the count still 9999, so only the full box can keep the material
  // warning away.
  CapacityCheckServices::EquipmentCountLimitCommand() = [](engine::MonoBehaviour*) -> std::shared_ptr<PopupCommandBase> {
    return std::make_shared<InvestigationFullEquipmentCommand>();
  };
  Check();
  world.Ticks(20, 0.05);
  EXPECT_EQ(goOns, 0);
  EXPECT_EQ(Shown(), nullptr) << "no material warning after a full box";
  // The fixture doesn't reset this service, so it's cleared here for later tests.
  CapacityCheckServices::EquipmentCountLimitCommand() = nullptr;
}

}  // namespace
}  // namespace Ludra
