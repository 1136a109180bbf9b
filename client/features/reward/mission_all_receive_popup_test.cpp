// The bulk mission receipt popup: the cell's size and lines, and its command through the queue.
#include "client/features/reward/mission_all_receive_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/features/reward/reward_install.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

MissionRewardInfo MissionAllReceiveRewardOf(int32_t type, int32_t id, int32_t count) {
  MissionRewardInfo r;
  r.RewardInfo = RewardInfo(type, id, count, 0);
  return r;
}

class MissionAllReceivePopupTest : public ::testing::Test {
 protected:
  // The string table gives the fixed names the tests compare against: type 4 with id 0 reads
  // "Gold" and type 6 with id 0 reads "Stones".
  void SetUp() override {
    Localization::LoadTable(
        "Japanese",
        "Key,Japanese\nItemMoney_Name,Gold\nItemFreeStone_Name,Stones\nMissionAllReceiveDescription,Received\n"
        "MissionLimitTimeExpiredText,{0} expired\nMissionReceivePopupTitle,All received\n");
    InstallReward();
    world.Tick();
  }
  // Singletons outlive a single test, so they are removed to keep popup manager state from leaking
  // into the next one.
  void TearDown() override { Zel::Common::Zel_SingletonBase::RemoveAllSingleton(); }
  Zel::UI::testing::GameWorld world;
};

TEST_F(MissionAllReceivePopupTest, CellSizeFollowsTheRewardCount) {
  using V = MissionAllReceiveScrollView;
  // The cases cover the empty exit, the first line, which costs only the base, and the growth
  // after it: for 10 rewards, 95 + 24 + 9 × 29.4 = 383.6.
  struct Case {
    int32_t count;
    float size;
  } cases[] = {{0, 95.0f}, {1, 119.0f}, {3, 177.8f}, {10, 383.6f}};
  for (const auto& c : cases) EXPECT_NEAR(V::GetReleaseCharacterTextHeight(c.count), c.size, 1e-3f) << c.count;
}

// Checks that the height reaches the real list, not just the static function. Each case passes an
// expired count of 1, and the expected heights show that it doesn't enter the size.
TEST_F(MissionAllReceivePopupTest, TheListLaysTheCellOutAtItsComputedHeight) {
  struct Case {
    std::vector<MissionRewardInfo> rewards;
    float height;
  } cases[] = {
      {{}, 95.0f},
      {{MissionAllReceiveRewardOf(4, 0, 100)}, 119.0f},
      {{MissionAllReceiveRewardOf(4, 0, 100), MissionAllReceiveRewardOf(6, 0, 5), MissionAllReceiveRewardOf(6, 0, 5)}, 177.8f}};
  for (const auto& c : cases) {
    // The callback fills the popup with its rewards before Open is called, so the list has its
    // data when the popup appears.
    auto* popup = LudraPopupManager::CreateOncePopup<MissionAllReceivePopup>(
        MissionAllReceivePopup::PrefabPath, [&c](MissionAllReceivePopup* p) { p->Initialize(c.rewards, 1); });
    ASSERT_NE(popup, nullptr) << c.rewards.size();
    popup->Open();
    // The reference turns false once the popup is destroyed, which the wait at the end of the loop
    // relies on. The raw pointer couldn't tell.
    engine::Ref<MissionAllReceivePopup> ref(popup);
    ASSERT_TRUE(world.TickUntil([&] { return ref && ref->CurrentState() == PopupState::Active; }, 300, 0.05));
    const auto& sizes = ref->_scrollView->CellSizeList();
    ASSERT_EQ(sizes.size(), 1u) << c.rewards.size();
    EXPECT_NEAR(sizes[0].size, c.height, 1e-3f) << c.rewards.size();
    ref->Close();
    // Waiting for destruction lets the next case start without the previous popup.
    ASSERT_TRUE(world.TickUntil([&] { return !ref; }, 300, 0.05));
  }
}

