// The mission screen against the loopback server's scripted answers: the first draw, the tabs
// with their voices and lines, receiving one mission (the completion voice, a turned day, the
// refusal codes) and every cleared mission of a tab, and a reload that empties the limited tab.
#include "client/features/reward/mission_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/reward/mission_all_receive_popup.h"
#include "client/features/reward/reward_install.h"
#include "client/protocol/clients/client_test_support.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/ui_framework_test_util.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

constexpr int32_t kMissionTestDailyLimit = 1800000000;  // 2027/1/15 17:00 in Japan time

std::string MissionJson(int32_t id, int32_t status, int32_t progress, int32_t limit = 0) {
  return R"({"MissionId":)" + std::to_string(id) + R"(,"MissionStatus":)" + std::to_string(status) + R"(,"ProgressValue":)" +
         std::to_string(progress) + R"(,"LimitTime":)" + std::to_string(limit) + "}";
}

std::string MissionSetJson(int32_t limit, const std::vector<std::string>& missions) {
  std::string list;
  for (const auto& m : missions) list += (list.empty() ? "" : ",") + m;
  return R"({"LimitTime":)" + std::to_string(limit) + R"(,"MissionList":[)" + list + "]}";
}

struct MissionTestSets {
  std::string daily, weekly, rank, term;
  std::string List() const {
    return R"({"DailyMissionSet":)" + daily + R"(,"WeeklyMissionSet":)" + weekly + R"(,"RankMissionSet":)" + rank +
           R"(,"TermMissionSet":)" + term + "}";
  }
};

// Daily 5 received, 3 not cleared (with a link), 9 and 1 cleared; one weekly, rank and limited
// mission each, the limited one ending 90,000 s from now.
MissionTestSets MissionTestDefaultSets() {
  const int32_t now = ServerTimeUtility::GetUnixTime();
  return {MissionSetJson(kMissionTestDailyLimit,
                         {MissionJson(5, 2, 4), MissionJson(3, 0, 1), MissionJson(9, 1, 2), MissionJson(1, 1, 4)}),
          MissionSetJson(kMissionTestDailyLimit + 86400, {MissionJson(20, 0, 0)}), MissionSetJson(0, {MissionJson(30, 1, 1)}),
          MissionSetJson(0, {MissionJson(40, 0, 0, now + 90000)})};
}

std::vector<mdbuild::MasterTable> MissionTestTables() {
  using master_testing::TableOf;
  std::vector<std::vector<std::pair<std::string, std::string>>> rows;
  for (int id : {1, 3, 5, 9, 20, 30, 40})
    rows.push_back({{"mission_id", std::to_string(id)},
                    {"title", "Mission " + std::to_string(id)},
                    {"target_value", "4"},
                    {"item_type", "4"},
                    {"item_id", "1"},
                    {"item_count", "100"},
                    {"link_type", id == 3 ? "1" : "0"}});
  return {TableOf<MasterMission>(rows)};
}

