// The marathon top, the story and episode selections and the reward board between them, against
// the loopback server's marathon answers (its rows written at test time): the standing the top
// asks for and tells on the see-log, its layouts and buttons by the event's flags and periods, the
// ranking and reward list popups, and the road from the top to the party select.
#include "client/features/event/marathon/marathon_event_top_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/features/event/event_install.h"
#include "client/features/event/marathon/marathon_popups.h"
#include "client/features/event/marathon/marathon_reward_board.h"
#include "client/features/event/marathon/marathon_select_screens.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/quest_api.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/see_line.h"
#include "client/screens/shop_entry.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "testserver/marathon_answers.h"
#include "testserver/quest_answers.h"
#include "tools/content/content_builder.h"
#include "tools/mdbuild/master_file_builder.h"
#include "client/screens/quest_entry_services.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/episode_info_models.h"
#include "client/ui/framework/image/image_groups.h"
#include "engine/hook.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_query.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Zel::UI::Popup::PopupState;

// The server's starting time. The event's periods are whole days counted from it, so a test
// reaches a period by adding days to now.
constexpr int64_t kMarathonScreensNow = 1'800'000'000;
constexpr int64_t kMarathonScreensDay = 86400;

// Has the party select's screen name and nothing else, which is enough for a transition to arrive
// and be recognised. SetUp registers its template.
class MarathonScreensTestPartySelect : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::PartySelectScreen; }
};

// Event 9 open a day either side of now, tallied until day 2, results to day 3; point rewards at
// 100, 500 and 1,000 and a ranking (places shown to 1,000), no exchange. Stories 90 (number 1,
// episodes 901 with a battle, 902 and 903), 91 (number 2, the last story, episode 911) and 92
// (nothing released); bots at 600 and 150.
std::vector<mdbuild::MasterTable> MarathonScreensTables() {
  // Turns a day offset into a master date: day(-1) is 1,799,913,600 and day(2) is 1,800,172,800.
  const auto day = [](int64_t d) { return std::to_string(kMarathonScreensNow + d * kMarathonScreensDay); };
  // The reward itself is the same in each row, so the point tests can only be told apart by the
  // threshold.
  auto reward = [](const char* id, const char* require) -> master_testing::Row {
    return {{"limited_event_id", "9"}, {"limited_event_point_reward_id", id},
            {"reward_type", "4"},      {"reward_id", "1"},
            {"reward_count", "10"},    {"require_point", require}};
  };
  // The manage column is the enemy set; episode 922 gets 0 there, which makes it a story without a
  // battle.
  auto episode = [](const char* id, const char* story, const char* manage, const char* no) -> master_testing::Row {
    return {{"limited_event_episode_id", id},
            {"limited_event_story_id", story},
            {"enemy_manage_id", manage},
            {"episode_no", no},
            {"name", std::string("Episode ") + id}};
  };
  // The last episode of story 90: a boss with an evaluation reward and a character of its own.
  auto episode903 = [&] {
    // Starts from the common row and appends columns that episode() does not set, so no column
    // appears twice.
    master_testing::Row row = episode("903", "90", "1", "3");
    row.insert(row.end(), {{"boss_flg", "1"},
                           {"evaluation_reward_type", "4"},
                           {"evaluation_reward_id", "0"},
                           {"evaluation_reward_count", "300"},
                           {"character_id", "8"},
                           {"variation_id", "1"},
                           {"episode_cubism_set_id", "4"}});
    return row;
  };
  // Story 91 uses motion set 3 and episode 903 set 4. Their numbers differ throughout, so a figure
  // built from the wrong set shows up at once.
  return {master_testing::TableOf<MasterEpisodeCubismSet>(
              {{{"episode_cubism_set_id", "3"}, {"body_motion", "11"}, {"eye_motion", "12"}, {"mouth_motion", "13"}},
               {{"episode_cubism_set_id", "4"}, {"body_motion", "21"}, {"eye_motion", "22"}, {"mouth_motion", "23"}}}),
          master_testing::TableOf<MasterLimitedEvent>({{{"limited_event_id", "9"},
                                                        {"quest_type", "31"},
                                                        {"name", "Demo marathon"},
                                                        {"start_date", day(-1)},
                                                        {"end_date", day(1)},
                                                        {"result_start_date", day(2)},
                                                        {"result_end_date", day(3)},
                                                        {"point_reward_flg", "1"},
                                                        {"point_ranking_flg", "1"},
                                                        {"tutorial_popup_id", "31"}}}),
          master_testing::TableOf<MasterLimitedEventStory>({{{"limited_event_story_id", "90"},
                                                             {"limited_event_id", "9"},
                                                             {"story_no", "1"},
                                                             {"story_type", "1"},
                                                             {"location", "5"},
                                                             {"situation", "2"},
                                                             {"name", "First"}},
                                                            {{"limited_event_story_id", "91"},
                                                             {"limited_event_id", "9"},
                                                             {"story_no", "2"},
                                                             {"story_type", "2"},
                                                             {"character_id", "7"},
                                                             {"variation_id", "2"},
                                                             {"episode_cubism_set_id", "3"},
                                                             {"name", "Last"}},
                                                            {{"limited_event_story_id", "92"},
                                                             {"limited_event_id", "9"},
                                                             {"story_no", "3"},
                                                             {"story_type", "1"},
                                                             {"name", "Locked"}}}),
          master_testing::TableOf<MasterLimitedEventEpisode>({episode("901", "90", "1", "1"), episode("902", "90", "1", "2"),
                                                              episode903(), episode("911", "91", "1", "1"),
                                                              episode("921", "92", "1", "1"), episode("922", "92", "0", "2")}),
          master_testing::TableOf<MasterLimitedEventPointReward>({reward("1", "100"), reward("2", "500"), reward("3", "1000")}),
          // Places 1 to 3: slots 1 (money) and 3 (friend points) filled (two lines).
          master_testing::TableOf<MasterLimitedEventRankingReward>({{{"limited_event_id", "9"},
                                                                     {"limited_event_ranking_reward_id", "1"},
                                                                     {"ranking_range_from", "1"},
                                                                     {"ranking_range_to", "3"},
                                                                     {"reward_type1", "4"},
                                                                     {"reward_id1", "0"},
                                                                     {"reward_count1", "5000"},
                                                                     {"reward_type3", "5"},
                                                                     {"reward_id3", "0"},
                                                                     {"reward_count3", "100"}}}),
          master_testing::TableOf<MasterConfig>({{{"config_id", "9"}, {"param", "1000"}}})};
}

// The process id keeps test processes that run side by side out of each other's files.
fs::path MarathonScreensRoot() { return fs::temp_directory_path() / ("marathon-screens-" + std::to_string(::getpid())); }

