// The list of every investigation and the time-saving popup: cells in list order, the grey-out
// rule, the hours shown, the choice handed over, and a reopening that rebuilds the cells.
#include "client/features/investigation/investigation_popups.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/item_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/investigation/investigation_install.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// Each test starts from one master row for the time-saving item, a small table of text formats and
// a player who owns 12 stones and three of that item. Time moves on only through the Tick and
// Ticks calls made here, so a test must tick after an action before it checks a result that takes
// time.
class InvestigationPopups : public ::testing::Test {
 protected:
  void SetUp() override {
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile({master_testing::TableOf<MasterInvestigationTimesavingItem>(
                                 {{{"investigation_timesaving_item_id", "1"}, {"name", "Hourglass"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // Stone and item cells have their own formats ("h" against "hours", "stones" against "x"), so
    // a cell built with the other list's format fails the text checks.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nInvestigationTimeFormat,{0}:{1}:{2}\nInvestigationRewardGold,{0} G\n"
                            "InvestigationSaveTimeStoneHours,{0} h\nInvestigationSaveTimeItemHours,{0} hours\n"
                            "InvestigationSaveTimeStoneCost,{0} stones\nInvestigationSaveTimeItemCost,x{0}\n");
    InstallInvestigation();
    PlayerData p;
    // Free and paid amounts differ, so the 12 expected on the popup can only be their sum.
    p.StoneInfo.Free = 7;
    p.StoneInfo.Paid = 5;
    InvestigationTimesavingItem item;
    item.InvestigationTimesavingItemId = 1;
    item.Count = 3;
    p.InvestigationTimesavingItemList.push_back(item);
    DataManager::SetPlayerData(p);
    world.Tick();
  }
  // The player data is set through a static call and outlasts the fixture, so it is cleared here
  // for the next test.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    MasterDataEnvironment::Reset();
  }
  // Creates the popup under its path, lets `init` fill it, opens it and gives it time to open. The
  // result can be null, so callers assert on it before use.
  template <class T>
  T* Open(const char* path, std::function<void(T*)> init) {
    auto* p = LudraPopupManager::CreateOncePopup<T>(path, [init](T* q) { init(q); });
    if (p) p->Open();
    // 40 steps of 0.05 add up to two seconds of game time.
    world.Ticks(40, 0.05);
    return p;
  }
  // Builds both offer lists with a price derived from the time: one stone for 360 s and one item
  // for 3600 s, in whole numbers. A saving of 3600 s thus costs 10 stones or 1 item, and 1800 s
  // costs 5 stones.
  static InvestigationTimesavingInfo Savings(std::vector<int32_t> stoneSeconds, std::vector<int32_t> itemSeconds) {
    InvestigationTimesavingInfo info;
    std::vector<InvestigationTimesaving> stones, items;
    for (int32_t s : stoneSeconds) stones.push_back(Saving(s, s / 360));
    for (int32_t s : itemSeconds) items.push_back(Saving(s, s / 3600));
    info.StoneList = stones;
    info.ItemList = items;
    return info;
  }
  static InvestigationTimesaving Saving(int32_t seconds, int32_t spend) {
    InvestigationTimesaving t;
    t.Seconds = seconds;
    t.SpendValue = spend;
    return t;
  }
  // Reads the grey-out marks in cell order, true for a cell that is greyed out, so a whole list
  // can be compared at once.
  static std::vector<bool> GrayOuts(const std::vector<InvestigationSaveTimePopupCell*>& cells) {
    std::vector<bool> out;
    for (auto* c : cells) out.push_back(c->_grayOut->activeSelf());
    return out;
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(InvestigationPopups, InvestigationListShowsEveryOfferAndConfirmCloses) {
  InvestigationLabelInfo a;
  a.Gold = 500;
  a.CompleteSeconds = 3600;
  a.Text = std::string("Forest");
  // The copy differs from the first offer only in its time, so the two time texts show that the
  // cells keep the list's order.
  InvestigationLabelInfo b = a;
  b.CompleteSeconds = 14400;
  // The second round passes an empty list: the popup must still open, hold no cells and close by
  // its button.
  for (const auto& list : {std::vector<InvestigationLabelInfo>{a, b}, std::vector<InvestigationLabelInfo>{}}) {
    auto* p = Open<InvestigationListPopup>(InvestigationListPopup::PrefabPath,
                                           [list](InvestigationListPopup* q) { q->SetupData(list); });
    ASSERT_NE(p, nullptr);
    // Closing may destroy the popup, so after the tap only this reference is read and no longer
    // `p`; the last check accepts a destroyed popup as well as an inactive one.
    engine::Ref<InvestigationListPopup> ref = p;
    ASSERT_EQ(p->Cells().size(), list.size());
    if (!list.empty()) {
      EXPECT_EQ(p->Cells()[0]->gameObject()->name(), "Investigation1");
      // 3600 s split into hours, minutes and seconds gives 1, 0 and 0, written without leading
      // zeros.
      EXPECT_EQ(p->Cells()[0]->_timeText->text(), "1:0:0");
      EXPECT_EQ(p->Cells()[1]->_timeText->text(), "4:0:0");
      EXPECT_EQ(p->Cells()[0]->_goldValue->text(), "500 G");
      EXPECT_EQ(p->Cells()[0]->_descriptionText->text(), "Forest");
    }
    EXPECT_TRUE(engine::testing::Tap(p->_confirmButton));
    world.Ticks(40, 0.05);
    EXPECT_TRUE(!ref.get() || !ref->IsPopupActive()) << list.size();
  }
}

// The cases expect a cell to be greyed out when the cell before it already saves more than the
// time left. With 5000 s left, 7200 stays usable because the 3600 before it falls short, while
// 14400 is greyed out because 7200 is enough. The first cell has none before it and stays usable
// even with nothing left.
TEST_F(InvestigationPopups, InvestigationTimeSavingGreyOutByTheRemainingTime) {
  struct Case {
    const char* name;
    std::vector<int32_t> stones;
    int32_t remain;
    std::vector<bool> grayOuts;
  } cases[] = {
      {"the first that covers the rest is the last usable", {3600, 7200, 14400}, 5000, {false, false, true}},
      {"exactly the previous saving is still usable", {3600, 7200, 14400}, 7200, {false, false, false}},
      {"nothing left: only the first", {3600, 7200, 14400}, 0, {false, true, true}},
      {"one entry is never greyed out", {3600}, 0, {false}},
  };
  for (const auto& c : cases) {
    auto* p = Open<InvestigationSaveTimePopup>(InvestigationSaveTimePopup::PrefabPath, [&](InvestigationSaveTimePopup* q) {
      q->SetupData(Savings(c.stones, {}), nullptr, c.remain);
    });
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GrayOuts(p->StoneCells()), c.grayOuts) << c.name;
    // The popup is closed and given two seconds to go before the next case opens one under the
    // same path.
    p->Close();
    world.Ticks(40, 0.05);
  }
}

TEST_F(InvestigationPopups, InvestigationTimeSavingHandsTheChoiceOverAndRebuildsOnReopening) {
  // The popup calls back on later taps, long after its setup has returned, so this list lives in
  // the test's body and is captured by reference.
  std::vector<std::pair<int32_t, int32_t>> chosen;  // seconds, send type
  auto* p = Open<InvestigationSaveTimePopup>(InvestigationSaveTimePopup::PrefabPath, [&](InvestigationSaveTimePopup* q) {
    q->SetApiEvent([&](const InvestigationTimesaving& t, InvestigationDetailView*, int32_t sendType) {
      chosen.push_back({t.Seconds, sendType});
    });
    // With 1000 s left the first saving of either list is already enough, so the second cell of
    // both is greyed out.
    q->SetupData(Savings({3600, 86400}, {3600, 7200}), nullptr, 1000);
  });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_stoneValue->text(), "12");
  EXPECT_EQ(p->_itemLabel->text(), "Hourglass");
  EXPECT_EQ(p->_itemValue->text(), "3");
  const auto stones = p->StoneCells();
  const auto items = p->ItemCells();
  ASSERT_EQ(stones.size(), 2u);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(stones[1]->_savingText->text(), "24 h") << "a day's saving in whole hours";
  // 86400 s at one stone for 360 s makes 240.
  EXPECT_EQ(stones[1]->_valueText->text(), "240 stones");
  EXPECT_EQ(items[0]->_savingText->text(), "1 hours");
  EXPECT_EQ(items[0]->_valueText->text(), "x1");
  EXPECT_TRUE(engine::testing::Tap(stones[0]->_button));
  EXPECT_TRUE(engine::testing::Tap(items[0]->_button));
  EXPECT_TRUE(engine::testing::Tap(items[1]->_button));  // greyed out: 1,000 s left, less than the first saving
  // Three taps leave two entries: the stone cell sends type 2, the item cell type 1, and the
  // greyed-out cell adds nothing although its tap was delivered.
  EXPECT_EQ(chosen, (std::vector<std::pair<int32_t, int32_t>>{{3600, 2}, {3600, 1}}));

  // A second setup on the open popup must replace the cells, not add to them. The pointers in
  // `stones` and `items` belong to the first build and must not be read from here on.
  p->SetupData(Savings({1800}, {}), nullptr, 0);
  world.Ticks(2, 0.05);
  EXPECT_EQ(p->StoneCells().size(), 1u) << "the earlier cells are gone";
  EXPECT_TRUE(p->ItemCells().empty());
  // The template is hidden but kept, as each rebuild needs it to make new cells.
  EXPECT_FALSE(p->_stoneCellTemplate->gameObject()->activeSelf());
  EXPECT_NE(p->_stoneCellTemplate.get(), nullptr) << "the template stays";
}

TEST_F(InvestigationPopups, InvestigationRewardDetailNamesEveryItemAndConfirmCloses) {
  ItemInfo hourglass;
  // Type and id together must lead to the master row written in SetUp, whose name the cell then
  // shows.
  hourglass.ItemType = 38;
  hourglass.ItemId = 1;
  hourglass.Count = 5;
  // The same reward twice must give two cells, not one merged cell; the empty list must still give
  // a popup that closes.
  for (const auto& items : {std::vector<ItemInfo>{hourglass, hourglass}, std::vector<ItemInfo>{}}) {
    auto* p = Open<InvestigationRewardDetailPopup>(InvestigationRewardDetailPopup::PrefabPath,
                                                   [items](InvestigationRewardDetailPopup* q) { q->SetupData(items); });
    ASSERT_NE(p, nullptr);
    engine::Ref<InvestigationRewardDetailPopup> ref = p;
    ASSERT_EQ(p->Cells().size(), items.size());
    if (!items.empty()) {
      EXPECT_EQ(p->Cells()[1]->gameObject()->name(), "Item2");
      EXPECT_EQ(p->Cells()[0]->_nameText->text(), "Hourglass") << "the name, never the count";
    }
    EXPECT_TRUE(engine::testing::Tap(p->_confirmButton));
    world.Ticks(40, 0.05);
    EXPECT_TRUE(!ref.get() || !ref->IsPopupActive()) << items.size();
  }
}

}  // namespace
}  // namespace Ludra