class MissionScreenTest : public testing_support::ClientScenario {
 protected:
  void SetUp() override {
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(MissionTestTables(), MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nMissionScreenInLive2DSerif,Welcome\nMissionLimitTimeFormat,{0}/{1} {2}h{3}m\n"
                            "MissionCellRemainLimitDayText,{0} day\nMissionCellRemainLimitHourText,{0} hours\n"
                            "MissionCellRemainLimitMinuteText,{0} minutes\nReceipt,Receive\nChallenge,Go\n"
                            "MissionScreenDailyBalloon,Daily line\nMissionScreenWeeklyBalloon,Weekly line\n"
                            "MissionScreenRankBalloon2,Rank two line\n"
                            "MissionScreenDailyMissionAllReceiptLive2DSerif,Daily done\nMissionUpdate,Updated\n"
                            "MissionDailyUpdatePopupText,Daily renewed\nMissionMissionIdExpired,Mission gone\n"
                            "ItemTimelimitedText,Item limit\nMissionRewardLimitedTimePeriodText,Reward expired\n"
                            "MissionEndPeriod,Ended\nMissionEndPeriodText,Period over\n"
                            "MissionReceivePopupTitle,Received\n");
    PlayerData player;
    player.PlayerInfo.MissionRank = 2;
    DataManager::SetPlayerData(player);
    Popups::RegisterCommonPopupTemplates();
    InstallReward();
    world->Tick();
  }
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
  }
  MissionScreenPresenter* Enter(const MissionTestSets& sets = MissionTestDefaultSets()) {
    Answer("/mission/list", sets.List());
    LudraTransitionScreenManager::Instance()->DisposeMoveScreen<MissionScreenPresenter>(
        ScreenName::MissionScreen, LoadingConst::Type::None, true, nullptr, false, nullptr);
    MissionScreenPresenter* screen = nullptr;
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<MissionScreenPresenter*>(m->CurrentScreen());
      return screen && !m->IsScreenChanging() && !screen->IsBusy();
    });
    return screen;
  }
  bool Settle(MissionScreenPresenter* s) {
    return RunUntil([&] { return !s->IsBusy(); });
  }
  template <class T>
  T* ActivePopup() {
    return Zel::UI::testing::WaitActivePopup<T>(*world);
  }
  static std::vector<std::string> CellNames(MissionScreenPresenter* s) {
    std::vector<std::string> names;
    for (auto& row : s->MissionView()->Rows) names.push_back(row->gameObject()->name());
    return names;
  }
  static MissionScrollViewCell* Cell(MissionScreenPresenter* s, const std::string& name) {
    for (auto& row : s->MissionView()->Rows)
      if (row->gameObject()->name() == name) return row.get();
    return nullptr;
  }
  static int Count(const std::vector<int32_t>& voices, int32_t v) {
    return static_cast<int>(std::count(voices.begin(), voices.end(), v));
  }
};

TEST_F(MissionScreenTest, MissionScreenComesInOnTheDailyTab) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  auto* v = s->MissionView();
  EXPECT_EQ(s->MissionModel()->TabIndex(), MissionTabIndex::Daily);
  EXPECT_EQ(CellNames(s), (std::vector<std::string>{"Mission1", "Mission9", "Mission3", "Mission5"}));
  // The entering voice only: the tab's own voice waits for the player's choices.
  EXPECT_EQ(s->PlayedVoices(), (std::vector<int32_t>{1}));
  EXPECT_EQ(s->BalloonText(), "Welcome");
  EXPECT_TRUE(v->_limitTimeRoot->gameObject()->activeSelf());
  EXPECT_EQ(v->_limitTimeText->text(), "1/15 17h0m");
  EXPECT_FALSE(v->_rankFrameRoot->gameObject()->activeSelf());
  EXPECT_EQ(v->_tabBadgeTexts[0]->text(), "2");
  EXPECT_FALSE(v->_tabBadgeTexts[1]->gameObject()->activeSelf());
  EXPECT_EQ(v->_tabBadgeTexts[2]->text(), "1");
  EXPECT_TRUE(v->_tabButtons[3]->interactable());
  EXPECT_TRUE(v->_allReceiveButton->gameObject()->activeSelf());
  EXPECT_TRUE(v->_allReceiveButton->interactable());

  auto* cleared = Cell(s, "Mission9");
  EXPECT_TRUE(cleared->_button->gameObject()->activeSelf());
  EXPECT_EQ(cleared->ButtonFrame, MissionCellButtonFrame::Positive);
  EXPECT_EQ(cleared->_buttonText->text(), "Receive");
  EXPECT_FLOAT_EQ(cleared->GaugeValue, 0.5f);
  EXPECT_EQ(cleared->_progressCountText->text(), "2");
  EXPECT_EQ(cleared->_targetText->text(), "4");
  EXPECT_FALSE(cleared->_remainTimeText->gameObject()->activeSelf()) << "no remaining time off the limited tab";
  auto* linked = Cell(s, "Mission3");
  EXPECT_TRUE(linked->_button->gameObject()->activeSelf());
  EXPECT_EQ(linked->ButtonFrame, MissionCellButtonFrame::Normal);
  EXPECT_EQ(linked->_buttonText->text(), "Go");
  auto* received = Cell(s, "Mission5");
  EXPECT_FALSE(received->_button->gameObject()->activeSelf());
  EXPECT_TRUE(received->_grayOut->gameObject()->activeSelf());
  EXPECT_TRUE(received->_completed->gameObject()->activeSelf());
}