// The callback keeps the raw pointer, so the vector must live as long as the server that prints.
testserver::ServerOptions MarathonScreensOptions(std::vector<std::string>* lines) {
  testserver::ServerOptions o;
  o.root = MarathonScreensRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

// A released record with its id alone; tests that need tries, clears or flags fill them in
// afterwards.
LimitedEventEpisodeInfo MarathonScreensReleased(int32_t episodeId) {
  LimitedEventEpisodeInfo info;
  info.LimitedEventEpisodeId = episodeId;
  return info;
}

// Runs the real screens against the loopback server. SetUp gives server and client the same
// tables, puts recorders in place of the log and the quest services, and releases three episodes;
// the tests then tap their way through and read the screens, the log and the recorders.
class MarathonScreensScenario : public testing_support::ClientScenario {
 protected:
  // The button of the shown story or episode cell of that id (the cells are named after it).
  template <class Cell>
  static LudraButton* CellButton(int32_t id) {
    // A missing object, or one without this cell component, ends in null instead of a crash.
    engine::GameObject* g = engine::FindUiObject(Cell::kCellNamePrefix + std::to_string(id), false);
    Cell* cell = g ? g->GetComponent<Cell>() : nullptr;
    return cell ? cell->_button.get() : nullptr;
  }
  MarathonScreensScenario() : ClientScenario(MarathonScreensOptions(&lines)) {}
  // The files and the answers must be in place before the base SetUp runs, and the client's master
  // file, hooks and player data follow it.
  void SetUp() override {
    fs::create_directories(MarathonScreensRoot());
    // The server's tables come from the same function as the client's master file below, so ids,
    // periods and thresholds agree on both sides.
    content::WriteServerTables(MarathonScreensTables(), MarathonScreensRoot().string());
    // Each clear of episode 901 is worth 200 points. The second bot's name holds markup, which the
    // ranking test needs.
    std::ofstream(MarathonScreensRoot() / "marathon.json")
        << R"({"EpisodePoints":{"901":200},"Bots":[{"Name":"Aster","Point":600},{"Name":"<b>Bram</b>","Point":150}]})";
    // The endpoint answers come first because the quest and marathon answers are installed into
    // what they return.
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallQuestAnswers(server, answers);
    testserver::InstallMarathonAnswers(server, answers);
    // The server reads now each time it needs the time, so a test moves the clock by assigning to
    // it.
    server.SetClock([this] { return now.load(); });
    ClientScenario::SetUp();
    // Drops the master data in use before the new file is written, and TearDown does it again, so
    // no rows carry over between tests.
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(MarathonScreensTables(), MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The client's time is the one in the session's API info, so a new value of now reaches the
    // screens with a later answer and not at the moment it is assigned.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return ApiServices::Session().GetApiInfo().Time; };
    Localization::LoadTable(
        "English",
        "Key,English\nMarathonEventTopTotalPoint,{0} pt\nMarathonEventTopNextRewardPoint,{0} pt to go\n"
        "MarathonEventTopMyRanking,No. {0}\nMarathonEventTopRankingOut,out\nMarathonEventTopAggregating,tallying\n"
        "MarathonEventTopNextQuest,Next quest\n"
        "MarathonEventPoint,{0} pt\nMarathonRewardBoardTotalPoint,{0} pt\nMarathonRewardBoardNextPoint,{0} to go\n");
    // Keeps the see-log lines in order, so a test can look at the whole history or just the latest
    // one.
    SeeLine::Sink() = [this](const std::string& line) { seen.push_back(line); };
    Popups::RegisterCommonPopupTemplates();
    InstallEvent();
    // The quest area's cell services (the quest area is not linked here): what the cells ask.
    auto& quest = QuestEntryServices::Get();
    // The recorders only store what a cell asked for and draw nothing, so tests check the request
    // and not the look of the signs.
    quest.questStatusLabel = [this](engine::Text* label, QuestStatus status) { statusLabels.emplace_back(label, status); };
    quest.episodeClearMarks = [this](LineUpImageGroupView* view, int32_t total, int32_t released,
                                     const std::vector<QuestStatus>& statuses) {
      clearMarks.push_back({view, total, released, statuses});
    };
    quest.episodeCellBadges = [this](engine::Transform* root, const EpisodeInfoModelBase& episode,
                                     const EpisodeCellBadgeSetting& setting) {
      badges.push_back({root, episode.EpisodeId(), setting});
    };
    // The place depends on the character id: character 7 stands at (70, 5) and character 8 at (80,
    // 5), which ties a figure's position to its character.
    quest.questSelectCharacterPosition = [](int32_t characterId) { return engine::Vector2{characterId * 10.0f, 5}; };
    const std::string party(ScreenNameText(ScreenName::PartySelectScreen));
    // Registered under the screen's own name, by which a transition finds its template.
    engine::Templates::Register(party, [party] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<MarathonScreensTestPartySelect>(party, view);
    });
    auto& data = DataManager::MutablePlayerData();
    // Episode 902 and all of story 92 stay locked. Story 90 is thus partly released, 91 fully and
    // 92 not at all.
    data.LimitedEventEpisodeInfoList = {MarathonScreensReleased(901), MarathonScreensReleased(903), MarathonScreensReleased(911)};
    world->Tick();
  }
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void TearDown() override {
    // The sink captures this fixture, so it must be gone before the fixture is.
    SeeLine::Sink() = nullptr;
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    // The singletons and the master data are dropped before the base tears down, and the files go
    // last.
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
    fs::remove_all(MarathonScreensRoot());
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  template <class T>
  T* Arrive() {
    // Holds the result of the last check, so it is null while a screen of another type is current.
    // That is why the tests assert on it before use.
    T* screen = nullptr;
    RunUntil([&] {
      screen = dynamic_cast<T*>(M()->CurrentScreen());
      // The right type alone is not enough: during a change the new screen may be current before
      // its transition has finished.
      return screen && !M()->IsScreenChanging();
    });
    return screen;
  }
  MarathonEventTopScreenPresenter* EnterTop() {
    MarathonEventTopScreenPresenter::Open(9, false);
    auto* top = Arrive<MarathonEventTopScreenPresenter>();
    // Arriving does not mean the standing has been fetched. Waiting until the top is no longer
    // busy lets tests read its texts straight away.
    if (top) RunUntil([&] { return !top->IsBusy(); });
    return top;
  }
  template <class T>
  T* WaitActive() {
    T* found = nullptr;
    RunUntil([&] {
      for (auto* p : engine::FindObjectsOfType<T>())
        if (p->CurrentState() == PopupState::Active) found = p;
      return found != nullptr;
    });
    return found;
  }
  // One clear of episode 901 on the server: 200 points.
  void ClearEpisode901() {
    // Plays a start and a clear through the quest API, as a battle would, so the points are the
    // server's own count and not a value set by the test.
    RequestQuestStart start;
    start.EpisodeId = 901;
    start.QuestType = 31;
    start.PartyNo = 1;
    // Filled by the callback. It stays empty if no answer came, which the assertion below catches
    // before the token is read.
    std::optional<ResponseQuestStart> started;
    ASSERT_TRUE(Run(QuestApi::RequestQuestStartEnumerator(start, [&](const ResponseQuestStart& r) { started = r; })));
    ASSERT_TRUE(started && started->Token);
    // The clear has to name the token of its own start.
    ASSERT_TRUE(Run(QuestApi::RequestQuestClearEnumerator(*started->Token, BattleInfo{}, nullptr)));
  }
  std::vector<std::string> SeenMarathonLines() const {
    std::vector<std::string> out;
    // Keeps the lines that begin with the marathon prefix; the log also receives lines from
    // elsewhere.
    for (const auto& l : seen)
      if (l.rfind("see: event marathon", 0) == 0) out.push_back(l);
    return out;
  }
  // One request for a story cell's clear marks; view tells which cell asked.
  struct ClearMarksCall {
    LineUpImageGroupView* view;
    int32_t total, released;
    std::vector<QuestStatus> statuses;
  };
  // One request for an episode cell's badges; root tells which cell asked.
  struct BadgesCall {
    engine::Transform* root;
    int32_t episodeId;
    EpisodeCellBadgeSetting setting;
  };
  // The last call for the cell of that id.
  template <class Call, class Cell>
  static const Call* LastFor(const std::vector<Call>& calls, Cell* cell) {
    // Searches from the newest call, because a cell asks again each time it is set up and only the
    // latest request describes what it shows now.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      // Decides at compile time by the call's members: a clear marks call has a view and a badges
      // call has a root. The pointer is then matched with the cell's own part.
      if constexpr (requires { it->view; }) {
        if (it->view == cell->_episodeClearMarks.get()) return &*it;
      } else {
        if (it->root == cell->_questViewRoot.get()) return &*it;
      }
    }
    return nullptr;
  }
  template <class Cell>
  static Cell* CellOf(int32_t id) {
    // The same lookup as CellButton, for tests that need the cell's parts and not just its button.
    engine::GameObject* g = engine::FindUiObject(Cell::kCellNamePrefix + std::to_string(id), false);
    return g ? g->GetComponent<Cell>() : nullptr;
  }
  // The server's clock; its callback reads this value.
  std::atomic<int64_t> now{kMarathonScreensNow};
  std::vector<std::string> lines, seen;
  std::vector<std::pair<engine::Text*, QuestStatus>> statusLabels;
  std::vector<ClearMarksCall> clearMarks;
  std::vector<BadgesCall> badges;
};

// Checks the top twice, with no points and after three clears, so both the first layout and a
// refresh of the open screen are covered.
TEST_F(MarathonScreensScenario, MarathonTopShowsTheStandingTheServerKeeps) {
  auto* top = EnterTop();
  ASSERT_NE(top, nullptr);
  // With 0 points the player has no place, and the first threshold is the full 100 away.
  EXPECT_EQ(SeenMarathonLines(), (std::vector<std::string>{"see: event marathon 9 points 0 ranking out next 100"}));
  auto* v = top->TopView();
  EXPECT_EQ(v->_totalPointText->text(), "0 pt");
  EXPECT_EQ(v->_nextRewardPointText->text(), "100 pt to go");
  EXPECT_EQ(v->_myRankingText->text(), "out");
  // The event has the point reward flag and no travel rewards, so only the point layout may show.
  EXPECT_TRUE(v->_pointEventRoot->activeSelf());
  EXPECT_FALSE(v->_travelEventRoot->activeSelf());
  EXPECT_FALSE(v->_exchangeButton->gameObject()->activeSelf()) << "no exchange";
  EXPECT_TRUE(v->_rankingButton->gameObject()->activeSelf());
  EXPECT_TRUE(v->_rewardListButton->gameObject()->activeSelf());
  EXPECT_TRUE(v->_questButton->interactable());
  EXPECT_TRUE(v->_nextQuestText->gameObject()->activeSelf());
  EXPECT_EQ(v->_nextQuestText->text(), "Next quest") << "the quest button's label";
  EXPECT_TRUE(v->_rankingButton->interactable());
  EXPECT_FALSE(v->_pointCompleteRewardObj->activeSelf());
  // The how-to-play page is marked shown for the event once.
  const auto& howTo = LudraLocalSaveManager::LocalData().MarathonEventSaveData.HowToPlayEventIdList;
  // howTo refers to the live save data, so the same check further down also sees whatever the
  // second request might have added.
  EXPECT_EQ(std::count(howTo.begin(), howTo.end(), 9), 1);

  // Three clears reach 600 on the server, a bot's points reached later: second place.
  for (int i = 0; i < 3; ++i) ClearEpisode901();
  // The top stays open and only its request runs again, which must refresh the texts already on
  // screen.
  ASSERT_TRUE(Run(top->RequestTopEnumerator()));
  // Three clears at 200 make 600, level with the first bot, which got there earlier. The
  // thresholds 100 and 500 are passed, so the next is 1000 - 600 = 400 away.
  EXPECT_EQ(SeenMarathonLines().back(), "see: event marathon 9 points 600 ranking 2 next 400");
  EXPECT_EQ(v->_myRankingText->text(), "No. 2");
  // A second visit to the same event must not add its id again.
  EXPECT_EQ(std::count(howTo.begin(), howTo.end(), 9), 1);
}

TEST_F(MarathonScreensScenario, MarathonTopAggregatesAfterTheEndAndEndsAtTheResults) {
  // One second after the end. The end itself still counts as open, so the extra second is what
  // starts the tally.
  now = kMarathonScreensNow + kMarathonScreensDay + 1;
  auto* top = EnterTop();
  ASSERT_NE(top, nullptr);
  auto* v = top->TopView();
  // Points and next reward are still told while tallying; only the place is held back.
  EXPECT_EQ(SeenMarathonLines().back(), "see: event marathon 9 points 0 ranking tallying next 100");
  EXPECT_EQ(v->_myRankingText->text(), "tallying");
  EXPECT_TRUE(v->_rankingButton->gameObject()->activeSelf());
  EXPECT_FALSE(v->_rankingButton->interactable()) << "tallying: the ranking waits";
  EXPECT_FALSE(v->_questButton->interactable());
  EXPECT_FALSE(v->_nextQuestText->gameObject()->activeSelf());
  EXPECT_TRUE(v->_aggregationTimeObj->activeSelf()) << "a point ranking shows when the results come";
  EXPECT_FALSE(v->_eventEndObj->activeSelf());

  // One second into the results: the ranking can be opened again, while the quest button stays
  // locked because the event is over.
  now = kMarathonScreensNow + 2 * kMarathonScreensDay + 1;
  // The new time comes to the client with this answer, so the texts and buttons must not be
  // checked before it.
  ASSERT_TRUE(Run(top->RequestTopEnumerator()));
  EXPECT_EQ(SeenMarathonLines().back(), "see: event marathon 9 points 0 ranking out next 100");
  EXPECT_TRUE(v->_rankingButton->interactable());
  EXPECT_FALSE(v->_questButton->interactable());
  EXPECT_FALSE(v->_aggregationTimeObj->activeSelf());
  EXPECT_TRUE(v->_eventEndObj->activeSelf());
}

// Covers the tab for a player without a place, the list of the top places, and the same popup
// filled with a medal event's data.
TEST_F(MarathonScreensScenario, MarathonRankingPopupShowsTheNearAndTopTabs) {
  auto* top = EnterTop();
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(engine::testing::Tap(top->TopView()->_rankingButton));
  auto* popup = WaitActive<MarathonRankingListPopup>();
  ASSERT_NE(popup, nullptr);
  // The player has no points, so the server gives no place and the popup opens on the player's own
  // tab without a list.
  EXPECT_TRUE(popup->IsOutOfRanking);
  EXPECT_FALSE(popup->IsRefresh());
  EXPECT_EQ(popup->SelectedTab(), MarathonRankingListPopup::TabRankingCategory::TabMyRanking);
  EXPECT_TRUE(popup->_outOfRankingObj->activeSelf()) << "out of the ranking: the object in place of the list";
  EXPECT_FALSE(popup->_listRoot->activeSelf());
  // The second tab needs no place of the player's own, so the list returns and the notice goes.
  EXPECT_TRUE(engine::testing::Tap(popup->_tabButtons[1]));
  EXPECT_EQ(popup->SelectedTab(), MarathonRankingListPopup::TabRankingCategory::TabTopRanking);
  EXPECT_FALSE(popup->_outOfRankingObj->activeSelf());
  EXPECT_TRUE(popup->_listRoot->activeSelf());
  // The bots in place order; a typed tag stays text.
  ASSERT_EQ(popup->ShownRows().size(), 2u);
  EXPECT_EQ(popup->ShownRows()[0], "1 <noparse>Aster</noparse> 600 pt");
  EXPECT_EQ(popup->ShownRows()[1], "2 <noparse><b>Bram</b></noparse> 150 pt");
  // The recycled cells: place icons, the leader and title icons, no medal outside a medal event.
  auto cells = popup->_rankingListScrollPresenter->ScrollView->ShownCells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->_nameText->text(), "<noparse>Aster</noparse>");
  EXPECT_EQ(cells[0]->_pointText->text(), Localization::Format("MarathonEventPoint", "600"));
  // The second row must carry the icon of second place, which shows the icon follows the place and
  // not the cell.
  EXPECT_EQ(cells[1]->_topIcon->SpriteName(), SpriteNameUtility::GetRanking2());
  EXPECT_EQ(cells[0]->_frameImage->SpriteName(), SpriteNameUtility::GetListEmboss()) << "bots are not the player";
  EXPECT_TRUE(cells[0]->_playerButton->interactable());
  EXPECT_NE(cells[0]->CharacterIconRef.get(), nullptr);
  EXPECT_NE(cells[0]->AchievementIconRef.get(), nullptr);
  EXPECT_FALSE(cells[0]->_medalIcon->gameObject()->activeSelf());
  // A medal event: the medal at 56 × 56 beside the bare points.
  ResponseLimitedEventMarathonRanking medal;
  // This answer is built by hand and given straight to the popup, since event 9 has no medals and
  // the server would not send one.
  medal.TopRankingList = std::vector<RankingInfo>{RankingInfo{}};
  (*medal.TopRankingList)[0].Ranking = 4;
  (*medal.TopRankingList)[0].Point = 1234;
  popup->SetLimitedEventMarathonRankingData(medal, 40);
  // The tab is chosen again to fill the list from the new data; the two bots must then have given
  // way to the single new row.
  popup->SetTabButtonActive(MarathonRankingListPopup::TabRankingCategory::TabTopRanking);
  cells = popup->_rankingListScrollPresenter->ScrollView->ShownCells();
  ASSERT_EQ(cells.size(), 1u);
  // The same kind of number without the point unit, with a separator for the thousands.
  EXPECT_EQ(cells[0]->_pointText->text(), "1,234");
  EXPECT_TRUE(cells[0]->_medalIcon->gameObject()->activeSelf());
  // The exact size matters because the icon sits on the same line as the number.
  EXPECT_EQ(cells[0]->_medalIcon->gameObject()->rectTransform()->sizeDelta(), (engine::Vector2{56, 56}));
  EXPECT_FALSE(cells[0]->_topIcon->gameObject()->activeSelf()) << "no top icon from the fourth place on";
}

