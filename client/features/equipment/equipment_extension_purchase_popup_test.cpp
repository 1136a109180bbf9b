// The slot purchase popup and the count-limit notice, frame-stepped, on the fixture's config
// (units of 10 slots at 100 stones, at most 50 slots bought).
#include "client/features/equipment/equipment_extension_purchase_popup.h"
#include "client/screens/common/popups/material_limit_notify_command.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/features/equipment/equip_utility.h"
#include "client/features/equipment/equipment_count_limit_notify_command.h"
#include "client/features/equipment/equipment_install.h"
#include "client/features/equipment/testing/equipment_test_tables.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using engine::InputSimulator;
using Zel::UI::Popup::PopupState;

// An empty component: coroutines need a MonoBehaviour to run on, and the tests have no screen to
// offer.
class EquipmentExtensionHost : public engine::MonoBehaviour {};

// Runs the command's steps to their end and then raises the flag. Both pointers are taken by
// value, so the coroutine keeps the command alive however long the notice stays up.
engine::Steps RunEquipmentNotice(std::shared_ptr<EquipmentCountLimitOverNotifyPopupCommand> command, std::shared_ptr<bool> done) {
  engine::Steps steps = command->Execute(nullptr);
  co_yield steps;
  *done = true;
}

// Gives the tests a master file, a text table, the popup templates and a live host, so that popups
// go through their real opening and closing. A test sets the balances with Hold first, because the
// popup reads them when it is initialised, and then taps widgets and ticks the world.
class EquipmentExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(equipment_testing::EquipmentTables(), MasterDataDatabase::MasterDbFilePath(),
                             CryptDatabaseSettings::CipherKey());
    // The formats are kept bare so that the displayed texts show their arguments directly, as in
    // 100 for 10.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nEquipExtension_FrameCount,{0}/{1}\nEquipExtension_PopupDescription,{0} for {1}\n");
    Popups::RegisterCommonPopupTemplates();
    RegisterEquipmentExtensionPurchasePopupTemplate();
    host = engine::GameObject::Create("Host")->AddComponent<EquipmentExtensionHost>();
    world.Tick();
  }
  void TearDown() override {
    // Player data and singletons outlive a single test, so they are dropped here and the next one
    // builds its own.
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  void Hold(int32_t purchased, int32_t freeStones, int32_t paidStones) {
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.PurchaseEquipmentLimit = purchased;
    p.StoneInfo.Free = freeStones;
    p.StoneInfo.Paid = paidStones;
  }
  // Opens the popup directly, past the stone check of EquipUtility, and records the units OK hands
  // over instead of sending a request. The wait lets the opening finish, within 200 ticks, before
  // a test touches the buttons.
  EquipmentExtensionPurchasePopup* Open() {
    auto* p = LudraPopupManager::CreateOncePopup<EquipmentExtensionPurchasePopup>(EquipmentExtensionPurchasePopup::PrefabPath);
    p->Initialize();
    p->SetPurchaseAction([this](int32_t units) { sent.push_back(units); });
    p->Open();
    EXPECT_TRUE(world.TickUntil([&] { return p->CurrentState() == PopupState::Active; }, 200, 0.05));
    return p;
  }
  // Finds a popup of the type in the Active state; one that is still opening or stacked below
  // another is passed over, and null means none was found.
  template <class T>
  T* Active() {
    for (auto* p : engine::FindObjectsOfType<T>())
      if (p->CurrentState() == PopupState::Active) return p;
    return nullptr;
  }

  Zel::UI::testing::GameWorld world;
  EquipmentExtensionHost* host = nullptr;
  std::vector<int32_t> sent;
};

// With 45 of 50 slots bought, 45 + 10 is not below the limit, so plus is off although 1000 stones
// would pay for more; minus is off because one unit is the floor.
TEST_F(EquipmentExtensionTest, FiveSlotsRemainingStartsWithOneUnitAndPlusOff) {
  Hold(45, 1000, 0);
  auto* p = Open();
  EXPECT_EQ(p->ExtensionCount(), 10);
  EXPECT_FALSE(p->plusBtn->interactable());
  EXPECT_FALSE(p->minusBtn->interactable());
  EXPECT_EQ(p->extensionCountText->text(), "1");
  EXPECT_EQ(p->remainCountText->text(), "10/5");
  EXPECT_EQ(p->pupupDescriptionText->text(), "100 for 10");
  InputSimulator::Tap(p->okBtn->gameObject());
  world.Ticks(3, 0.05);
  EXPECT_EQ(sent, (std::vector<int32_t>{1}));
}