TEST_F(MissionScreenTest, MissionTabsPlayTheirVoicesAndShowTheirLines) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  auto* v = s->MissionView();
  struct Case {
    int tab;
    int32_t voice;
    bool limitLine, rankFrame;
    const char* balloon;
  } cases[] = {{1, 3, true, false, "Weekly line"},
               {2, 5, false, true, "Rank two line"},
               {3, 15, false, false, nullptr},
               {0, 2, true, false, "Daily line"}};
  for (const auto& c : cases) {
    v->_tabButtons[c.tab]->onClick.Invoke();
    ASSERT_TRUE(Settle(s));
    EXPECT_EQ(static_cast<int>(s->MissionModel()->TabIndex()), c.tab);
    EXPECT_EQ(s->PlayedVoices().back(), c.voice) << c.tab;
    EXPECT_EQ(v->_limitTimeRoot->gameObject()->activeSelf(), c.limitLine) << c.tab;
    EXPECT_EQ(v->_rankFrameRoot->gameObject()->activeSelf(), c.rankFrame) << c.tab;
    if (c.balloon) {
      EXPECT_EQ(s->BalloonText(), c.balloon) << c.tab;
    }
  }
  v->_tabButtons[3]->onClick.Invoke();
  auto* limited = Cell(s, "Mission40");
  ASSERT_NE(limited, nullptr);
  EXPECT_TRUE(limited->_remainTimeText->gameObject()->activeSelf());
  EXPECT_EQ(limited->_remainTimeText->text(), "1 day");
  EXPECT_FALSE(limited->_button->gameObject()->activeSelf()) << "not cleared and without a link";
}

TEST_F(MissionScreenTest, MissionReceivingTheLastDailyMissionPlaysTheCompletionVoiceOnce) {
  MissionTestSets sets = MissionTestDefaultSets();
  sets.daily = MissionSetJson(kMissionTestDailyLimit, {MissionJson(1, 1, 4), MissionJson(9, 1, 4), MissionJson(5, 2, 4)});
  auto* s = Enter(sets);
  ASSERT_NE(s, nullptr);
  struct Case {
    const char* cell;
    std::vector<std::string> after;
    int completionVoices;
  } cases[] = {{"Mission1", {MissionJson(1, 2, 4), MissionJson(9, 1, 4), MissionJson(5, 2, 4)}, 0},
               {"Mission9", {MissionJson(1, 2, 4), MissionJson(9, 2, 4), MissionJson(5, 2, 4)}, 1}};
  for (const auto& c : cases) {
    Answer("/mission/getreward", R"({"UpdateMissionInfo":{"DailyMissionSet":)" + MissionSetJson(kMissionTestDailyLimit, c.after) +
                                     R"(},"RewardInfo":{"ItemType":4,"ItemId":1,"Count":100,"SendType":0}})");
    Cell(s, c.cell)->_button->onClick.Invoke();
    auto* popup = ActivePopup<LudraSimplePopup>();
    ASSERT_NE(popup, nullptr) << c.cell;
    EXPECT_EQ(popup->TitleText(), "Received");
    EXPECT_NE(LastBody("/mission/getreward").find(std::string(R"("MissionId":)") + (c.cell + 7)), std::string::npos);
    popup->_okButton->onClick.Invoke();
    ASSERT_TRUE(Settle(s));
    EXPECT_EQ(Count(s->PlayedVoices(), 12), c.completionVoices) << c.cell;
    // The answer's sets show at once: the received mission is greyed out.
    EXPECT_TRUE(Cell(s, c.cell)->_completed->gameObject()->activeSelf()) << c.cell;
  }
  EXPECT_EQ(s->BalloonText(), "Daily done");
  EXPECT_EQ(CellNames(s), (std::vector<std::string>{"Mission1", "Mission5", "Mission9"}));
  EXPECT_EQ(Bodies("/mission/list").size(), 1u) << "no reload after a plain receipt";
}