TEST_F(MarathonScreensScenario, MarathonRewardListOpensAtTheLastReachedThreshold) {
  // Cleared before the top is entered, so the first standing it fetches already holds the 600
  // points.
  for (int i = 0; i < 3; ++i) ClearEpisode901();  // 600 points
  auto* top = EnterTop();
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(engine::testing::Tap(top->TopView()->_rewardListButton));
  auto* popup = WaitActive<MarathonRewardListPopup>();
  ASSERT_NE(popup, nullptr);
  const auto& cells = popup->PointRewards().Cells;
  ASSERT_EQ(cells.size(), 3u);
  // 600 points reach the thresholds 100 and 500 but not 1,000, so the first two rows are received
  // and the third is not.
  EXPECT_TRUE(cells[0].IsGet);
  EXPECT_TRUE(cells[1].IsGet);
  EXPECT_FALSE(cells[2].IsGet);
  // Index 1 is the 500 row, the highest one reached. The list opens there and not at its start.
  EXPECT_EQ(popup->PointScrollIndex(), 1);
  // The point tab's recycled cells: the threshold, the marks of a reached row and one icon each.
  ASSERT_NE(popup->_pointRewardScrollPresenter, nullptr);
  const auto pointCells = popup->_pointRewardScrollPresenter->ScrollView->ShownCells();
  ASSERT_EQ(pointCells.size(), 3u);
  // The expected thresholds in row order; the last one also checks the separator for thousands.
  const char* needs[] = {"100", "500", "1,000"};
  for (size_t i = 0; i < pointCells.size(); ++i) {
    EXPECT_EQ(pointCells[i]->_needPointText->text(), needs[i]);
    EXPECT_EQ(pointCells[i]->_completeIcon->activeSelf(), i < 2) << i;
    EXPECT_EQ(pointCells[i]->_grayMask->activeSelf(), i < 2) << i;
    ASSERT_EQ(pointCells[i]->Icons().size(), 1u);
    // Reward type 4 must give the money icon, here as in the ranking rows below.
    EXPECT_NE(pointCells[i]->Icons()[0]->GetComponent<MoneyIcon>(), nullptr);
  }
  // Point rewards and a ranking: both tabs, the point tab first, no title.
  EXPECT_EQ(popup->SelectedTab(), MarathonRewardListPopup::TabRewardCategory::TabPoint);
  EXPECT_TRUE(popup->_tabButtons[0]->gameObject()->activeSelf());
  EXPECT_FALSE(popup->_titleRoot->activeSelf());
  EXPECT_TRUE(popup->_pointListRoot->activeSelf());
  EXPECT_FALSE(popup->_rankingListRoot->activeSelf());
  // The ranking tab: one recycled cell per ranking reward row, its range and its reward lines.
  EXPECT_TRUE(engine::testing::Tap(popup->_tabButtons[1]));
  EXPECT_TRUE(popup->_rankingListRoot->activeSelf());
  const auto rewardCells = popup->_rankingRewardScrollView->ShownCells();
  ASSERT_EQ(rewardCells.size(), 1u);
  EXPECT_EQ(rewardCells[0]->_rankingRangeText->text(), Localization::Format("RankingRange", 1, 3));
  const std::string lines = rewardCells[0]->_rewardNameText->text();
  // Each reward line ends in a line break, so two breaks mean two lines: the empty second slot
  // leaves no blank one.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
  // Counts are written without a separator here, unlike the thresholds on the point tab.
  EXPECT_NE(lines.find(" ×5000\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find(" ×100\n"), std::string::npos) << lines;
  // The template's icon factory makes one icon per filled slot, in slot order.
  const auto& icons = rewardCells[0]->Icons();
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_NE(icons[0]->GetComponent<MoneyIcon>(), nullptr);
  EXPECT_NE(icons[1]->GetComponent<FriendPointIcon>(), nullptr);
  EXPECT_EQ(icons[1]->gameObject()->transform()->parent(), rewardCells[0]->_rewardIconRoot.get());
  // The list shown again (a recycled cell set up anew) keeps one icon per slot.
  EXPECT_TRUE(engine::testing::Tap(popup->_tabButtons[0]));
  EXPECT_TRUE(engine::testing::Tap(popup->_tabButtons[1]));
  // Setting the cell up again must reuse or replace its icons. If it only added new ones, the root
  // would hold four children here.
  EXPECT_EQ(popup->_rankingRewardScrollView->ShownCells()[0]->_rewardIconRoot->childCount(), 2);
}

// Walks the whole road once, from the top through both selections to the party select and back,
// and follows the reward board along it.
TEST_F(MarathonScreensScenario, MarathonTransitionFromTheTopToThePartySelectCarriesTheBoard) {
  auto* top = EnterTop();
  ASSERT_NE(top, nullptr);
  // The board belongs to no screen, so one reference serves for the whole test while its view
  // comes and goes.
  auto& board = MarathonRewardBoradPresenter::Instance();
  EXPECT_TRUE(engine::testing::Tap(top->TopView()->_questButton));
  auto* stories = Arrive<MarathonEventStorySelectPresenter>();
  ASSERT_NE(stories, nullptr);
  // The released stories, the highest number first; story 92 has nothing released.
  ASSERT_EQ(stories->CellDataList().size(), 2u);
  EXPECT_EQ(stories->CellDataList()[0].StoryInfoModel->StoryId(), 91);
  EXPECT_EQ(stories->CellDataList()[1].StoryInfoModel->StoryId(), 90);
  // The total counts the master's three episodes, although only two of them are released.
  EXPECT_EQ(stories->CellDataList()[1].StoryInfoModel->EpisodeTotalCount(), 3);
  // The focus starts on the first cell, the story with the highest number.
  EXPECT_EQ(stories->StoryModel()->FocusedCellData.StoryInfoModel->StoryId(), 91);
  ASSERT_NE(board.View(), nullptr);
  EXPECT_EQ(board.View()->_totalPointText->text(), "0 pt");
  EXPECT_EQ(board.View()->_nextRewardPointText->text(), "100 to go");
  EXPECT_FLOAT_EQ(board.View()->CanvasGroupAlpha(), 1.0f) << "faded in beside the screen";
  // Remembered only to be compared with the later view, to show that the board was kept and not
  // rebuilt.
  MarathonRewardBoradView* first = board.View();

  EXPECT_TRUE(engine::testing::Tap(CellButton<MarathonEventStoryScrollViewCell>(90)));
  auto* episodes = Arrive<MarathonEventEpisodeSelectPresenter>();
  ASSERT_NE(episodes, nullptr);
  EXPECT_EQ(board.View(), first) << "the board came along";
  EXPECT_FLOAT_EQ(board.View()->CanvasGroupAlpha(), 1.0f);
  // Two of three episodes released: the last in master order first.
  ASSERT_EQ(episodes->CellDataList().size(), 2u);
  // Episode 902 is locked, so 903 is followed directly by 901.
  EXPECT_EQ(episodes->CellDataList()[0].EpisodeInfoModel->EpisodeId(), 903);
  EXPECT_EQ(episodes->CellDataList()[1].EpisodeInfoModel->EpisodeId(), 901);
  EXPECT_EQ(episodes->EpisodeView()->_storyTitleText->text(), "First");
  EXPECT_FALSE(episodes->EpisodeView()->_normalDifficultyButton->activeSelf());
  // The view change turns every cell to the mission face and back.
  EXPECT_TRUE(engine::testing::Tap(episodes->EpisodeView()->_changeInfoButton));
  // The model's flag and each cell's flag must change together, since the cells draw from their
  // own.
  EXPECT_TRUE(episodes->EpisodeModel()->IsMissionView);
  for (const auto& c : episodes->CellDataList()) EXPECT_TRUE(c.IsMissionView);
  EXPECT_TRUE(engine::testing::Tap(episodes->EpisodeView()->_changeInfoButton));
  for (const auto& c : episodes->CellDataList()) EXPECT_FALSE(c.IsMissionView);

  // Only a rise is asked for below, so further saves along the way do not disturb the test.
  const int saves = LudraLocalSaveManager::SaveCount();
  EXPECT_TRUE(engine::testing::Tap(CellButton<MarathonEventEpisodeScrollViewCell>(901)));
  EXPECT_GT(LudraLocalSaveManager::SaveCount(), saves) << "the quest's event saved before the party select";
  // The saved event is what the way back from the battle depends on, so it has to be the event of
  // the tapped episode.
  EXPECT_EQ(LudraLocalSaveManager::LocalData().MarathonEventSaveData.LimitedEventModel.LimitedEventId, 9);
  ASSERT_NE(Arrive<MarathonScreensTestPartySelect>(), nullptr);
  // Written before the party select opens, because that screen takes the episode from this
  // storage.
  EXPECT_EQ(QuestStageStorageModel::Instance().SelectedEpisodeId(), 901);
  EXPECT_EQ(QuestStageStorageModel::Instance().QuestType(), QuestType::Marathon);
  EXPECT_EQ(board.View(), nullptr) << "the party select ends the board";
  EXPECT_FALSE(board.IsAlive) << "an ended board carries nothing on";

  // Back from the party select (no opener names the story): the story of the episode chosen, as
  // the player's records stand now (episode 902 released meanwhile), with a new board.
  DataManager::MutablePlayerData().LimitedEventEpisodeInfoList.push_back(MarathonScreensReleased(902));
  // A move back straight from the party select, so no story cell was tapped to say which story to
  // show.
  M()->MoveScreen(ScreenName::MarathonEventEpisodeSelectScreen, {.dispose = true, .back = true});
  episodes = Arrive<MarathonEventEpisodeSelectPresenter>();
  ASSERT_NE(episodes, nullptr);
  // The new record stands last in the player's list, yet 902 appears between 903 and 901, in its
  // master place.
  ASSERT_EQ(episodes->CellDataList().size(), 3u);
  EXPECT_EQ(episodes->CellDataList()[0].EpisodeInfoModel->EpisodeId(), 903);
  EXPECT_EQ(episodes->CellDataList()[1].EpisodeInfoModel->EpisodeId(), 902);
  EXPECT_EQ(episodes->EpisodeView()->_storyTitleText->text(), "First");
  // The old board ended at the party select, so the selection has to make one again for itself.
  EXPECT_NE(board.View(), nullptr);
}

// A story-only episode (no enemy set) goes to the quest area's start check, which plays its scene:
// the check gets the marathon quest, the episode, its story and its status (never tried: New);
// no party select opens.
TEST_F(MarathonScreensScenario, MarathonStoryOnlyEpisodeGoesToTheQuestStartCheck) {
  // Story 92 becomes visible through this one record. Its count and clear time are 0, which is
  // what makes the status New.
  LimitedEventEpisodeInfo story = MarathonScreensReleased(922);
  story.ChallengeCount = 0;
  story.FirstClearTime = 0;
  DataManager::MutablePlayerData().LimitedEventEpisodeInfoList.push_back(story);
  // One entry per call, in the order stamina, quest type, episode, enemy set, status, story.
  std::vector<std::vector<int32_t>> asked;
  // The recorder drops the callback it is given, so nothing starts and the test sees just the
  // arguments.
  std::function<void(engine::MonoBehaviour*, int32_t, std::function<void()>, int32_t, int32_t, int32_t, int32_t, int32_t)>
      record = [&asked](engine::MonoBehaviour*, int32_t stamina, std::function<void()>, int32_t questType, int32_t episodeId,
                        int32_t enemyManageId, int32_t questStatus, int32_t storyId) {
        asked.push_back({stamina, questType, episodeId, enemyManageId, questStatus, storyId});
      };
  // Replaced before the top is entered, so the tap on the episode can only reach the recorder.
  auto replaced = engine::ReplaceHook(QuestEntryServices::Get().questConfirm, record);
  auto* top = EnterTop();
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(engine::testing::Tap(top->TopView()->_questButton));
  ASSERT_NE(Arrive<MarathonEventStorySelectPresenter>(), nullptr);
  EXPECT_TRUE(engine::testing::Tap(CellButton<MarathonEventStoryScrollViewCell>(92)));
  auto* episodes = Arrive<MarathonEventEpisodeSelectPresenter>();
  ASSERT_NE(episodes, nullptr);
  EXPECT_TRUE(engine::testing::Tap(CellButton<MarathonEventEpisodeScrollViewCell>(922)));
  // Leaves a few frames for a wrong transition to begin; without them the last check would pass
  // too early.
  world->Ticks(5);
  // A single call: no stamina, quest type 31, episode 922, enemy set 0, status New and story 92.
  EXPECT_EQ(asked, (std::vector<std::vector<int32_t>>{{0, 31, 922, 0, static_cast<int32_t>(QuestStatus::New), 92}}));
  // The choice is saved for a story as well, just as for an episode with a battle.
  EXPECT_EQ(LudraLocalSaveManager::LocalData().MarathonEventSaveData.LimitedEventModel.LimitedEventId, 9);
  EXPECT_EQ(M()->CurrentScreen(), episodes) << "no party select for a story";
}

// Goes down to the episodes and back up twice, to show at which step the board ends.
TEST_F(MarathonScreensScenario, MarathonTransitionBackFromTheStoriesEndsTheBoard) {
  auto* top = EnterTop();
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(engine::testing::Tap(top->TopView()->_questButton));
  auto* stories = Arrive<MarathonEventStorySelectPresenter>();
  ASSERT_NE(stories, nullptr);
  ASSERT_NE(MarathonRewardBoradPresenter::Instance().View(), nullptr);
  EXPECT_TRUE(engine::testing::Tap(CellButton<MarathonEventStoryScrollViewCell>(91)));
  auto* episodes = Arrive<MarathonEventEpisodeSelectPresenter>();
  ASSERT_NE(episodes, nullptr);
  // Called directly on the screen, as its back button would.
  episodes->OnBackScreen();
  stories = Arrive<MarathonEventStorySelectPresenter>();
  ASSERT_NE(stories, nullptr);
  EXPECT_NE(MarathonRewardBoradPresenter::Instance().View(), nullptr) << "back to the stories keeps the board";
  stories->OnBackScreen();
  ASSERT_NE(Arrive<MarathonEventTopScreenPresenter>(), nullptr);
  // Leaving the selections for the top ends the board, while the step between the two selections
  // did not.
  EXPECT_EQ(MarathonRewardBoradPresenter::Instance().View(), nullptr);
  // The top's recorded way back must be the extra quest top. If it were the story selection just
  // left, back would lead in a circle.
  EXPECT_EQ(M()->LastTransitionHistoryDictionary().at(ScreenName::MarathonEventTopScreen), ScreenName::ExtraQuestTopScreen);
}

// After a marathon clear: the move the saved quest event, the event's period and the cleared
// episode's place lead to (story 90's last episode 903 has story 91 after it, story 91's 911 has
// story 92).
TEST_F(MarathonScreensScenario, MarathonTransitionAfterAClearFollowsTheSavedEvent) {
  // One row of the table: saved is the event id in the local save with 0 for none, at is the
  // server time, and cleared tells whether the saved event is to be dropped.
  struct Case {
    const char* what;
    int32_t saved, episode, story;
    bool firstClear;
    int64_t at;
    InGameExitScreen screen;
    bool cleared;
  };
  // The first second in which the event is over; the row for the exact end, one second earlier,
  // still counts as in term.
  const int64_t after = kMarathonScreensNow + kMarathonScreensDay + 1;
  // A saved event that matches and is in term leads to a selection: the stories after the first
  // clear of a story's last episode when another story follows, otherwise the episodes. Nothing
  // saved, an ended event or another event's id leads to the top, and the last two also drop what
  // was saved.
  const Case cases[] = {
      {"nothing saved (a repeat clear)", 0, 901, 90, false, kMarathonScreensNow, InGameExitScreen::MarathonEventTopScreen, false},
      {"nothing saved, a first clear", 0, 903, 90, true, kMarathonScreensNow, InGameExitScreen::MarathonEventTopScreen, false},
      {"saved, in term, a repeat clear", 9, 903, 90, false, kMarathonScreensNow,
       InGameExitScreen::MarathonEventEpisodeSelectScreen, false},
      {"saved, a first clear not the story's last", 9, 901, 90, true, kMarathonScreensNow,
       InGameExitScreen::MarathonEventEpisodeSelectScreen, false},
      {"saved, the first clear of a story's last with a story after it", 9, 903, 90, true, kMarathonScreensNow,
       InGameExitScreen::MarathonEventStorySelectScreen, false},
      {"saved, a story after it though none of it is released", 9, 911, 91, true, kMarathonScreensNow,
       InGameExitScreen::MarathonEventStorySelectScreen, false},
      {"saved, the event's end exactly now", 9, 901, 90, false, kMarathonScreensNow + kMarathonScreensDay,
       InGameExitScreen::MarathonEventEpisodeSelectScreen, false},
      {"saved, the event ended since", 9, 903, 90, true, after, InGameExitScreen::MarathonEventTopScreen, true},
      {"another event saved", 7, 901, 90, false, kMarathonScreensNow, InGameExitScreen::MarathonEventTopScreen, true},
  };
  for (const auto& c : cases) {
    // Built anew for each row, so nothing read for one case reaches the next.
    InGameNextScreenInput in;
    in.QuestType = 31;
    in.EpisodeId = c.episode;
    in.StoryId = c.story;
    in.IsFirstClear = c.firstClear;
    in.ServerTime = c.at;
    // Completes the input from the master tables and the saved id, so it must run before Decide,
    // which gets the input alone.
    InGameNextScreen::ReadMarathonClear(in, c.saved);
    const InGameNextScreenMove move = InGameNextScreen::Decide(in);
    EXPECT_EQ(move.Screen, c.screen) << c.what;
    EXPECT_EQ(move.ClearSavedMarathonEvent, c.cleared) << c.what;
    // Event 9 in each case, even with 7 or nothing saved, so the id must come from the quest that
    // was cleared and not from the save.
    EXPECT_EQ(move.MarathonEventId, 9) << c.what;
    EXPECT_EQ(move.MarathonEpisodeId, c.episode) << c.what;
  }
}

// The battle's way back lands on each marathon screen set up as the screen expects.
TEST_F(MarathonScreensScenario, MarathonTransitionArrivalsFromABattle) {
  // The hook has to be set before it can be called; the move goes through it as it would at the
  // end of a battle.
  ASSERT_TRUE(InGameScreenBattle::NextScreenMoveHook());
  InGameNextScreenMove move;
  // The move carries an event and an episode but no story, so the episode selection has to find
  // the story itself.
  move.MarathonEventId = 9;
  move.MarathonEpisodeId = 903;
  move.Screen = InGameExitScreen::MarathonEventEpisodeSelectScreen;
  // True means that the move was taken and a screen change has begun.
  ASSERT_TRUE(InGameScreenBattle::NextScreenMoveHook()(move));
  auto* episodes = Arrive<MarathonEventEpisodeSelectPresenter>();
  ASSERT_NE(episodes, nullptr);
  ASSERT_NE(episodes->EpisodeModel()->StoryInfoModel, nullptr);
  EXPECT_EQ(episodes->EpisodeModel()->StoryInfoModel->StoryId(), 90) << "the story holding the cleared episode";
  EXPECT_EQ(episodes->EpisodeView()->_storyTitleText->text(), "First");
  // Location 5 and situation 2 come from the master row of story 90.
  EXPECT_EQ(episodes->BackgroundPath(), ResourcePathUtility::GetAdvBackgroundImagePath(5, 2));
  ASSERT_EQ(episodes->CellDataList().size(), 2u);

  // The same move with only its screen changed, now sent while a marathon screen is already open.
  move.Screen = InGameExitScreen::MarathonEventStorySelectScreen;
  ASSERT_TRUE(InGameScreenBattle::NextScreenMoveHook()(move));
  auto* stories = Arrive<MarathonEventStorySelectPresenter>();
  ASSERT_NE(stories, nullptr);
  // This background belongs to the event, so it is found by event id and not by story.
  EXPECT_EQ(stories->BackgroundPath(), ResourcePathUtility::GetExtraQuestMarathonEventStoryBackgroundPath(9));

  // Set on purpose before the move, so the false checked below proves that the arrival cleared it.
  MarathonEventScreenParam::Instance().SetIsChangeScreenFromBanner(true);
  move.Screen = InGameExitScreen::MarathonEventTopScreen;
  ASSERT_TRUE(InGameScreenBattle::NextScreenMoveHook()(move));
  ASSERT_NE(Arrive<MarathonEventTopScreenPresenter>(), nullptr);
  // The top's way back is set to the extra quest top although no such screen was open before it.
  EXPECT_EQ(M()->LastTransitionHistoryDictionary().at(ScreenName::MarathonEventTopScreen), ScreenName::ExtraQuestTopScreen);
  EXPECT_FALSE(MarathonEventScreenParam::Instance().IsChangeScreenFromBanner()) << "entered from the quest lists";
  EXPECT_EQ(MarathonEventStorageModel::Instance().EventId, 9);

  move.Screen = InGameExitScreen::RaidEventTopScreen;
  // False leaves the move free for another feature to take.
  EXPECT_FALSE(MarathonEventTransitions::Move(move)) << "not a marathon screen: left to the others";
}

// The exchange tab's back opens the event's top, entered as the top was entered.
TEST_F(MarathonScreensScenario, MarathonTopIsTheExchangeTabsWayBack) {
  // The shop calls the marathon top through this service, so it must have been filled in before it
  // can be used.
  ASSERT_TRUE(ShopEntryServices::Get().marathonEventTop);
  // Unlike the return from a battle, this road must leave the flag as it finds it, so true has to
  // survive the arrival.
  MarathonEventScreenParam::Instance().SetIsChangeScreenFromBanner(true);
  ShopEntryServices::Get().marathonEventTop(9);
  auto* top = Arrive<MarathonEventTopScreenPresenter>();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(MarathonEventScreenParam::Instance().EventId(), 9);
  EXPECT_TRUE(MarathonEventScreenParam::Instance().IsChangeScreenFromBanner()) << "a banner's entry still goes home on back";
}

// The story cells carry the quest signs: the progress label only once an episode has been played
// (story 90: Complete and Clear make Clear; story 91: played, never cleared, None), one clear mark
// per master episode; the episode cells the quest badges (story 90's episodes, the boss 903 with its
// evaluation reward, the limited-event kind, normal difficulty), turned to the mission face by the
// view change; beside each list stands the focused row's character at its quest-select place in
// the motions of its 2D-model set, without a balloon.
TEST_F(MarathonScreensScenario, MarathonSelectCellsShowTheQuestSignsBadgesAndTheFocusedCharacter) {
  // The arguments follow the fields that decide a status: tries, first clear time and the three
  // evaluation flags.
  auto record = [](int32_t id, int32_t challenges, int32_t firstClear, int32_t f1, int32_t f2, int32_t f3) {
    LimitedEventEpisodeInfo info = MarathonScreensReleased(id);
    info.ChallengeCount = challenges;
    info.FirstClearTime = firstClear;
    info.EvaluationId1ClearFlg = f1;
    info.EvaluationId2ClearFlg = f2;
    info.EvaluationId3ClearFlg = f3;
    return info;
  };
  // 901 is cleared with all three flags and counts as Complete, 903 with one flag as Clear. 911
  // was tried once, but its first clear time is 0, so it stays None.
  DataManager::MutablePlayerData().LimitedEventEpisodeInfoList = {record(901, 2, 5, 1, 1, 1), record(903, 1, 5, 1, 0, 0),
                                                                  record(911, 1, 0, 0, 0, 0)};
  auto* top = EnterTop();
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(engine::testing::Tap(top->TopView()->_questButton));
  auto* stories = Arrive<MarathonEventStorySelectPresenter>();
  ASSERT_NE(stories, nullptr);
  // Kept as pointers, since the recorded calls are matched to a cell through its own parts.
  auto* first = CellOf<MarathonEventStoryScrollViewCell>(90);
  auto* last = CellOf<MarathonEventStoryScrollViewCell>(91);
  ASSERT_TRUE(first && last);
  EXPECT_TRUE(first->_episodeProgressObject->activeSelf());
  EXPECT_FALSE(last->_episodeProgressObject->activeSelf()) << "nothing cleared yet: no progress label";
  // The loop would pass on an empty list, so this flag makes sure that at least one label was
  // asked for.
  bool labelled = false;
  for (const auto& [label, status] : statusLabels) {
    EXPECT_EQ(label, first->_episodeProgressText.get()) << "only the played story is labelled";
    // Story 90 holds one Complete and one Clear, and the lower of the two is the story's label.
    EXPECT_EQ(status, QuestStatus::Clear);
    labelled = true;
  }
  EXPECT_TRUE(labelled);
  const ClearMarksCall* marks90 = LastFor(clearMarks, first);
  ASSERT_NE(marks90, nullptr);
  EXPECT_EQ(marks90->total, 3);
  EXPECT_EQ(marks90->released, 2);
  // The released episodes come first, 901 and then 903, and the locked 902 fills the third place
  // with None.
  EXPECT_EQ(marks90->statuses, (std::vector<QuestStatus>{QuestStatus::Complete, QuestStatus::Clear, QuestStatus::None}));
  const ClearMarksCall* marks91 = LastFor(clearMarks, last);
  ASSERT_NE(marks91, nullptr);
  EXPECT_EQ(marks91->total, 1);
  EXPECT_EQ(marks91->released, 1);
  EXPECT_EQ(marks91->statuses, (std::vector<QuestStatus>{QuestStatus::None}));

  // Story 91, the highest number, is focused: its character.
  auto figure = stories->GetCubismCharacterInitialParametor();
  // Checked first, because a focused row without a character gives no figure at all.
  ASSERT_TRUE(figure.has_value());
  EXPECT_EQ(figure->CharacterData.CharacterId, 7);
  EXPECT_EQ(figure->CharacterData.VariationId, 2);
  // Character 7 times 10 gives x = 70, by the position service registered in SetUp.
  EXPECT_EQ(figure->CharacterData.CubismCharacterPosition, (engine::Vector2{70, 5}));
  // The motions 11, 12 and 13 are those of set 3, which the row of story 91 names.
  EXPECT_EQ(figure->AnimationData.BodyAnimId, 11);
  EXPECT_EQ(figure->AnimationData.EyeAnimId, 12);
  EXPECT_EQ(figure->AnimationData.MouthAnimId, 13);
  EXPECT_TRUE(figure->BalloonData.SerifText.empty());
  // The assets fetched ahead have to be those of the same character and variation, or the figure
  // would not be ready when it is shown.
  EXPECT_EQ(stories->GetPredownloadAssetkeyList(), (std::vector<std::string>{ResourcePathUtility::GetAdvChrPack(7, 2)}));

  EXPECT_TRUE(engine::testing::Tap(first->_button));
  auto* episodes = Arrive<MarathonEventEpisodeSelectPresenter>();
  ASSERT_NE(episodes, nullptr);
  auto* boss = CellOf<MarathonEventEpisodeScrollViewCell>(903);
  auto* opening = CellOf<MarathonEventEpisodeScrollViewCell>(901);
  ASSERT_TRUE(boss && opening);
  // The latest request of the boss cell, found through its view root.
  const BadgesCall* bossBadges = LastFor(badges, boss);
  ASSERT_NE(bossBadges, nullptr);
  EXPECT_EQ(bossBadges->episodeId, 903);
  EXPECT_FALSE(bossBadges->setting.IsMissionView);
  EXPECT_TRUE(bossBadges->setting.IsBoss);
  EXPECT_EQ(bossBadges->setting.Difficulty, 1);
  // The evaluation reward is passed on just as it stands in the row of episode 903: type 4, id 0,
  // count 300.
  EXPECT_EQ(bossBadges->setting.RewardType, 4);
  EXPECT_EQ(bossBadges->setting.RewardId, 0);
  EXPECT_EQ(bossBadges->setting.RewardCount, 300);
  EXPECT_EQ(bossBadges->setting.EpisodeKind, 2);
  EXPECT_FLOAT_EQ(bossBadges->setting.BossQuestTitleSize, 28);
  const BadgesCall* openingBadges = LastFor(badges, opening);
  ASSERT_NE(openingBadges, nullptr);
  EXPECT_EQ(openingBadges->episodeId, 901);
  // Episode 901 has no boss flag, so the badge follows the episode and is not shared by the list.
  EXPECT_FALSE(openingBadges->setting.IsBoss);
  auto episodeFigure = episodes->GetCubismCharacterInitialParametor();
  ASSERT_TRUE(episodeFigure.has_value()) << "the last episode, 903, is focused";
  // Character 8, variation 1 and motion set 4 are columns of episode 903 itself, not of its story.
  EXPECT_EQ(episodeFigure->CharacterData.CharacterId, 8);
  EXPECT_EQ(episodeFigure->CharacterData.VariationId, 1);
  EXPECT_EQ(episodeFigure->CharacterData.CubismCharacterPosition, (engine::Vector2{80, 5}));
  EXPECT_EQ(episodeFigure->AnimationData.BodyAnimId, 21);
  EXPECT_EQ(episodeFigure->AnimationData.MouthAnimId, 23);
  // The list settles on episode 901 (no character of its own): it becomes the focused one, and
  // the screen's character is then none; back on 903, its character again.
  auto* scroll = episodes->_episodeScrollPresenter->ScrollView.get();
  // Acts as a finished scroll: finds the row in the list as the scroll view has sorted it, makes
  // that row the fitted one and reports the change. The number set is an index, not an episode id,
  // and it stays unchanged if no row matches.
  const auto focusOn = [&](int32_t episodeId) {
    const auto& list = scroll->DataSortList();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].EpisodeInfoModel && list[i].EpisodeInfoModel->EpisodeId() == episodeId)
        scroll->PositionFitCommon()->CurrentFitCellNo = static_cast<int32_t>(i);
    episodes->OnCellFocusChanged();
  };
  focusOn(901);
  ASSERT_NE(episodes->EpisodeModel()->FocusedCellData.EpisodeInfoModel, nullptr);
  EXPECT_EQ(episodes->EpisodeModel()->FocusedCellData.EpisodeInfoModel->EpisodeId(), 901);
  // The figure must go when the focus reaches an episode without one; the character of 903 may not
  // stay behind.
  EXPECT_FALSE(episodes->GetCubismCharacterInitialParametor().has_value());
  focusOn(903);
  EXPECT_EQ(episodes->EpisodeModel()->FocusedCellData.EpisodeInfoModel->EpisodeId(), 903);
  // The character returns, so its absence came from the focused row and was not left as a lasting
  // state.
  ASSERT_TRUE(episodes->GetCubismCharacterInitialParametor().has_value());
  EXPECT_EQ(episodes->GetCubismCharacterInitialParametor()->CharacterData.CharacterId, 8);

  EXPECT_TRUE(engine::testing::Tap(episodes->EpisodeView()->_changeInfoButton));
  // Both cells are checked, because the button has to turn the whole list and not just the focused
  // row. The newest request counts, since older ones still show the first face.
  for (auto* cell : {boss, opening}) {
    const BadgesCall* call = LastFor(badges, cell);
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(call->setting.IsMissionView) << call->episodeId;
  }
}

