// The guild mission screen against the loopback guild store: a cleared-quest mission received
// through its cell's button, the reward popup's sums, the next level; receiving all; the
// notice switched off on leaving only when nothing is left to receive; the time texts.
#include "client/features/guild/mission/guild_mission_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/data/master/tables/guild.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/guild/testing/guild_scenario_testing.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// Runs the mission screen against the scenario's server with one mission, 7, whose target and
// first reward are given alike to the server and to the client. Each test sets the progress in the
// store, enters the screen, taps its buttons, and checks both the texts shown and the requests the
// server has recorded. The helpers pump frames until a state is reached, because screen moves,
// popups and replies take more than one frame.
class GuildMissionScreenTest : public guild_testing::GuildScreenScenario {
 protected:
  void SetUp() override {
    // The server's mission 7 gets a second level (3 clears) before the store reads its rows.
    std::ofstream(std::filesystem::path(server.Options().root) / "tables" / "master_legion_mission_detail.json")
        << R"([{"legion_mission_id":"7","level":"1","mission_value":"2","item1_type":"4","item1_id":"0","item1_value":"1000",)"
           R"("item2_type":"5","item2_id":"0","item2_value":"10","item3_type":"44","item3_id":"0","item3_value":"60",)"
           R"("item4_type":"45","item4_id":"0","item4_value":"60"},)"
           R"({"legion_mission_id":"7","level":"2","mission_value":"3","item1_type":"4","item1_id":"0","item1_value":"2000"}])";
    GuildScreenScenario::SetUp();
    using master_testing::Row;
    using master_testing::TableOf;
    // The targets here must match the server's rows: 2 clears for level 1, 3 for level 2. These
    // rows carry gold only, so the 10, 60 and 60 the popup is expected to show stand in the
    // server's rows alone. The level maximum of 2 gives the second number in "Lv.1/2".
    UseClientData(
        {TableOf<MasterLegionLevel>({Row{{"legion_level", "1"}, {"legion_exp_max", "100"}, {"legion_mission_level_max", "2"}}}),
         TableOf<MasterLegionMission>({Row{{"legion_mission_id", "7"},
                                           {"mission_type", "0"},
                                           {"title", "Hunt"},
                                           {"description", "Clear {0} quests"},
                                           {"end_date", "0"}}}),
         TableOf<MasterLegionMissionDetail>(
             {Row{{"legion_mission_id", "7"}, {"level", "1"}, {"mission_value", "2"}, {"item1_value", "1000"}},
              Row{{"legion_mission_id", "7"}, {"level", "2"}, {"mission_value", "3"}, {"item1_value", "2000"}}})},
        "GuildMissionLevelFormat,Lv.{0}/{1}\nGuildMissionProgressFormat,{0}%\nGuildMissionProgressValueFormat,{0}/{1}\n"
        "GuildGetMissionRewardPopupTitle,Rewards\nGuildGetMissionRewardPopupReceivedLabel,Received\n"
        "GuildGetMissionAllRewardPopupTitle,All rewards\nGuildGetMissionAllRewardPopupReceivedLabel,{0} received\n"
        "GuildMissionRemainDayUnit, days\nGuildMissionRemainTimeFormat,{0}:{1}:{2}\n");
  }
  // Needs a guild with at least one mission, since an empty list would never end the wait. Gives
  // null if the mission screen did not become the current one.
  GuildMissionScreenPresenter* Enter() {
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GuildMissionScreen, {.dispose = true});
    GuildMissionScreenPresenter* screen = nullptr;
    Pump([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<GuildMissionScreenPresenter*>(m->CurrentScreen());
      // The cells are awaited along with the transition because the tests index Cells()[0]
      // straight away. The cast gives null while another screen is current, so that check comes
      // first.
      return screen && !m->IsScreenChanging() && !screen->View()->Cells().empty();
    });
    return screen;
  }
  // Gives null if no popup became active while pumping. A popup that exists but is still in
  // another state is passed over, so callers tap its button only once it is active.
  GuildGetMissionRewardPopup* ActivePopup() {
    GuildGetMissionRewardPopup* found = nullptr;
    Pump([&] {
      for (auto* p : engine::FindObjectsOfType<GuildGetMissionRewardPopup>())
        if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) found = p;
      return found != nullptr;
    });
    return found;
  }
  // The "/legion/offnotify" requests that switched the mission notice (type 2) off.
  size_t MissionNoticesOff() {
    size_t n = 0;
    // Adds 1 for each match, as && binds tighter than +=. The body must hold the list [2] exactly:
    // a request naming several types, such as [1,2], would not count.
    for (const auto& r : server.Requests()) n += r.path == "/legion/offnotify" && r.json.find("[2]") != std::string::npos;
    return n;
  }
  // Two clears meet the level 1 target of 2. If the guild can't be founded it returns false and
  // leaves the store alone.
  bool AchieveMission() {
    if (!FoundGuild()) return false;
    store->AddClearedQuest("1", server.ServerTime());
    store->AddClearedQuest("1", server.ServerTime());
    return true;
  }
  // Waits for the end of the transition because callers count the requests sent on leaving right
  // afterwards.
  void LeaveToTop() {
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GuildTopScreen, {.dispose = true});
    Pump([] {
      auto* m = LudraTransitionScreenManager::Instance();
      return m->CurrentScreen() && m->CurrentScreen()->GetScreenName() == ScreenName::GuildTopScreen && !m->IsScreenChanging();
    });
  }
};