// Covers the three shapes of the text: rewards alone, rewards followed by an empty line and the
// expiry line, and the expiry line alone under a blank description.
TEST_F(MissionAllReceivePopupTest, LinesListEveryRewardAndTheExpiredCount) {
  struct Case {
    const char* name;
    std::vector<RewardInfoModel> rewards;
    int32_t expired;
    std::string description, text;
  } cases[] = {
      {"two rewards", {RewardInfoModel(4, 0, 500), RewardInfoModel(6, 0, 30)}, 0, "Received", "Gold×500\nStones×30\n"},
      {"two expired", {RewardInfoModel(4, 0, 500)}, 2, "Received", "Gold×500\n\n2 expired"},
      {"nothing paid", {}, 1, "", "\n1 expired"},
  };
  for (const auto& c : cases) {
    auto cells = MissionAllReceiveScrollViewCellData::CreateMissionAllReceiveScrollViewCellData(c.rewards, c.expired);
    ASSERT_EQ(cells.size(), 1u) << c.name;
    EXPECT_EQ(cells[0].LineSpaceCount, 0);
    EXPECT_EQ(MissionAllReceiveScrollViewCell::RewardText(cells[0]), c.text) << c.name;
    // The cell is assembled by hand, without the popup template. Both texts must be assigned
    // before SetupData, since it passes over unset ones and the description check needs a text to
    // read.
    auto* cellObject = engine::GameObject::CreateUI("Cell");
    auto* cell = cellObject->AddComponent<MissionAllReceiveScrollViewCell>();
    cell->_descriptionText = engine::GameObject::CreateUI("D", cellObject->transform())->AddComponent<engine::Text>();
    cell->_rewardNameText = engine::GameObject::CreateUI("R", cellObject->transform())->AddComponent<engine::Text>();
    cell->SetupData(cells[0]);
    EXPECT_EQ(cell->_descriptionText->text(), c.description) << c.name;
  }
}

TEST_F(MissionAllReceivePopupTest, CommandListsEachRewardUnmergedAndEndsWhenThePopupIsGone) {
  ResponseMissionGetrewardmulti response;
  response.MissionRewardInfoList = std::vector<MissionRewardInfo>{
      MissionAllReceiveRewardOf(4, 0, 100), MissionAllReceiveRewardOf(6, 0, 5), MissionAllReceiveRewardOf(6, 0, 5)};
  // These counters are captured by reference in the command's listeners, so they are declared
  // ahead of the queue that holds the command.
  int okPressed = 0, closed = 0;
  PopupCommandQueue queue(LudraPopupManager::Instance()->Mono());
  queue.AddCommand(std::make_shared<MissionAllReceivePopupCommand>(
      response, 1, [&] { ++okPressed; }, [&] { ++closed; }));
  bool ended = false;
  queue.Play([&](bool) { ended = true; });
  MissionAllReceivePopup* popup = nullptr;
  // The command creates the popup itself, so the test has to search for it on each tick. It
  // accepts only an active one, as the button is tapped next.
  ASSERT_TRUE(world.TickUntil(
      [&] {
        for (auto* p : engine::FindObjectsOfType<MissionAllReceivePopup>())
          if (p->CurrentState() == PopupState::Active) popup = p;
        return popup != nullptr;
      },
      300, 0.05));
  EXPECT_EQ(popup->_titleText->text(), "All received");
  ASSERT_EQ(popup->CellData().size(), 1u);
  EXPECT_EQ(popup->CellData()[0].RewardInfoModelList.size(), 3u);  // the same reward twice stays two lines
  EXPECT_EQ(popup->CellData()[0].ExpiredCount, 1);
  EXPECT_TRUE(engine::testing::Tap(popup->_button));  // the queue's modal layer covers the test canvas
  // The listener has already run when the tap returns, but the command is still waiting for the
  // popup to go away, so the queue must not have ended yet.
  EXPECT_EQ(okPressed, 1);
  EXPECT_FALSE(ended);
  // Closing takes further ticks. The queue's end callback arrives after them, and by then the
  // closed listener must have run exactly once.
  ASSERT_TRUE(world.TickUntil([&] { return ended; }, 300, 0.05));
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace Ludra