// ---- the board alone ----

class MarathonRewardBoardTest : public ::testing::Test {
 protected:
  // Only a world to place objects in: no server, no master data and no screens, because the board
  // is driven directly here.
  void SetUp() override { world = std::make_unique<Zel::UI::testing::GameWorld>(); }
  void TearDown() override {
    // The board's presenter outlives a test. Its view must go while the world still exists, and
    // the flag is cleared so that the next test starts with a board that is not kept.
    MarathonRewardBoradPresenter::Instance().Destroy();
    MarathonRewardBoradPresenter::Instance().IsAlive = false;
    world.reset();
  }
  // Runs the steps for at most the given number of frames and tells whether they ended. A limit of
  // 1 therefore asks that they finish at once.
  bool RunSteps(engine::Steps steps, int frames = 120) {
    // Shared with the coroutine, which may still hold it after this function has returned because
    // the frames ran out.
    auto ended = std::make_shared<bool>(false);
    auto* host = engine::GameObject::Create("host")->AddComponent<engine::MonoBehaviour>();
    // The lambda captures nothing and takes its values as parameters. Those are copied into the
    // coroutine, while captures would be lost with the temporary lambda.
    host->StartCoroutine([](engine::Steps s, std::shared_ptr<bool> e) -> engine::Steps {
      // Waits for the inner steps to end, so the flag below is set only after the last of them.
      co_yield s;
      *e = true;
    }(std::move(steps), ended));
    for (int i = 0; i < frames && !*ended; ++i) world->Tick();
    return *ended;
  }
  std::unique_ptr<engine::TestWorld> world;
};