// 150 free and 50 paid make 200 stones. At one unit the 100 left pay exactly for a second, so plus
// is on; at two units a third would bring the cost to 300.
TEST_F(EquipmentExtensionTest, StonesForTwoUnitsStopPlusAfterOne) {
  Hold(0, 150, 50);
  auto* p = Open();
  EXPECT_TRUE(p->plusBtn->interactable());
  EXPECT_EQ(p->consumedStoneCountText->text(), "100");
  EXPECT_TRUE(engine::testing::Tap(p->plusBtn));
  EXPECT_EQ(p->ExtensionCount(), 20);
  EXPECT_FALSE(p->plusBtn->interactable());
  EXPECT_TRUE(p->minusBtn->interactable());
  EXPECT_EQ(p->consumedStoneCountText->text(), "200");
  EXPECT_EQ(p->haveStoneCountText->text(), "200");
  EXPECT_TRUE(engine::testing::Tap(p->minusBtn));
  EXPECT_FALSE(p->minusBtn->interactable());
  InputSimulator::Tap(p->minusBtn->gameObject());  // never below one unit
  world.Ticks(3, 0.05);
  EXPECT_EQ(p->ExtensionCount(), 10);
}

// Handler test: a simulated hold runs all its frames at once, so the steps between are seen
// only by raising the long-press and release events frame by frame.
TEST_F(EquipmentExtensionTest, HeldPlusHandlerGrowsEveryThreeHundredthsUntilTheLimit) {
  // The stones far exceed any cost here, so the slot limit alone ends the repeat.
  Hold(10, 100000, 0);  // 40 slots remaining: three more units
  auto* p = Open();
  p->OnPlusButtonLongEvent();
  EXPECT_EQ(p->ExtensionCount(), 20);  // the first step runs at once
  EXPECT_TRUE(p->IsLongPress());
  world.Tick(0.03);
  EXPECT_EQ(p->ExtensionCount(), 30);
  world.Tick(0.03);
  EXPECT_EQ(p->ExtensionCount(), 40);  // the remaining slots: clamped, repeating stops
  EXPECT_FALSE(p->IsLongPress());
  world.Ticks(5, 0.03);
  EXPECT_EQ(p->ExtensionCount(), 40);
  // A release ends a held minus at its next step.
  p->OnMinusButtonLongEvent();
  EXPECT_EQ(p->ExtensionCount(), 30);
  // The release clears the flag before the first wait is over, so the loop ends without a second
  // step and the count stays at 30.
  p->OnPlusMinusButtonUp();
  world.Ticks(5, 0.03);
  EXPECT_EQ(p->ExtensionCount(), 30);
}

// Adds the notice command to the fixture. It is kept in a member so that a test can still ask for
// its force-end flag after the coroutine has ended.
class EquipmentCountLimitTest : public EquipmentExtensionTest {
 protected:
  std::shared_ptr<bool> Start(int32_t held, int32_t limit) {
    auto& p = DataManager::MutablePlayerData();
    // Copies of one piece will do, since the command looks at the number held and not at the ids.
    p.EquipmentList.assign(static_cast<size_t>(held), equipment_testing::Piece("x", equipment_testing::kSword3));
    p.PlayerInfo.EquipmentLimit = limit;
    auto done = std::make_shared<bool>(false);
    command = std::make_shared<EquipmentCountLimitOverNotifyPopupCommand>(host);
    host->StartCoroutine(RunEquipmentNotice(command, done));
    return done;
  }
  std::shared_ptr<EquipmentCountLimitOverNotifyPopupCommand> command;
};

// One place is free, so the command ends without a popup and without forcing the end.
TEST_F(EquipmentCountLimitTest, RoomLeftLetsTheActionGoOn) {
  auto done = Start(99, 100);
  world.Ticks(3, 0.05);
  EXPECT_TRUE(*done);
  EXPECT_FALSE(command->IsForceEnd());
  EXPECT_EQ(Active<Popups::LudraSimplePopup>(), nullptr);
}