TEST_F(GuildMissionScreenTest, AMissionReceivedThroughItsCellShowsItsRewardSumsAndTheNextLevelFollows) {
  ASSERT_TRUE(AchieveMission());
  GuildMissionScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr);
  GuildMissionScreenView* v = screen->View();
  ASSERT_EQ(v->Cells().size(), 1u);
  // Used only up to the receipt. Later checks fetch Cells()[0] again, since a refreshed list may
  // hold other cells.
  GuildMissionScrollCell* cell = v->Cells()[0].get();
  EXPECT_EQ(cell->titleText->text(), "Hunt");
  EXPECT_EQ(cell->missionTypeIcon->SpriteName(), "guild_mission_subjugation") << "type 0, a cleared-quest mission";
  EXPECT_EQ(cell->levelText->text(), "Lv.1/2");
  EXPECT_EQ(cell->progressText->text(), "100%");
  EXPECT_EQ(cell->progressValueText->text(), "2/2");
  // The {0} of the description is filled with the level's target, 2.
  EXPECT_EQ(cell->descriptionText->text(), "Clear 2 quests");
  EXPECT_TRUE(cell->receiveButton->gameObject()->activeSelf());
  EXPECT_TRUE(cell->mvpInProgress->activeSelf());
  EXPECT_FALSE(cell->challengeButton->gameObject()->activeSelf()) << "the best contributor has reached the target";
  EXPECT_TRUE(v->BulkReceiveButton->interactable());

  EXPECT_TRUE(engine::testing::Tap(cell->receiveButton));
  GuildGetMissionRewardPopup* popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  // The screen counts as refreshing from the receipt until the popup has been confirmed and
  // closed.
  EXPECT_TRUE(screen->IsRefreshing());
  EXPECT_EQ(popup->titleText->text(), "Rewards");
  EXPECT_EQ(popup->descriptionText->text(), "Received");
  ASSERT_EQ(popup->Rows().size(), 1u);
  EXPECT_EQ(popup->Rows()[0]->titleText->text(), "Hunt Lv.1");
  EXPECT_EQ(popup->Rows()[0]->goldText->text(), "1,000");
  EXPECT_EQ(popup->Rows()[0]->friendPointText->text(), "10");
  EXPECT_EQ(popup->Rows()[0]->guildExpText->text(), "60");
  EXPECT_EQ(popup->Rows()[0]->guildPointText->text(), "60");
  // A single receipt fills the list of rows and hides the sums; receiving all does the reverse.
  EXPECT_TRUE(popup->listObject->activeSelf());
  EXPECT_FALSE(popup->bulkObject->activeSelf());
  EXPECT_FALSE(popup->overflowPlayerNotice->activeSelf());

  // The reference tests false once the popup is destroyed, which the raw pointer can't show. It
  // has to be taken before the tap that closes the popup.
  engine::Ref<GuildGetMissionRewardPopup> gone(popup);
  EXPECT_TRUE(engine::testing::Tap(popup->confirmButton));
  ASSERT_TRUE(Pump([&] { return !gone && !screen->IsRefreshing(); }));
  ASSERT_EQ(v->Cells().size(), 1u) << "within its receive limit the mission stays";
  EXPECT_FALSE(v->Cells()[0]->receiveButton->gameObject()->activeSelf());
  EXPECT_FALSE(v->BulkReceiveButton->interactable());

  // The server raised the mission: the next list shows level 2 from no progress.
  screen->MissionModel()->RequestMissionList();
  // Waits for the level, not just for a cell: the level 1 cell is still there until the new list
  // arrives.
  ASSERT_TRUE(Pump([&] { return !v->Cells().empty() && v->Cells()[0]->Mission()->MissionInfo.Level == 2; }));
  EXPECT_EQ(v->Cells()[0]->levelText->text(), "Lv.2/2");
  // The two clears were used up by level 1, so level 2 starts at 0 of its target of 3.
  EXPECT_EQ(v->Cells()[0]->progressValueText->text(), "0/3");
  EXPECT_TRUE(v->Cells()[0]->challengeButton->gameObject()->activeSelf());

  // Nothing is left to receive: leaving switches the mission notice off once.
  LeaveToTop();
  EXPECT_EQ(MissionNoticesOff(), 1u);
}