TEST_F(MarathonRewardBoardTest, MarathonRewardBoardIsMadeOnceAndKeptWhileAlive) {
  auto& board = MarathonRewardBoradPresenter::Instance();
  board.CreateRewardBorad();
  MarathonRewardBoradView* view = board.View();
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->CanvasGroupAlpha(), 0.0f) << "a new board starts transparent";
  // A second request must leave the existing board alone, or each screen would start over with a
  // transparent one.
  board.CreateRewardBorad();
  EXPECT_EQ(board.View(), view);

  // Already opaque, so there is nothing to fade and one frame is enough.
  view->SetCanvasGroupAlpha(1);
  auto fadeIn = board.FadeInScreenEnumerator();
  EXPECT_TRUE(RunSteps(std::move(fadeIn), 1)) << "already shown: ends at once";

  // The flag spares the board exactly one fade-out: the first clears the flag and leaves the view
  // opaque, which is how the board passes from one selection to the next.
  board.IsAlive = true;
  EXPECT_TRUE(RunSteps(board.FadeOutScreenEnumerator(), 1));
  EXPECT_FALSE(board.IsAlive);
  EXPECT_EQ(board.View(), view);
  EXPECT_FLOAT_EQ(view->CanvasGroupAlpha(), 1.0f);

  // With the flag gone, the same call now fades over several frames and destroys the view.
  EXPECT_TRUE(RunSteps(board.FadeOutScreenEnumerator()));
  EXPECT_EQ(board.View(), nullptr) << "the second fade-out fades and destroys";
}