TEST_F(MissionScreenTest, MissionReceiptAfterTheDayTurnedShowsTheUpdatePopupThenReloads) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  Answer("/mission/getreward", R"({"UpdateMissionInfo":{"DailyMissionSet":)" +
                                   MissionSetJson(kMissionTestDailyLimit + 86400, {MissionJson(1, 0, 0)}) +
                                   R"(},"RewardInfo":{"ItemType":4,"ItemId":1,"Count":100,"SendType":0}})");
  Answer("/mission/list", MissionTestDefaultSets().List());
  Cell(s, "Mission1")->_button->onClick.Invoke();
  auto* popup = ActivePopup<LudraSimplePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TitleText(), "Updated");
  EXPECT_EQ(popup->Text(), "Daily renewed");
  EXPECT_EQ(Bodies("/mission/list").size(), 1u);
  popup->_okButton->onClick.Invoke();
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(Bodies("/mission/list").size(), 2u);
  // No reward popup and no completion voice: the reload redraws the tab as a tab choice would.
  EXPECT_EQ(s->PlayedVoices(), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(engine::FindObjectsOfType<LudraSimplePopup>().empty() ||
              engine::FindObjectsOfType<LudraSimplePopup>()[0]->CurrentState() != PopupState::Active);
}

TEST_F(MissionScreenTest, MissionRefusalCodesShowTheirPopupThenReload) {
  struct Case {
    int tab;
    const char* cell;
    int32_t code;
    const char* title;
    const char* text;
  } cases[] = {{0, "Mission1", 2302, "Updated", "Mission gone"},
               {0, "Mission9", 1005, "Item limit", "Reward expired"},
               {2, "Mission30", 2302, "Updated", "Mission gone"}};
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  size_t lists = 1;
  for (const auto& c : cases) {
    s->MissionView()->_tabButtons[c.tab]->onClick.Invoke();
    AnswerCode("/mission/getreward", 3, c.code);
    Answer("/mission/list", MissionTestDefaultSets().List());
    Cell(s, c.cell)->_button->onClick.Invoke();
    auto* popup = ActivePopup<LudraSimplePopup>();
    ASSERT_NE(popup, nullptr) << c.code;
    EXPECT_EQ(popup->TitleText(), c.title);
    EXPECT_EQ(popup->Text(), c.text);
    popup->_okButton->onClick.Invoke();
    ASSERT_TRUE(Settle(s));
    EXPECT_EQ(Bodies("/mission/list").size(), ++lists) << c.code;
  }
  // A code the screen does not handle leaves it as it was, input free.
  AnswerCode("/mission/getreward", 3, 1);
  Cell(s, "Mission30")->_button->onClick.Invoke();
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(Bodies("/mission/list").size(), lists);
  EXPECT_FALSE(s->IsBusy());
}

TEST_F(MissionScreenTest, MissionReceiveAllCountsTheExpiredRewards) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  Answer("/mission/getrewardmulti",
         R"({"MissionRewardInfoList":[{"RewardInfo":{"ItemType":4,"ItemId":1,"Count":100,"SendType":0},"IsUnitOverlap":0}],)"
         R"("UpdateMissionInfo":{"DailyMissionSet":)" +
             MissionSetJson(kMissionTestDailyLimit,
                            {MissionJson(5, 2, 4), MissionJson(3, 0, 1), MissionJson(9, 2, 2), MissionJson(1, 2, 4)}) +
             "}}");
  s->MissionView()->_allReceiveButton->onClick.Invoke();
  auto* popup = ActivePopup<MissionAllReceivePopup>();
  ASSERT_NE(popup, nullptr);
  // The cleared missions in list order; two sent, one answered: one expired.
  EXPECT_NE(LastBody("/mission/getrewardmulti").find(R"("MissionIdList":[9,1])"), std::string::npos);
  ASSERT_EQ(popup->CellData().size(), 1u);
  EXPECT_EQ(popup->CellData()[0].ExpiredCount, 1);
  EXPECT_EQ(popup->CellData()[0].RewardInfoModelList.size(), 1u);
  popup->_button->onClick.Invoke();
  ASSERT_TRUE(Settle(s));
  ASSERT_TRUE(RunUntil([&] { return Bodies("/mission/list").size() == 2u; }));
  EXPECT_FALSE(s->MissionView()->_allReceiveButton->interactable()) << "nothing left to receive on the tab";
}