TEST_F(GuildMissionScreenTest, LeavingWithARewardLeftSendsNoNoticeAndReceivingAllSumsTheRewards) {
  ASSERT_TRUE(AchieveMission());
  ASSERT_NE(Enter(), nullptr);
  LeaveToTop();
  EXPECT_EQ(MissionNoticesOff(), 0u) << "a reward is still receivable";

  GuildMissionScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr);
  GuildMissionScreenView* v = screen->View();
  EXPECT_TRUE(engine::testing::Tap(v->BulkReceiveButton));
  GuildGetMissionRewardPopup* popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->titleText->text(), "All rewards");
  // One mission was received, yet the text says 4: the number counts its four reward items, not
  // missions.
  EXPECT_EQ(popup->descriptionText->text(), "4 received");
  EXPECT_FALSE(popup->listObject->activeSelf());
  EXPECT_TRUE(popup->bulkObject->activeSelf());
  EXPECT_EQ(popup->goldText->text(), "1,000");
  EXPECT_EQ(popup->friendPointText->text(), "10");
  EXPECT_EQ(popup->guildExpText->text(), "60");
  EXPECT_EQ(popup->guildPointText->text(), "60");
  engine::Ref<GuildGetMissionRewardPopup> gone(popup);
  EXPECT_TRUE(engine::testing::Tap(popup->confirmButton));
  ASSERT_TRUE(Pump([&] { return !gone && !screen->IsRefreshing(); }));
  EXPECT_FALSE(v->BulkReceiveButton->interactable());
  EXPECT_EQ(v->Cells()[0]->Mission()->MissionInfo.ReceivedTime, GuildMissionScreenModel::kReceivedMark);
  EXPECT_EQ(CountRequests("/legion/mission/bulkreceive"), 1u);
}

TEST_F(GuildMissionScreenTest, TheTimeTextsCountDownAndStopAtZero) {
  ASSERT_TRUE(FoundGuild());
  GuildMissionScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr);
  GuildMissionScreenView* v = screen->View();
  struct Case {
    int32_t rest;
    const char *days, *time;
  };
  // Negative time is shown as 0. 90061 is 86400 + 3600 + 60 + 1, so one of each unit; 604799 is a
  // second short of seven days, so 6 days and 23:59:59.
  const Case cases[] = {
      {-5, "0 days", "00:00:00"}, {0, "0 days", "00:00:00"}, {90061, "1 days", "01:01:01"}, {604799, "6 days", "23:59:59"}};
  for (const Case& c : cases) {
    // No frame may run between setting the time and reading the texts, as the screen's own
    // countdown would write over them.
    v->SetExpiredTime(c.rest);
    EXPECT_EQ(v->remainDaysText->text(), c.days) << c.rest;
    EXPECT_EQ(v->remainTimeText->text(), c.time) << c.rest;
  }
  Localization::LoadTable("English",
                          "Key,English\nGuildEventMissionReaminDay,{0}d\nGuildEventMissionReaminHour,{0}h\n"
                          "GuildEventMissionReaminMinutes,{0}m\nGuildEventMissionReaminOneMinutes,<1m\n");
  // The largest unit that fits at least once is shown alone, rounded down: 86399 / 3600 gives 23
  // hours, 3599 / 60 gives 59 minutes. Under 60 seconds, 0 included, a fixed text without a number
  // is used.
  const std::pair<int64_t, const char*> countdowns[] = {{86400, "1d"}, {86399, "23h"}, {3600, "1h"}, {3599, "59m"},
                                                        {60, "1m"},    {59, "<1m"},    {0, "<1m"}};
  for (const auto& [rest, text] : countdowns) EXPECT_EQ(GuildMissionScrollCell::CountdownText(rest), text) << rest;
}

}  // namespace
}  // namespace Ludra