TEST_F(MarathonRewardBoardTest, MarathonRewardBoardShowsCompleteOnceEveryRewardIsReached) {
  auto& board = MarathonRewardBoradPresenter::Instance();
  board.CreateRewardBorad();
  LimitedEventProgressModel progress;
  // No points left and no next reward is the state after the last threshold, which shows the
  // complete mark in place of the remaining points.
  board.SetPointReward(1200, 0, nullptr, progress);
  auto* v = board.View();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->pointRewardRoot->activeSelf());
  EXPECT_FALSE(v->travelRewardRoot->activeSelf());
  EXPECT_TRUE(v->_completeRewardView->activeSelf());
  EXPECT_FALSE(v->_nextRewardPointText->gameObject()->activeSelf());
  // The next reward shows as the common icon of its kind (money, with its count); a later reward
  // keeps the first icon made.
  auto reward = std::make_shared<RewardInfoModel>(RewardInfoModel{4, 1, 10});
  // A next reward that is 90 points away, given to the same board that has just shown complete, so
  // the switch back is covered too.
  board.SetPointReward(10, 90, reward, progress);
  IconBase* icon = v->_rewardIcon.get();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->transform()->parent(), v->_rewardIconRoot->transform());
  EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
  auto* money = dynamic_cast<MoneyIcon*>(icon);
  ASSERT_NE(money, nullptr) << "a money reward gets the money icon";
  EXPECT_TRUE(money->countText->gameObject()->activeSelf()) << "a count above 1 is shown";
  EXPECT_EQ(v->_rewardIconRoot->transform()->childCount(), 1);
  // A reward of another type with a count of 1. The comparison of pointers shows that the icon
  // object stays, and the complete mark stays hidden while a next reward exists.
  board.SetPointReward(10, 90, std::make_shared<RewardInfoModel>(RewardInfoModel{5, 2, 1}), progress);
  EXPECT_EQ(v->_rewardIcon.get(), icon);
  EXPECT_FALSE(v->_completeRewardView->activeSelf());

  // Turns the same board to the travel layout, so the point layout must go as the other comes.
  board.SetTravelReward(9);
  EXPECT_TRUE(v->travelRewardRoot->activeSelf());
  EXPECT_FALSE(v->pointRewardRoot->activeSelf());
  EXPECT_FALSE(v->_travelCompleteImage->activeSelf());
  EXPECT_EQ(board.Model().EventId, 9);
  std::vector<int32_t> opened;
  // Refers to a local list, so the opener is emptied again before the test ends.
  MarathonRewardBoradPresenter::TravelRewardListOpener() = [&](int32_t id) { opened.push_back(id); };
  v->_travelRewardListButton->onClick.Invoke();  // the handler alone: the board stands on no canvas here
  MarathonRewardBoradPresenter::TravelRewardListOpener() = nullptr;
  // The list is opened for the event the board was last set to.
  EXPECT_EQ(opened, std::vector<int32_t>{9});
}

