// The mixer's popups: which materials are rare, the confirmation going on at once or after the
// rare question, the reward cells' icons (money only in the result list), and the material
// popup's cost kept between 0 and the material point.
#include "client/features/shop/ui/mixer_popups.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

class MixerPopups : public ::testing::Test {
 protected:
  void SetUp() override {
    // An in-memory store takes the place of the key store, so the tests neither read nor leave
    // behind stored keys.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // Written to the path and with the key the database itself names, so that it can open the
    // file. One shop package row is enough, as no test here looks up a mixer.
    mdbuild::WriteMasterFile({master_testing::TableOf<MasterShopPackage>({{{"shop_package_id", "1"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The format puts the count behind " x", which the money test relies on when it looks for "
    // x100".
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nDailyShopScreenMixerConfirmationItemFormat,{0} x{1}\n"
                            "DailyShopScreenMixerConfirmationRareText,Rare!\n");
    // The rare question is a common simple popup, so those templates are needed beside the mixer's
    // own.
    Popups::RegisterCommonPopupTemplates();
    RegisterMixerPopupTemplates();
    world.Tick();
  }
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // Returns the first popup of the type that is fully Active; one still opening or closing counts
  // as absent.
  template <class T>
  T* Active() {
    for (auto* p : engine::FindObjectsOfType<T>())
      if (p->CurrentState() == PopupState::Active) return p;
    return nullptr;
  }
  template <class T>
  T* OpenActive(std::function<void(T*)> setUp) {
    // `setUp` runs during creation, before Open, so the data is in place when the popup appears,
    // the same order the mixer view uses.
    T* p = LudraPopupManager::CreateOncePopup<T>(T::PrefabPath, setUp);
    EXPECT_NE(p, nullptr);
    p->Open();
    EXPECT_TRUE(world.TickUntil([&] { return p->CurrentState() == PopupState::Active; }, 200, 0.05));
    return p;
  }
  // Takes a Ref because the popup may be destroyed while the world ticks; a Ref that has become
  // null counts as gone, where a raw pointer would dangle.
  bool Gone(const engine::Ref<LudraPopupBase>& p) {
    return world.TickUntil([&] { return !p || p->CurrentState() != PopupState::Active; }, 200, 0.05);
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(MixerPopups, RareMaterialsByTypeAndId) {
  struct Case {
    int32_t type, id;
    bool rare;
  };
  // Chosen around the edges of the rule. A higher id is not simply rarer: for type 13, id 3 is
  // rare and 4 is not, and for type 14 the same holds for 2013 and 2014. Types 4 and 15 with id 3
  // show that the id alone doesn't decide.
  const Case cases[] = {{10, 3, true}, {10, 2, false}, {11, 1004, true}, {11, 1003, false}, {12, 2, true}, {12, 1, false},
                        {13, 3, true}, {13, 4, false}, {14, 2013, true}, {14, 2014, false}, {4, 3, false}, {15, 3, false}};
  for (const Case& c : cases)
    EXPECT_EQ(DailyShopMixerConfirmationPopup::IsRare(RewardInfo(c.type, c.id, 1, 0)), c.rare) << c.type << " " << c.id;
}

TEST_F(MixerPopups, WithoutARareMaterialOkGoesOnAtOnce) {
  int taps = 0;
  engine::Ref<LudraPopupBase> confirm = OpenActive<DailyShopMixerConfirmationPopup>([&](DailyShopMixerConfirmationPopup* p) {
    p->SetData({RewardInfo(10, 2, 3, 0), RewardInfo(11, 1003, 1, 0)});
    p->OkTapEvent = [&] { ++taps; };
  });
  EXPECT_TRUE(engine::testing::Tap(static_cast<DailyShopMixerConfirmationPopup*>(confirm.get())->_okButton));
  // Checked without a tick in between: with nothing rare, the event fires inside the tap itself.
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(Gone(confirm));
  EXPECT_EQ(Active<Popups::LudraSimplePopup>(), nullptr) << "no second question";
}

TEST_F(MixerPopups, ARareMaterialAsksFirstAndOnlyItsOkGoesOn) {
  int taps = 0;
  auto* confirm = OpenActive<DailyShopMixerConfirmationPopup>([&](DailyShopMixerConfirmationPopup* p) {
    // One rare material among two is enough to bring up the question.
    p->SetData({RewardInfo(10, 2, 3, 0), RewardInfo(14, 2013, 1, 0)});
    p->OkTapEvent = [&] { ++taps; };
  });
  // Keeps track of the confirmation for the last check, when the raw pointer may no longer be
  // valid.
  engine::Ref<LudraPopupBase> keep = confirm;
  // Closed without OK: the confirmation stays.
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  Popups::LudraSimplePopup* rare = nullptr;
  ASSERT_TRUE(world.TickUntil([&] { return (rare = Active<Popups::LudraSimplePopup>()) != nullptr; }, 200, 0.05));
  EXPECT_EQ(taps, 0);
  // Closes the question without its OK, so the stored callback must not run and `taps` stays 0.
  rare->Close();
  EXPECT_TRUE(world.TickUntil([&] { return confirm->CurrentState() == PopupState::Active; }, 200, 0.05))
      << "the confirmation is back";
  EXPECT_EQ(taps, 0);
  // Asked again and accepted.
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  // ASSERT and not EXPECT, because the next line dereferences `rare`.
  ASSERT_TRUE(world.TickUntil([&] { return (rare = Active<Popups::LudraSimplePopup>()) != nullptr; }, 200, 0.05));
  EXPECT_TRUE(engine::testing::Tap(rare->_okButton));
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(Gone(keep));
}

TEST_F(MixerPopups, MoneyHasAnIconInTheResultListOnly) {
  auto* result = OpenActive<DailyShopMixerResultPopup>([](DailyShopMixerResultPopup* p) {
    // Money comes first, so cell 0 is the money row and cell 1 the upgrade material.
    p->SetData({RewardInfo(4, 0, 100, 0), RewardInfo(10, 2, 3, 0)});
  });
  auto cells = result->_scrollView->ShownCells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->IconKey(), ResourcePathUtility::GetMoneyIcon());
  EXPECT_EQ(cells[1]->IconKey(), ResourcePathUtility::GetUpgradeMaterialIcon(2));
  // Only the end is compared, which leaves the item's name out of the test.
  EXPECT_TRUE(cells[0]->_name->text().ends_with(" x100"));
  EXPECT_EQ(DailyShopMixerRewardCell::IconAssetKey(4, 0, false), "") << "the confirmation's money cell";
  // Type 38 is in no case of the switch, so even with the money flag set the key is empty.
  EXPECT_EQ(DailyShopMixerRewardCell::IconAssetKey(38, 1, true), "");
  engine::Ref<LudraPopupBase> keep = result;
  EXPECT_TRUE(engine::testing::Tap(result->_okButton));
  EXPECT_TRUE(Gone(keep));
  // The confirmation's list gives money no icon.
  auto* confirm = OpenActive<DailyShopMixerConfirmationPopup>([](DailyShopMixerConfirmationPopup* p) {
    p->SetData({RewardInfo(4, 0, 100, 0), RewardInfo(10, 2, 3, 0)});
  });
  auto listed = confirm->_scrollView->ShownCells();
  ASSERT_EQ(listed.size(), 2u);
  // The same rewards as above; only the cell class differs, and with it the money flag.
  EXPECT_EQ(listed[0]->IconKey(), "");
  EXPECT_EQ(listed[1]->IconKey(), ResourcePathUtility::GetUpgradeMaterialIcon(2));
}

TEST_F(MixerPopups, TheMaterialPopupsCostStaysBetweenZeroAndTheMaterialPoint) {
  // The arguments are material point 10, possession 4 and save point 150.
  auto* m = OpenActive<DailyShopMixerMaterialPopup>([](DailyShopMixerMaterialPopup* p) { p->SetData("icon", 10, 4, 150); });
  EXPECT_EQ(m->_savePoint->text(), "150/500");
  EXPECT_EQ(m->_cost->text(), "0");
  EXPECT_EQ(m->_costSlider->maxValue(), 10.0f);
  // Set on the slider and not through SetCost, so this also checks that the change event is bound.
  m->_costSlider->SetValue(7.6f);
  EXPECT_EQ(m->CurrentCost(), 7) << "floored";
  // Five taps from 7.6 pass 8.6 and 9.6 and would run beyond the maximum, so the cost has to stop
  // at 10.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(engine::testing::Tap(m->_plusCostButton));
  EXPECT_EQ(m->CurrentCost(), 10);
  EXPECT_EQ(m->_cost->text(), "10");
  // Direct calls go past the slider, which shows that SetCost limits the value by itself.
  m->SetCost(25.0f);
  EXPECT_EQ(m->CurrentCost(), 10);
  m->SetCost(-3.0f);
  EXPECT_EQ(m->CurrentCost(), 0);
}

}  // namespace
}  // namespace Ludra