TEST_F(EquipmentCountLimitTest, AtOrAboveTheLimitTheNoticeStopsTheAction) {
  struct Case {
    int32_t held, purchased;
    bool twoButtons;
  };
  // Exactly full and overfull both stop the action. With 10 of 50 slots bought the notice also
  // offers the purchase; with 50 bought there is nothing left to buy, so it has a single button.
  for (Case c : {Case{100, 10, true}, Case{120, 10, true}, Case{100, 50, false}}) {
    Hold(c.purchased, 1000, 0);
    auto done = Start(c.held, 100);
    ASSERT_TRUE(world.TickUntil([&] { return Active<Popups::LudraSimplePopup>() != nullptr; }, 200, 0.05)) << c.held;
    auto* notice = Active<Popups::LudraSimplePopup>();
    EXPECT_EQ(notice->IsNoButtonShown(), c.twoButtons) << c.held << " " << c.purchased;
    EXPECT_EQ(notice->OkButtonFrameType(), ButtonFrameType::Positive);
    if (c.twoButtons) {
      // Yes opens the slot purchase over the notice, which stays (stacked below it) and comes back.
      EXPECT_TRUE(engine::testing::Tap(notice->_okButton));
      ASSERT_TRUE(world.TickUntil([&] { return Active<EquipmentExtensionPurchasePopup>() != nullptr; }, 200, 0.05));
      EXPECT_FALSE(*done);
      // Closing the purchase without buying must not end the command, which waits for the notice
      // itself to be destroyed.
      Active<EquipmentExtensionPurchasePopup>()->Close();
      ASSERT_TRUE(world.TickUntil([&] { return Active<Popups::LudraSimplePopup>() == notice; }, 200, 0.05));
      EXPECT_FALSE(*done);
    }
    // The way to the equipment top destroys every popup and ends the command, forcing the end.
    if (c.twoButtons)
      EXPECT_TRUE(engine::testing::Tap(notice->_noButton));
    else
      EXPECT_TRUE(engine::testing::Tap(notice->_okButton));
    ASSERT_TRUE(world.TickUntil([&] { return *done; }, 200, 0.05));
    EXPECT_TRUE(command->IsForceEnd());
    // Gives the destroyed notice time to disappear before the next case looks for an active one.
    world.Ticks(10, 0.05);
    EXPECT_EQ(Active<Popups::LudraSimplePopup>(), nullptr);
  }
}

TEST_F(EquipmentCountLimitTest, TheInstallerHandsTheNoticeToOtherAreas) {
  // The hook is shared static state: it is emptied first to prove that the installer fills it, and
  // again at the end so that later tests do not find it set.
  CapacityCheckServices::EquipmentCountLimitCommand() = nullptr;
  InstallEquipment();
  ASSERT_TRUE(CapacityCheckServices::EquipmentCountLimitCommand());
  auto made = CapacityCheckServices::EquipmentCountLimitCommand()(host);
  EXPECT_NE(dynamic_cast<EquipmentCountLimitOverNotifyPopupCommand*>(made.get()), nullptr);
  CapacityCheckServices::EquipmentCountLimitCommand() = nullptr;
}

TEST_F(EquipmentCountLimitTest, TooFewStonesForOneUnitOpensTheStoneConfirmation) {
  // 60 + 39 is 99, one stone short of a unit, so the slot popup must not appear; the tests' own
  // opener would skip this check, hence the call through EquipUtility.
  Hold(10, 60, 39);
  EquipUtility::OpenEquipmentExtensionPurchasePopup(host, nullptr);
  world.Ticks(20, 0.05);
  EXPECT_EQ(Active<EquipmentExtensionPurchasePopup>(), nullptr);
  Hold(10, 60, 40);  // exactly one unit's price
  EquipUtility::OpenEquipmentExtensionPurchasePopup(host, nullptr);
  EXPECT_TRUE(world.TickUntil([&] { return Active<EquipmentExtensionPurchasePopup>() != nullptr; }, 200, 0.05));
}

}  // namespace
}  // namespace Ludra