// ---- the top's rules ----

TEST(MarathonTop, NextRewardTextSizeTurnsSmallAtSevenDigits) {
  // The size changes between 999,999 with six digits and 1,000,000 with seven, so both sides of
  // the step are checked.
  EXPECT_FLOAT_EQ(MarathonEventTopRules::NextRewardTextSize(999999), 34.0f);
  EXPECT_FLOAT_EQ(MarathonEventTopRules::NextRewardTextSize(1000000), 27.0f);
  EXPECT_FLOAT_EQ(MarathonEventTopRules::NextRewardTextSize(0), 34.0f);
}

TEST(MarathonTop, ButtonsFollowTheEventsFlags) {
  // The first four flags are the event's settings, the next three the buttons expected from them.
  // visible counts those buttons, and upperLeft tells how they are aligned.
  struct Case {
    bool exchange, ranking, reward, travel;
    bool showExchange, showRanking, showList;
    int32_t visible;
    bool upperLeft;
  };
  // The reward list appears for a ranking, for point rewards or for travel rewards. The buttons
  // are aligned to the upper left only when exactly one of them is visible, not for none, two or
  // three.
  const Case cases[] = {
      {true, true, true, false, true, true, true, 3, false},
      {false, false, true, false, false, false, true, 1, true},  // point rewards only: one button
      {false, false, false, true, false, false, true, 1, true},  // travel rewards only
      {false, false, false, false, false, false, false, 0, false},
      {true, false, false, false, true, false, false, 1, true},
      {false, true, false, false, false, true, true, 2, false},  // a ranking lists its rewards
  };
  for (const auto& c : cases) {
    const auto b = MarathonEventTopRules::ButtonsOf(c.exchange, c.ranking, c.reward, c.travel);
    // Prints the four settings as digits, so a failure names its row: 0100 is the one with a
    // ranking alone.
    SCOPED_TRACE(testing::Message() << c.exchange << c.ranking << c.reward << c.travel);
    EXPECT_EQ(b.Exchange, c.showExchange);
    EXPECT_EQ(b.Ranking, c.showRanking);
    EXPECT_EQ(b.RewardList, c.showList);
    EXPECT_EQ(b.Visible, c.visible);
    EXPECT_EQ(b.AlignUpperLeft, c.upperLeft);
  }
}

