/*
 * Steps the boost watcher by hand against a set clock, screen and popup state, then runs the same
 * rule inside a component, and lastly checks the master-table hooks that read the player. The
 * fixture's hooks capture its own members, so a test changes the situation by assigning to them
 * and ticking again. Opened popups are collected as strings, and their count tells how often the
 * popup was opened.
 */
#include "client/data/user/player_manager.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/tables/master_hooks.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/user/item_models.h"
#include "client/screens/screen_name.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

class PlayerManagerTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    SetServerTime(1'000'000);
    // Ten seconds after the starting clock of 1'000'000, so each test begins with the boost
    // running.
    DataManager::MutablePlayerData().PlayerInfo.ExpBoostExpireTime = 1'000'010;
    ExpBoostExpiryHooks::CurrentScreen() = [this] { return static_cast<int32_t>(screen_); };
    ExpBoostExpiryHooks::AllPopupsClosed() = [this] { return popupsClosed_; };
    ExpBoostExpiryHooks::OpenSystemPopup() = [this](const std::string& title, const std::string& text) {
      shown_.push_back(title + "|" + text);
    };
  }
  ScreenName screen_ = ScreenName::MyPageScreen;
  bool popupsClosed_ = true;
  std::vector<std::string> shown_;
};

TEST_F(PlayerManagerTest, BoostEndOnAHomeScreenWaitsForPopupsThenShowsOnce) {
  ExpBoostExpiryWatcher w;
  w.Tick();  // boosting: recorded only
  popupsClosed_ = false;
  // The clock now equals the expiry time exactly, which already counts as ended: the boost does
  // not cover its last second.
  SetServerTime(1'000'010);  // the boost is over now
  w.Tick();
  EXPECT_TRUE(w.IsWaitingForPopups());
  // The state is "ended" before and after this tick, so there is no change to see; only the
  // waiting flag carries the notice on.
  w.Tick();
  EXPECT_TRUE(shown_.empty());
  popupsClosed_ = true;
  w.Tick();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0],
            Localization::Get(ExpBoostExpiryWatcher::kTitleKey) + "|" + Localization::Get(ExpBoostExpiryWatcher::kTextKey));
  // Popups are still closed here, so a second entry would appear if the showing tick had left the
  // flag set.
  w.Tick();
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(PlayerManagerTest, BoostEndInBattleShowsNothingAlsoLater) {
  ExpBoostExpiryWatcher w;
  screen_ = ScreenName::InGameScreen;
  w.Tick();
  SetServerTime(1'000'011);
  // The end is seen and used up here, in battle. The later ticks on the home screen compare ended
  // with ended and find no change.
  w.Tick();
  screen_ = ScreenName::MyPageScreen;
  for (int i = 0; i < 3; ++i) w.Tick();
  EXPECT_TRUE(shown_.empty());
  // A boost bought again and ending on the home screen is shown.
  DataManager::MutablePlayerData().PlayerInfo.ExpBoostExpireTime = 1'000'020;
  // This tick records the new boost as running. Without it the watcher would go from ended to
  // ended and miss the second end.
  w.Tick();
  SetServerTime(1'000'020);
  w.Tick();
  EXPECT_EQ(shown_.size(), 1u);
}

// The vectors are compared element by element, so the names must stand in the same order as the
// numbers in the list, and a change to one needs the same change to the other.
TEST_F(PlayerManagerTest, ScreenListNamesTheHomeSideScreens) {
  const char* names[] = {"MyPageScreen",
                         "CharacterTopScreen",
                         "EquipTopScreen",
                         "TreasureHouseTopScreen",
                         "MissionScreen",
                         "CommonShopScreen",
                         "GachaScreen",
                         "ConfigTopScreen",
                         "ExtraQuestTopScreen",
                         "MarathonEventTopScreen",
                         "MarathonEventStorySelectScreen",
                         "MarathonEventEpisodeSelectScreen",
                         "GuerrillaQuestScreen",
                         "DailyQuestScreen",
                         "AdventScreen",
                         "ExtraQuestReleaseScreen",
                         "ExtraQuestReleaseEpisodeScreen",
                         "CharacterQuestScreen",
                         "CharacterStoryScreen",
                         "CharacterEpisodeScreen",
                         "QuestChapterSelectScreen",
                         "QuestStorySelectScreen",
                         "QuestEpisodeSelectScreen",
                         "PartySelectScreen",
                         "CharacterSelectScreen",
                         "MultiRoomScreen",
                         "MultiLobbyScreen",
                         "FriendScreen"};
  std::vector<int32_t> expected;
  for (const char* n : names) {
    auto v = ParseScreenName(n);
    // Stops the test at an unknown name, before the empty result would be dereferenced below.
    ASSERT_TRUE(v) << n;
    expected.push_back(static_cast<int32_t>(*v));
  }
  EXPECT_EQ(ScreenNameHolder::ShowExpBoostExpiredPopupScreenList(), expected);
}

TEST_F(PlayerManagerTest, ManagerWatchesEveryFrameAndIsClearedWithTheOthers) {
  auto* g = engine::GameObject::Create("PlayerManager");
  g->AddComponent<PlayerManagerBehaviour>();
  // Awake has already run at this point, so the manager is in the list before the first frame.
  ASSERT_EQ(DataManager::DataModelManagers().size(), 1u);
  // Records the running boost. If the clock moved first, the first read would already be "ended"
  // and no popup would follow.
  world_->Tick();
  SetServerTime(1'000'010);
  // The first of these frames sees the end and opens the popup at once, as no popup is open; the
  // second shows that it is not repeated.
  world_->Ticks(2);
  EXPECT_EQ(shown_.size(), 1u);
  DataManager::ClearDataModelManagers();
  world_->Tick();
  EXPECT_TRUE(DataManager::DataModelManagers().empty());
}

TEST_F(PlayerManagerTest, MasterTablesReadThePlayerThroughTheInstalledHooks) {
  // Until the hooks are installed this call answers null, which makes the same call after the
  // install a real check of it.
  EXPECT_EQ(MasterTableHooks::NewRewardInfoModel(3, 8, 2), nullptr);
  DataManager::InstallMasterTableHooks();
  auto reward = MasterTableHooks::NewRewardInfoModel(3, 8, 2);
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->ItemType, 3);
  EXPECT_EQ(reward->ItemId, 8);
  EXPECT_EQ(reward->Count, 2);
  auto& p = DataManager::MutablePlayerData();
  p.PlayerInfo.OpenedStoryId = 12;
  // The two episodes differ in their clear time, which decides the result: 999 reads as cleared, 0
  // as not cleared.
  MainEpisodeInfo cleared, open;
  cleared.MainEpisodeId = 1;
  cleared.FirstClearTime = 999;
  open.MainEpisodeId = 2;
  open.FirstClearTime = 0;
  p.MainEpisodeList = {cleared, open};
  EXPECT_EQ(MasterTableHooks::GetOpenedStoryId(), 12);
  auto progress = MasterTableHooks::GetMainEpisodeList();
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_TRUE(progress[0].IsCleared);
  EXPECT_FALSE(progress[1].IsCleared);
  EXPECT_FALSE(MasterTableHooks::IsInStaminaBonusForRookie());
  // A hundred seconds after the fixture's clock of 1'000'000, so the bonus is still running.
  p.StaminaBonusEndTimeForRookie = 1'000'100;
  world_->Tick();  // the remaining span is recomputed once per frame
  EXPECT_TRUE(MasterTableHooks::IsInStaminaBonusForRookie());
}

}  // namespace
}  // namespace Ludra