TEST_F(MissionScreenTest, MissionReloadThatEmptiesTheLimitedTabMovesToDaily) {
  MissionTestSets sets = MissionTestDefaultSets();
  sets.term = MissionSetJson(0, {MissionJson(40, 1, 4, ServerTimeUtility::GetUnixTime() + 3599)});
  auto* s = Enter(sets);
  ASSERT_NE(s, nullptr);
  auto* v = s->MissionView();
  v->_tabButtons[3]->onClick.Invoke();
  ASSERT_EQ(s->MissionModel()->TabIndex(), MissionTabIndex::Limited);
  EXPECT_EQ(Cell(s, "Mission40")->_remainTimeText->text(), "59 minutes");
  MissionTestSets emptied = MissionTestDefaultSets();
  emptied.term = MissionSetJson(0, {});
  AnswerCode("/mission/getreward", 3, 2302);
  Answer("/mission/list", emptied.List());
  Cell(s, "Mission40")->_button->onClick.Invoke();
  auto* popup = ActivePopup<LudraSimplePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TitleText(), "Ended");
  EXPECT_EQ(popup->Text(), "Period over");
  popup->_okButton->onClick.Invoke();
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(s->MissionModel()->TabIndex(), MissionTabIndex::Daily);
  EXPECT_EQ(CellNames(s).front(), "Mission1");
  EXPECT_FALSE(v->_tabButtons[3]->interactable());
}

TEST_F(MissionScreenTest, MissionRankUpPlaysTheRankCompletionVoiceOnlyAfterItsPopup) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  auto* v = s->MissionView();
  v->_tabButtons[2]->onClick.Invoke();
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(v->ShownRank, 2);
  Localization::LoadTable("Japanese",
                          "Key,Japanese\nMissionRankupPopupTitle,Rank up\nMissionRankupPopupText,New rank\n"
                          "MissionReceivePopupTitle,Received\n"
                          "MissionScreenRankMissionAllReceiptLive2DSerif,Rank done\n");
  Answer("/mission/getreward", R"({"RewardInfo":{"ItemType":4,"ItemId":1,"Count":100,"SendType":0},"IsRankUp":1})");
  MissionTestSets next = MissionTestDefaultSets();
  next.rank = MissionSetJson(0, {MissionJson(30, 2, 1)});
  Answer("/mission/list", next.List());
  Cell(s, "Mission30")->_button->onClick.Invoke();
  auto* reward = ActivePopup<LudraSimplePopup>();
  ASSERT_NE(reward, nullptr);
  reward->_okButton->onClick.Invoke();
  // The server raised the rank with the receipt; the plate shows it once the popup is closed.
  PlayerData raised;
  raised.PlayerInfo.MissionRank = 3;
  DataManager::SetPlayerData(raised);
  LudraSimplePopup* rankUp = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>())
      if (p->CurrentState() == PopupState::Active && p->TitleText() == "Rank up") rankUp = p;
    return rankUp != nullptr;
  }));
  EXPECT_EQ(Count(s->PlayedVoices(), 14), 0) << "not before the rank-up popup has gone";
  rankUp->_okButton->onClick.Invoke();
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(Count(s->PlayedVoices(), 14), 1);
  EXPECT_EQ(s->BalloonText(), "Rank done");
  EXPECT_EQ(v->ShownRank, 3);
  EXPECT_EQ(Bodies("/mission/list").size(), 2u) << "a rank-up reloads the list";
  EXPECT_TRUE(Cell(s, "Mission30")->_completed->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Ludra