TEST(MarathonTop, TravelProgressCountsFirstClearsInsideTheEvent) {
  const int32_t end = 1000;
  // A record with its id and the time of its first clear, where 0 stands for never cleared.
  auto rec = [](int32_t id, int32_t firstClear) {
    LimitedEventEpisodeInfo r;
    r.LimitedEventEpisodeId = id;
    r.FirstClearTime = firstClear;
    return r;
  };
  // The clears at 500 and at exactly 1000 count. The one at 1001 came too late, and the 0 must not
  // pass as an early clear.
  const auto cleared = MarathonEventTopRules::ClearedEpisodes({rec(1, 500), rec(2, 1000), rec(3, 1001), rec(4, 0)}, end);
  EXPECT_EQ(cleared, (std::vector<int32_t>{1, 2})) << "at the end still counts; after it or never does not";
  // The order of the rows does not matter, only that each of them has been cleared.
  EXPECT_TRUE(MarathonEventTopRules::IsTravelRewardAllClear({2, 1}, cleared));
  EXPECT_FALSE(MarathonEventTopRules::IsTravelRewardAllClear({1, 3}, cleared));
  EXPECT_FALSE(MarathonEventTopRules::IsTravelRewardAllClear({}, cleared)) << "no rows: never all clear";
  // Episode 1 is cleared, which leaves 5 and 3. The result is the lower id, not the first in the
  // list.
  EXPECT_EQ(MarathonEventTopRules::NextChallengeEpisodeId({5, 3, 1}, cleared), 3) << "the lowest episode not cleared";
  // With nothing left to challenge the answer is -1, and an empty list gives the same.
  EXPECT_EQ(MarathonEventTopRules::NextChallengeEpisodeId({2, 1}, cleared), -1);
  EXPECT_EQ(MarathonEventTopRules::NextChallengeEpisodeId({}, cleared), -1);
}

}  // namespace
}  // namespace Ludra
