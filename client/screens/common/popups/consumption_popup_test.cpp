/*
 * Checks the consumption popup's arithmetic, its texts and its two layouts against stone counts
 * set by each test. Open creates the popup, fills it in, lets the test add its own settings and
 * waits until it is Active; the button states are read only after that. Texts are compared through
 * Shown(), which holds them whether or not the widgets display them yet.
 */
#include "client/screens/common/popups/consumption_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/screens/common/testing/item_test_player.h"
#include "client/screens/common/popups/shared_popup_templates.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra::Popups {
namespace {

using engine::InputSimulator;
using Zel::UI::Popup::PopupState;
using Zel::UI::testing::GameWorld;

class ConsumptionPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Holds the texts that the assertions quote, so the expected strings are fixed by this table.
    // `{0}` takes the item name.
    Localization::LoadTable(
        "English",
        "Key,English\nItemFreeStone_Name,Stone\nItemMoney_Name,Gold\nConsumPopupStoneAttention,Paid first\n"
        "PopupNotEnoughItemValueDescription,Not enough {0}\nSimplePopupTextBtn_Yes,Yes\nSimplePopupTextBtn_No,No\n");
    RegisterSharedPopupTemplates();

    world.Tick();
  }
  // `more` runs after the default texts and the item are set and before Open, so a test can
  // override them or attach actions in time. The item id is always 1; only the type and the cost
  // vary.
  engine::Ref<LudraConsumptionPopup> Open(int32_t type, int32_t count, std::function<void(LudraConsumptionPopup*)> more = {}) {
    engine::Ref<LudraConsumptionPopup> p =
        LudraPopupManager::CreateOncePopup<LudraConsumptionPopup>(LudraConsumptionPopup::PrefabPath);
    p->SetTitleText("Use");
    // The line break matters to the first test: the log is expected to show it as a space.
    p->SetText("Use the item?\nReally?");
    p->SetConsumptionItem(type, 1, count);
    if (more) more(p.get());
    p->Open();
    EXPECT_TRUE(world.TickUntil([&] { return p && p->CurrentState() == PopupState::Active; }, 200, 0.05));
    return p;
  }
  GameWorld world;
};

TEST_F(ConsumptionPopupTest, StonesCountFreeAndPaidTogetherUnderTheFreeStonesName) {
  item_testing::SetStones(10, 25);
  int ok = 0;
  // 10 and 25 stones make 35, and a cost of 30 leaves 5. No labels are passed with the actions, so
  // the default Yes and No texts have to appear.
  auto p = Open(7, 30, [&](LudraConsumptionPopup* q) { q->SetYesNoButton([&] { ++ok; }, nullptr); });
  EXPECT_EQ(p->Shown().OkLabel, "Yes") << "the simple popups' default labels";
  EXPECT_EQ(p->Shown().NoLabel, "No");
  EXPECT_EQ(p->Shown().BeforeLabel, "Stone");
  EXPECT_EQ(p->Shown().BeforeValue, "35");
  EXPECT_EQ(p->Shown().AfterValue, "5");
  EXPECT_EQ(p->Shown().Attention, "Paid first");
  EXPECT_TRUE(p->_attentionText->gameObject()->activeSelf());
  EXPECT_FALSE(p->IsNotEnough());
  EXPECT_TRUE(p->_okButton->gameObject()->activeSelf());
  EXPECT_TRUE(p->_noButton->gameObject()->activeSelf());
  EXPECT_FALSE(p->_notEnoughCloseButton->gameObject()->activeSelf());
  EXPECT_TRUE(world.LogContains("Simple Popup Title:Use Body:Use the item? Really?"));
  InputSimulator::Tap(p->_okButton->gameObject());
  ASSERT_TRUE(world.TickUntil([&] { return !p; }, 200, 0.05));
  EXPECT_EQ(ok, 1);
}

TEST_F(ConsumptionPopupTest, ExactStockIsEnoughAndOneShortOffersOnlyTheCloseButton) {
  item_testing::SetStones(5, 0);
  // The boundary: a cost equal to the stock leaves 0 and is still enough.
  auto enough = Open(6, 5);
  EXPECT_EQ(enough->Shown().AfterValue, "0");
  EXPECT_FALSE(enough->IsNotEnough());
  enough->Close();
  ASSERT_TRUE(world.TickUntil([&] { return !enough; }, 200, 0.05));

  item_testing::SetStones(4, 0);
  // The first popup was not marked sensitive, so its body may be in the log; without clearing, the
  // check for a missing body could fail because of it.
  world.ClearLogs();
  int consumed = 0;
  auto shortOne = Open(6, 5, [&](LudraConsumptionPopup* q) {
    // Both actions raise the same counter, so a single check of zero covers the two buttons.
    q->SetYesNoButton([&] { ++consumed; }, [&] { ++consumed; });
    q->SetIsSensitive(true);
  });
  EXPECT_TRUE(world.LogContains("Simple Popup Title:Use Body:"));
  EXPECT_FALSE(world.LogContains("Use the item?")) << "a sensitive popup leaves its body out of the log";
  EXPECT_TRUE(shortOne->IsNotEnough());
  EXPECT_EQ(shortOne->Shown().AfterValue, "0");
  EXPECT_EQ(shortOne->_afterValue->color(), engine::Color(1, 0, 0, 1));
  EXPECT_FALSE(shortOne->_okButton->gameObject()->activeSelf());
  EXPECT_FALSE(shortOne->_noButton->gameObject()->activeSelf());
  EXPECT_FALSE(shortOne->_arrowObj->activeSelf());
  EXPECT_FALSE(shortOne->_afterValueTextRootObj->activeSelf());
  // The shortage text has replaced the question that Open set as the body.
  EXPECT_EQ(shortOne->Shown().Body, "Not enough Stone");
  ASSERT_TRUE(shortOne->_notEnoughCloseButton->gameObject()->activeSelf());
  // The hidden buttons' handlers alone: even a stray click runs no consuming action.
  shortOne->_okButton->onClick.Invoke();
  shortOne->_noButton->onClick.Invoke();
  EXPECT_EQ(consumed, 0);
  InputSimulator::Tap(shortOne->_notEnoughCloseButton->gameObject());
  ASSERT_TRUE(world.TickUntil([&] { return !shortOne; }, 200, 0.05));
}

TEST_F(ConsumptionPopupTest, OtherItemsHoldNothingAndAreNeverEnough) {
  // Plenty of stones, to show that they do not count towards another item type: gold still reads
  // 0, so even a cost of 1 is too much.
  item_testing::SetStones(100, 100);
  auto p = Open(4, 1);
  EXPECT_EQ(p->Shown().BeforeLabel, "Gold");
  EXPECT_EQ(p->Shown().BeforeValue, "0");
  EXPECT_TRUE(p->Shown().Attention.empty());
  EXPECT_FALSE(p->_attentionText->gameObject()->activeSelf());
  EXPECT_TRUE(p->IsNotEnough());
}

}  // namespace
}  // namespace Ludra::Popups
