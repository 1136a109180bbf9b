// The reward announcement popup other areas open through `RewardAnnouncementServices`: the keys'
// texts, the reward kept in its slot, and the button closing it before `closed` runs.
#include "client/features/reward/reward_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/core/log/localization.h"
#include "client/features/reward/reward_install.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

class RewardPopupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::LoadTable(
        "English",
        "Key,English\nTitleKey,A reward\nButtonKey,OK\nBodyKey,Take it\nRewardPopupSendPresentBoxText,Sent to the box\n"
        "RewardPopupText,You got {0}.\nOK,Done\n");
    RewardInfoModel::ItemNameSource() = [](int32_t type, int32_t id) { return "Item " + std::to_string(type * 100 + id); };
    InstallReward();
    world.Tick();
  }
  void TearDown() override { Zel::Common::Zel_SingletonBase::RemoveAllSingleton(); }
  bool Until(const std::function<bool()>& done) { return world.TickUntil(done, 300, 0.05); }
  Zel::UI::testing::GameWorld world;
};

TEST_F(RewardPopupFixture, RewardPopupAnnouncesOneRewardUntilItsButton) {
  auto& open = RewardAnnouncementServices::Open();
  ASSERT_TRUE(open) << "installed by the reward area";
  RewardInfo reward;
  reward.ItemType = 4;
  reward.ItemId = 2;
  reward.Count = 300;
  bool closed = false;
  open("TitleKey", "ButtonKey", "BodyKey", reward, [&] { closed = true; });
  RewardPopup* popup = nullptr;
  ASSERT_TRUE(Until([&] { return (popup = engine::FindObjectOfType<RewardPopup>()) != nullptr; }));
  EXPECT_EQ(popup->_titleText->text(), "A reward");
  EXPECT_EQ(popup->_buttonText->text(), "OK");
  EXPECT_EQ(popup->_text->text(), "Take it");
  ASSERT_EQ(popup->RewardItems().size(), 1u);
  EXPECT_EQ(popup->RewardItems()[0].ItemId, 2);
  engine::Transform* slot = popup->_itemRoot->Find("Item0");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->Find("Name")->GetComponent<engine::Text>()->text(), "Item 402 x300");
  // The popup's own layout makes the item's icon from the icon templates.
  auto* money = slot->GetComponentInChildren<MoneyIcon>(false);
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->IconAssetKey(), "Icon/Item/money_icon");
  EXPECT_TRUE(money->countText->gameObject()->activeSelf()) << "a count above one shows";

  // A later slot keeps the ones between empty.
  popup->SetRewardItemInSlot(RewardInfoModel(5, 1, 2), 2);
  ASSERT_EQ(popup->RewardItems().size(), 3u);
  EXPECT_EQ(popup->RewardItems()[1].Count, 0);
  EXPECT_EQ(popup->RewardItems()[2].ItemType, 5);

  // A reward sent to the present box says so on a line of its own.
  popup->SetTextWithSendPresentBox("Take it", true);
  EXPECT_EQ(popup->_text->text(), "Take it\nSent to the box");
  popup->SetTextWithSendPresentBox("Take it", false);
  EXPECT_EQ(popup->_text->text(), "Take it");

  world.Ticks(10);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(engine::testing::Tap(popup->_button));
  ASSERT_TRUE(Until([&] { return closed; }));
  EXPECT_EQ(engine::FindObjectOfType<RewardPopup>(), nullptr);
}

TEST_F(RewardPopupFixture, RewardPopupOneItemNamesItAndNotesThePresentBox) {
  auto* popup = LudraPopupManager::CreateOncePopup<RewardPopup>(AssetPathTable::GetRewardPopupPrefab());
  ASSERT_NE(popup, nullptr);
  // A caller that names no button text (the mission's receipt) leaves the button its OK.
  EXPECT_EQ(popup->_buttonText->text(), "Done");
  // The item's icon comes from the icon factory where it has a template for the type.
  auto loader = std::make_shared<ItemIconLoaderScriptableObject>();
  engine::GameObject* money = engine::GameObject::CreateUI("MoneyTemplate");
  money->SetActive(false);
  loader->iconObject.push_back({4, money->AddComponent<MoneyIcon>()});
  popup->_itemIconLoader = loader;

  struct Case {
    bool sent;
    std::string text;
  } cases[] = {{false, "You got Item 402."}, {true, "You got Item 402.\nSent to the box"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    popup->SetRewardItem(RewardInfoModel(4, 2, 300), c.sent);
    EXPECT_EQ(popup->_text->text(), c.text);
    ASSERT_EQ(popup->RewardItems().size(), 1u) << "the one item, in the first slot";
    engine::Transform* slot = popup->_itemRoot->Find("Item0");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Find("Name")->GetComponent<engine::Text>()->text(), "Item 402 x300");
    auto* icon = slot->GetComponentInChildren<MoneyIcon>(true);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->IconAssetKey(), "Icon/Item/money_icon");
  }
  EXPECT_EQ(popup->_itemRoot->childCount(), 1) << "a second call fills the same slot";
}

}  // namespace
}  // namespace Ludra
