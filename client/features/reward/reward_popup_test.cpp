// The reward announcement popup other areas open through `RewardAnnouncementServices`: the keys'
// texts, the reward kept in its slot, and the button closing it before `closed` runs.
#include "client/features/reward/reward_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/features/reward/reward_install.h"
#include "client/ui/common/popups/reward_popup_services.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_test_util.h"

namespace Ludra {
namespace {

class RewardPopupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::LoadTable(
        "English",
        "Key,English\nTitleKey,A reward\nButtonKey,OK\nBodyKey,Take it\nRewardPopupSendPresentBoxText,Sent to the box\n");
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
  EXPECT_EQ(slot->GetComponentInChildren<engine::Text>()->text(), "Item 402 x300");

  // A later slot keeps the ones between empty.
  popup->SetRewardItem(RewardInfoModel(5, 1, 2), 2);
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
  popup->_button->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return closed; }));
  EXPECT_EQ(engine::FindObjectOfType<RewardPopup>(), nullptr);
}

}  // namespace
}  // namespace Ludra
