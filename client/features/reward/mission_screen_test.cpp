// The mission screen against the loopback server's scripted answers: the first draw, the tabs
// with their voices and lines, receiving one mission (the completion voice, a turned day, the
// refusal codes) and every cleared mission of a tab, and a reload that empties the limited tab.
#include "client/features/reward/mission_screen.h"
#include "client/screens/common/effects/out_game_effects.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "engine/test_world.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/reward/mission_all_receive_popup.h"
#include "client/features/reward/reward_install.h"
#include "client/features/reward/reward_popup.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/home_api_clients.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/ui/common/testing/navigator_test_voice.h"
#include "client/portraits/portrait_character_manager.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ui_root_manager.h"
#include "client/net/api/api_manager.h"
#include "engine/game_object.h"
#include "testserver/endpoint_answers.h"
#include "testserver/mission_answers.h"
#include "testserver/present_answers.h"
#include "tools/content/content_builder.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// In Unix seconds. 1,800,000,000 is 08:00 UTC, so the limit line reads "1/15 17h0m" only when the
// screen formats it in UTC+9. It is a fixed moment, so the expected text doesn't depend on when
// the test runs.
constexpr int32_t kMissionTestDailyLimit = 1800000000;  // 2027/1/15 17:00 in Japan time

// One entry of a "MissionList". Throughout these tests a status of 0 is not cleared, 1 is cleared
// with its reward waiting and 2 is received. The screen's target value is not part of this JSON:
// it comes from the master table, so MissionJson(9, 1, 2) is a cleared mission showing 2 of 4.
std::string MissionJson(int32_t id, int32_t status, int32_t progress, int32_t limit = 0) {
  return R"({"MissionId":)" + std::to_string(id) + R"(,"MissionStatus":)" + std::to_string(status) + R"(,"ProgressValue":)" +
         std::to_string(progress) + R"(,"LimitTime":)" + std::to_string(limit) + "}";
}

// Wraps entries built by MissionJson into one tab's set. An empty vector gives "MissionList":[],
// which is how a test empties a tab. `limit` is the set's own end, separate from the limit each
// mission carries.
std::string MissionSetJson(int32_t limit, const std::vector<std::string>& missions) {
  std::string list;
  // The comma goes before each entry but the first, decided by whether anything has been written
  // yet, so there is no trailing comma to break the JSON.
  for (const auto& m : missions) list += (list.empty() ? "" : ",") + m;
  return R"({"LimitTime":)" + std::to_string(limit) + R"(,"MissionList":[)" + list + "]}";
}

// The four tabs' sets as ready JSON text, one string per tab, so a test can take the default sets
// and replace a single tab before calling List(). Each string must hold a complete set object:
// List() pastes them in unquoted and would give broken JSON for one left empty.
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
  // The limited mission's end is counted from the current time because its cell shows the time
  // remaining. 90,000 s is 25 hours, which leaves an hour to spare before "1 day" would no longer
  // be the right text.
  const int32_t now = ServerTimeUtility::GetUnixTime();
  return {MissionSetJson(kMissionTestDailyLimit,
                         {MissionJson(5, 2, 4), MissionJson(3, 0, 1), MissionJson(9, 1, 2), MissionJson(1, 1, 4)}),
          MissionSetJson(kMissionTestDailyLimit + 86400, {MissionJson(20, 0, 0)}), MissionSetJson(0, {MissionJson(30, 1, 1)}),
          MissionSetJson(0, {MissionJson(40, 0, 0, now + 90000)})};
}

// Master rows for every id the scripted sets use. Each has a target of 4 and the same reward, and
// only mission 3 has a link, so it alone gets the "Go" button while not cleared.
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

// Fixture for the tests whose answers are written by hand. SetUp builds the client's master file,
// texts and player, Enter scripts the list and moves to the screen, and the lookup helpers read
// cells by the name "Mission" plus the id. Derived fixtures change the setup through BeforeStart()
// and Tables().
class MissionScreenTest : public testing_support::ClientScenario {
 protected:
  MissionScreenTest() = default;
  explicit MissionScreenTest(testserver::ServerOptions options) : ClientScenario(std::move(options)) {}
  // Runs before the server starts (answers are installed then).
  virtual void BeforeStart() {}
  // Called from SetUp and not from the constructor, where the call would not yet reach a derived
  // class's override. Whatever it returns becomes the client's whole mission master.
  virtual std::vector<mdbuild::MasterTable> Tables() const { return MissionTestTables(); }
  void SetUp() override {
    BeforeStart();
    ClientScenario::SetUp();
    // The master data environment is reset before the new file is written, and again in TearDown,
    // so a test reads its own tables and not those a previous test left open.
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(Tables(), MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // Texts are short and distinct so that a failed comparison shows which key was used. The rank
    // balloon is given for rank 2 alone, matching the player set below: a screen that picked
    // another rank's key would not show "Rank two line".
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
                            "MissionReceivePopupTitle,Received\nRewardPopupText,Got {0}\n"
                            "RewardPopupSendPresentBoxText,Sent to the box\n");
    // The rank must be in place before a screen is entered, as the rank tab chooses its balloon
    // and its plate from it.
    PlayerData player;
    player.PlayerInfo.MissionRank = 2;
    DataManager::SetPlayerData(player);
    Popups::RegisterCommonPopupTemplates();
    InstallReward();
    world->Tick();
  }
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // Undoes SetUp's global state before the base fixture is torn down. The player data and
  // singletons are process-wide, so anything left here would be seen by the next test.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
  }
  // Scripts the list first and moves second: the screen asks for its list while it is coming in,
  // so the answer has to be waiting by then.
  MissionScreenPresenter* Enter(const MissionTestSets& sets = MissionTestDefaultSets()) {
    Answer("/mission/list", sets.List());
    return MoveIn();
  }
  // Moves to the screen, its list answered by whatever answers the server has.
  MissionScreenPresenter* MoveIn() {
    // The move is only started here; the transition itself runs over the frames that RunUntil
    // steps through.
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::MissionScreen, {.dispose = true, .makeScreenAhead = true});
    MissionScreenPresenter* screen = nullptr;
    // The current screen is looked up again on every pass, and the cast gives null while another
    // screen is still current. All three conditions are needed: the screen can be current while
    // the transition is running, and the transition can end while the screen is still busy with
    // its list.
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<MissionScreenPresenter*>(m->CurrentScreen());
      return screen && !m->IsScreenChanging() && !screen->IsBusy();
    });
    return screen;
  }
  // Lets a tap's consequences (request, popup closing, redraw) finish. Gives false when the screen
  // is still busy at the end of the wait, so callers assert on it before reading the view.
  bool Settle(MissionScreenPresenter* s) {
    return RunUntil([&] { return !s->IsBusy(); });
  }
  // The active simple popup of `title` once one is up (another may still be closing); none in time.
  LudraSimplePopup* WaitSimplePopupTitled(const std::string& title) {
    LudraSimplePopup* found = nullptr;
    RunUntil([&] {
      for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>())
        if (p->CurrentState() == PopupState::Active && p->TitleText() == title) found = p;
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  T* ActivePopup() {
    return Zel::UI::testing::WaitActivePopup<T>(*world);
  }
  // Names of the shown cells in display order, so a comparison checks the sort and the contents of
  // the tab together.
  static std::vector<std::string> CellNames(MissionScreenPresenter* s) {
    std::vector<std::string> names;
    for (auto& row : s->MissionView()->_scrollView->Cells()) names.push_back(row->gameObject()->name());
    return names;
  }
  // Finds a shown cell by name, or null when the current tab has no such mission. Tests look cells
  // up again after a tab change or a reload and don't keep the pointer, because the scroll view
  // reuses its cells for other missions.
  static MissionScrollViewCell* Cell(MissionScreenPresenter* s, const std::string& name) {
    for (auto& row : s->MissionView()->_scrollView->Cells())
      if (row->gameObject()->name() == name) return row;
    return nullptr;
  }
  // Counts a voice over the whole visit, since PlayedVoices() keeps growing. It can therefore
  // prove that a voice played exactly once, or not yet.
  static int Count(const std::vector<int32_t>& voices, int32_t v) {
    return static_cast<int>(std::count(voices.begin(), voices.end(), v));
  }
};

// The rank tab's balloon, for every mission rank and once the rank missions are done, has its text
// in the built-in table, in both languages.
TEST(MissionTexts, TheRankTabsBalloonIsInTheBuiltInTableForEveryRank) {
  // Uses no fixture, so the short test texts are never loaded and the built-in table answers. Two
  // languages, eight ranks and two completion states make 32 lookups.
  for (const char* language : {"Japanese", "English"}) {
    engine::TestWorld world;
    Localization::Load(language);
    for (int32_t rank = 1; rank <= 8; ++rank)
      for (bool completed : {false, true}) {
        const std::string key = MissionScreenView::TabBalloonKey(MissionTabIndex::Rank, nullptr, rank, completed);
        // Stops here when there is no key, because looking up an empty key would say nothing about
        // the table.
        ASSERT_FALSE(key.empty()) << rank;
        EXPECT_FALSE(Localization::Get(key).empty()) << language << " " << key;
      }
  }
}

TEST_F(MissionScreenTest, MissionScreenComesInOnTheDailyTab) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  auto* v = s->MissionView();
  EXPECT_EQ(s->MissionModel()->TabIndex(), MissionTabIndex::Daily);
  // The list was answered as 5, 3, 9, 1 and is shown as cleared (1, 9), then not cleared (3), then
  // received (5), with the lower id first among the cleared ones.
  EXPECT_EQ(CellNames(s), (std::vector<std::string>{"Mission1", "Mission9", "Mission3", "Mission5"}));
  // The entering voice only: the tab's own voice waits for the player's choices.
  EXPECT_EQ(s->PlayedVoices(), (std::vector<int32_t>{1}));
  EXPECT_EQ(s->BalloonText(), "Welcome");
  EXPECT_TRUE(v->_limitTimeRoot->gameObject()->activeSelf());
  EXPECT_EQ(v->_limitTimeText->text(), "1/15 17h0m");
  EXPECT_FALSE(v->_rankFrameRoot->gameObject()->activeSelf());
  // Badges count missions whose reward is waiting: 1 and 9 on the daily tab and 30 on the rank
  // tab. Weekly 20 is not cleared, so that badge is hidden and does not show "0".
  EXPECT_EQ(v->_tabBadgeTexts[0]->text(), "2");
  EXPECT_FALSE(v->_tabBadgeTexts[1]->gameObject()->activeSelf());
  EXPECT_EQ(v->_tabBadgeTexts[2]->text(), "1");
  // The limited tab can be chosen because it holds a mission, even though mission 40 is not
  // cleared.
  EXPECT_TRUE(v->_tabButtons[3]->interactable());
  EXPECT_TRUE(v->_allReceiveButton->gameObject()->activeSelf());
  EXPECT_TRUE(v->_allReceiveButton->interactable());

  auto* cleared = Cell(s, "Mission9");
  EXPECT_TRUE(cleared->_button->gameObject()->activeSelf());
  EXPECT_EQ(cleared->ButtonFrame, MissionCellButtonFrame::Positive);
  EXPECT_EQ(cleared->_buttonText->text(), "Receive");
  // Progress 2 of the master table's target 4. The mission still counts as cleared: the button
  // follows the status in the answer, not the gauge.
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

// The entering voice moves the navigator, so the screen's entry waits for the character: the
// voice plays on it.
TEST_F(MissionScreenTest, MissionEnteringVoiceWaitsForTheNavigatorAndPlaysOnIt) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  // The screen comes in again before its navigator: the character is sent for only once the
  // entry has had its time (120 frames, or its voice if it went on without the character).
  CharacterCubismManager::Instance()->DestroyAllCubismCharacter();
  world->Tick();
  ASSERT_EQ(s->GetCubismCharacterManagePresenter(), nullptr);
  // The voice file has to exist before the entry starts, so that the character has something to
  // play and a sound name to report.
  const std::string voice = Ludra::testing::InstallOneSecondSystemVoice(world->dataDir(), VoiceDefine::SysemPrefix::Mission, 1);
  auto entered = std::make_shared<bool>(false);
  // Started beside the test and not run to its end, because the entry is expected to hang on the
  // missing character, which the test itself supplies further down. The shared flag tells when it
  // has finished.
  runner->StartCoroutine(testing_support::RunToEnd(s->OnInEnumerator(), entered));
  int frames = 0;
  // The second voice would be this entry's, as Enter() already played one. Either way out passes
  // here on purpose: an entry that didn't wait is caught at the end, where the voice has to be
  // found on the character.
  ASSERT_TRUE(RunUntil([&] { return ++frames >= 120 || s->PlayedVoices().size() == 2; }));
  ASSERT_TRUE(Run(s->ShowCubismCharacterEnumerator()));
  ASSERT_TRUE(RunUntil([&] { return *entered; }));
  CharacterCubismManagePresenter* navigator = s->GetCubismCharacterManagePresenter();
  ASSERT_NE(navigator, nullptr);
  CharacterCubismPresenter* character = navigator->Character();
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->Data.CharacterId, 2);
  EXPECT_EQ(character->Model()->CurrentPlayingCubismCharaVoiceSoundName, voice) << "voice 1 of the missions, on the character";
}

// The list is asked for beside the base's entry, not after it: the request is under way while the
// entry still fades the header in.
TEST_F(MissionScreenTest, MissionListIsAskedForWhileTheBaseEntryStillBringsTheHeaderIn) {
  Answer("/mission/list", MissionTestDefaultSets().List());
  // The header hidden, as another screen's leave leaves it: the entry fades it in again.
  ASSERT_NE(UIRootManager::HeaderOrNull(), nullptr);
  // Run to its end so that the alpha is exactly 0 before the move. A header already at 1 would
  // make the comparison below meaningless.
  ASSERT_TRUE(Run(UIRootManager::HeaderOrNull()->HideEnumerator(true, false)));
  ASSERT_FLOAT_EQ(UIRootManager::HeaderOrNull()->MainAlpha(), 0.0f);
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::MissionScreen, {.dispose = true, .makeScreenAhead = true});
  // Empty until a request has been seen, which keeps "never asked" apart from "asked while the
  // alpha was 0". MoveIn() is not used here because the header has to be sampled during the
  // transition.
  std::optional<float> headerWhenAsked;
  MissionScreenPresenter* screen = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    HeaderPresenter* header = UIRootManager::HeaderOrNull();
    // Taken only on the first frame with a connection open. Later frames would overwrite it with a
    // header that had faded in further.
    if (!headerWhenAsked && header && ApiManager::Instance()->IsConnecting()) headerWhenAsked = header->MainAlpha();
    auto* m = LudraTransitionScreenManager::Instance();
    screen = dynamic_cast<MissionScreenPresenter*>(m->CurrentScreen());
    return screen && !m->IsScreenChanging() && !screen->IsBusy();
  }));
  ASSERT_TRUE(headerWhenAsked.has_value()) << "the list was never asked for";
  EXPECT_LT(*headerWhenAsked, 1.0f) << "asked for only once the header had come in";
  EXPECT_FLOAT_EQ(UIRootManager::HeaderOrNull()->MainAlpha(), 1.0f);
  EXPECT_EQ(screen->MissionModel()->TabIndex(), MissionTabIndex::Daily) << "drawn once both had ended";
}

// The framed panel behind the list opens as the screen comes in and closes as it leaves.
TEST_F(MissionScreenTest, MissionFrameOpensOnEnteringAndClosesOnLeaving) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  FrameBackgroundView* frame = s->MissionView()->_frameBackgroundView.get();
  ASSERT_NE(frame, nullptr);
  EXPECT_FLOAT_EQ(frame->_topCanvasGroup->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(frame->_innerCanvasGroup->alpha(), 1.0f);
  bool left = false;
  // A small coroutine that runs the leave and then sets the flag. The screen and flag are passed
  // as parameters, which are copied into the coroutine's own frame and so stay valid between
  // frames, unlike the captures of a temporary lambda.
  struct Leave {
    static engine::Steps Run(MissionScreenPresenter* screen, bool* done) {
      engine::Steps out = screen->OnOutEnumerator();
      // Control returns here only when the whole leave sequence has ended, so `left` can't be set
      // while the panel is still closing.
      co_yield out;
      *done = true;
    }
  };
  s->StartCoroutine(Leave::Run(s, &left));
  ASSERT_TRUE(RunUntil([&] { return left; }));
  EXPECT_FLOAT_EQ(frame->_topCanvasGroup->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(frame->_innerCanvasGroup->alpha(), 0.0f);
}

TEST_F(MissionScreenTest, MissionTabsPlayTheirVoicesAndShowTheirLines) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  auto* v = s->MissionView();
  // One tab choice and what it should bring. The daily tab comes last because the screen opens on
  // it: by then it is a real change of tab and its own voice 2 plays, not the entering voice 1. A
  // null balloon means the text isn't checked.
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
    EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[c.tab]));
    ASSERT_TRUE(Settle(s));
    EXPECT_EQ(static_cast<int>(s->MissionModel()->TabIndex()), c.tab);
    // Only the latest voice is compared, since the list also holds the entering voice and those of
    // the earlier cases.
    EXPECT_EQ(s->PlayedVoices().back(), c.voice) << c.tab;
    EXPECT_EQ(v->_limitTimeRoot->gameObject()->activeSelf(), c.limitLine) << c.tab;
    EXPECT_EQ(v->_rankFrameRoot->gameObject()->activeSelf(), c.rankFrame) << c.tab;
    if (c.balloon) {
      EXPECT_EQ(s->BalloonText(), c.balloon) << c.tab;
    }
  }
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[3]));
  auto* limited = Cell(s, "Mission40");
  ASSERT_NE(limited, nullptr);
  EXPECT_TRUE(limited->_remainTimeText->gameObject()->activeSelf());
  // 90,000 s left is 25 hours. With at least one whole day remaining the day text is used, and the
  // extra hour is dropped.
  EXPECT_EQ(limited->_remainTimeText->text(), "1 day");
  EXPECT_FALSE(limited->_button->gameObject()->activeSelf()) << "not cleared and without a link";
}

TEST_F(MissionScreenTest, MissionListReusesItsCellsAcrossTabs) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  auto* v = s->MissionView();
  engine::Transform* content = v->_scrollView->content();
  // The number of children is the size of the pool. It has to stay the same across tabs of
  // different lengths (daily four, weekly and limited one each): a higher count would mean that
  // cells were created and not reused.
  const int pooled = content->childCount();
  EXPECT_LT(static_cast<int>(v->_scrollView->Cells().size()), pooled) << "the pool holds more cells than the tab shows";
  for (int tab : {1, 3, 0}) {
    EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[tab]));
    ASSERT_TRUE(Settle(s));
    EXPECT_EQ(content->childCount(), pooled) << tab;
    // The shown cells must match the sorted data one to one, so a shorter tab leaves no cell over
    // from a longer one.
    EXPECT_EQ(v->_scrollView->Cells().size(), v->_scrollView->DataSortList().size()) << tab;
  }
  EXPECT_EQ(CellNames(s), (std::vector<std::string>{"Mission1", "Mission9", "Mission3", "Mission5"}));
}

TEST_F(MissionScreenTest, MissionViewVoiceStartsWithTheReceiptMotionOnlyAfterAReceipt) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  auto* v = s->MissionView();
  std::vector<std::pair<int32_t, int32_t>> played;  // start body motion, voice number
  // Stands in for the real voice player and notes what it was asked to do. A missing start motion
  // is written as -1, so it can't be mistaken for a motion with an id.
  MissionScreenView::VoiceAction record = [&played](std::optional<CubismMotionSet> start, const CubismMotionSet& end,
                                                    VoiceDefine::SysemPrefix prefix, int32_t number) {
    EXPECT_EQ(prefix, VoiceDefine::SysemPrefix::Mission);
    EXPECT_EQ(end.BodyMotionId, 1) << "ends on preset B";
    played.emplace_back(start ? start->BodyMotionId : -1, number);
  };
  // The first flag chooses the start motion: true gives body motion 3, false gives 1. The second
  // chooses the completion voice: the limited tab's 15 becomes 16. The call with a null action
  // must simply do nothing, which is why two entries are expected from three calls.
  v->PlayVoiceMission(MissionTabIndex::Weekly, record, true, false);
  v->PlayVoiceMission(MissionTabIndex::Limited, record, false, true);
  v->PlayVoiceMission(MissionTabIndex::Daily, nullptr, false, false);
  EXPECT_EQ(played, (std::vector<std::pair<int32_t, int32_t>>{{3, 3}, {1, 16}}));
}

TEST_F(MissionScreenTest, MissionReceivingTheLastDailyMissionPlaysTheCompletionVoiceOnce) {
  MissionTestSets sets = MissionTestDefaultSets();
  // Two rewards are left to receive. After mission 1 the tab still has mission 9 waiting, so voice
  // 12 must not play; after mission 9 nothing is left and it plays once.
  sets.daily = MissionSetJson(kMissionTestDailyLimit, {MissionJson(1, 1, 4), MissionJson(9, 1, 4), MissionJson(5, 2, 4)});
  auto* s = Enter(sets);
  ASSERT_NE(s, nullptr);
  // One reward is shown in the reward popup: its item, "RewardPopupText" with the item's name and,
  // for a reward sent to the present box, the box's note on a line of its own.
  struct Case {
    const char* cell;
    std::vector<std::string> after;
    int completionVoices;
    int32_t sendType;
  } cases[] = {{"Mission1", {MissionJson(1, 2, 4), MissionJson(9, 1, 4), MissionJson(5, 2, 4)}, 0, 0},
               {"Mission9", {MissionJson(1, 2, 4), MissionJson(9, 2, 4), MissionJson(5, 2, 4)}, 1, 1}};
  for (const auto& c : cases) {
    // Only the daily set is sent back. The screen has to take it over from this answer, as no
    // second list request is expected.
    Answer("/mission/getreward", R"({"UpdateMissionInfo":{"DailyMissionSet":)" + MissionSetJson(kMissionTestDailyLimit, c.after) +
                                     R"(},"RewardInfo":{"ItemType":4,"ItemId":1,"Count":100,"SendType":)" +
                                     std::to_string(c.sendType) + "}}");
    EXPECT_TRUE(engine::testing::Tap(Cell(s, c.cell)->_button));
    auto* popup = ActivePopup<RewardPopup>();
    ASSERT_NE(popup, nullptr) << c.cell;
    ASSERT_EQ(popup->RewardItems().size(), 1u) << c.cell;
    EXPECT_EQ(popup->RewardItems()[0].ItemType, 4) << c.cell;
    EXPECT_EQ(popup->RewardItems()[0].Count, 100) << c.cell;
    const std::string text = popup->_text->text();
    // rfind with position 0 matches only at the very start, so this is a starts-with test. The
    // item's name that follows is left open.
    EXPECT_EQ(text.rfind("Got ", 0), 0u) << text;
    EXPECT_EQ(text.ends_with("\nSent to the box"), c.sendType == 1) << text;
    EXPECT_TRUE(engine::FindObjectsOfType<LudraSimplePopup>().empty()) << "no text popup in its place";
    // Adding 7 skips the letters of "Mission", so "Mission9" gives "9" and the request must carry
    // "MissionId":9.
    EXPECT_NE(LastBody("/mission/getreward").find(std::string(R"("MissionId":)") + (c.cell + 7)), std::string::npos);
    EXPECT_TRUE(engine::testing::Tap(popup->_button));
    ASSERT_TRUE(Settle(s));
    EXPECT_EQ(Count(s->PlayedVoices(), 12), c.completionVoices) << c.cell;
    // The answer's sets show at once: the received mission is greyed out.
    EXPECT_TRUE(Cell(s, c.cell)->_completed->gameObject()->activeSelf()) << c.cell;
  }
  EXPECT_EQ(s->BalloonText(), "Daily done");
  // With every mission received they are all in one group, which leaves the ids in rising order.
  EXPECT_EQ(CellNames(s), (std::vector<std::string>{"Mission1", "Mission5", "Mission9"}));
  EXPECT_EQ(Bodies("/mission/list").size(), 1u) << "no reload after a plain receipt";
}

TEST_F(MissionScreenTest, MissionReceiptAfterTheDayTurnedShowsTheUpdatePopupThenReloads) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  // The answer's daily set ends 86,400 s later than the one on screen. That difference tells the
  // screen that the day has turned, so it shows the update popup although the answer also carries
  // a reward.
  Answer("/mission/getreward", R"({"UpdateMissionInfo":{"DailyMissionSet":)" +
                                   MissionSetJson(kMissionTestDailyLimit + 86400, {MissionJson(1, 0, 0)}) +
                                   R"(},"RewardInfo":{"ItemType":4,"ItemId":1,"Count":100,"SendType":0}})");
  Answer("/mission/list", MissionTestDefaultSets().List());
  EXPECT_TRUE(engine::testing::Tap(Cell(s, "Mission1")->_button));
  auto* popup = ActivePopup<LudraSimplePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TitleText(), "Updated");
  EXPECT_EQ(popup->Text(), "Daily renewed");
  // Still only the entry's request: the reload waits until the player has pressed OK.
  EXPECT_EQ(Bodies("/mission/list").size(), 1u);
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(Bodies("/mission/list").size(), 2u);
  // No reward popup and no completion voice: the reload redraws the tab as a tab choice would.
  EXPECT_EQ(s->PlayedVoices(), (std::vector<int32_t>{1, 2}));
  // A popup that has been answered may still exist while it closes, so a remaining one is accepted
  // as long as it isn't active.
  EXPECT_TRUE(engine::FindObjectsOfType<LudraSimplePopup>().empty() ||
              engine::FindObjectsOfType<LudraSimplePopup>()[0]->CurrentState() != PopupState::Active);
}

TEST_F(MissionScreenTest, MissionRefusalCodesShowTheirPopupThenReload) {
  // The same code gives the same texts on the daily and the rank tab, while 1005 has texts of its
  // own. Code 2302 on the limited tab is worded differently and has its own test further down.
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
  // Starts at 1 for the request made on entering. Each handled refusal must add exactly one, and
  // the unhandled code at the end must add none.
  size_t lists = 1;
  for (const auto& c : cases) {
    EXPECT_TRUE(engine::testing::Tap(s->MissionView()->_tabButtons[c.tab]));
    // Both answers are set before the tap: first the refusal, then the list that is fetched once
    // the popup has been closed. The default list brings every mission back as cleared, so the
    // next case starts from the same state.
    AnswerCode("/mission/getreward", 3, c.code);
    Answer("/mission/list", MissionTestDefaultSets().List());
    EXPECT_TRUE(engine::testing::Tap(Cell(s, c.cell)->_button));
    auto* popup = ActivePopup<LudraSimplePopup>();
    ASSERT_NE(popup, nullptr) << c.code;
    EXPECT_EQ(popup->TitleText(), c.title);
    EXPECT_EQ(popup->Text(), c.text);
    EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
    ASSERT_TRUE(Settle(s));
    EXPECT_EQ(Bodies("/mission/list").size(), ++lists) << c.code;
  }
  // A code the screen does not handle leaves it as it was, input free.
  AnswerCode("/mission/getreward", 3, 1);
  EXPECT_TRUE(engine::testing::Tap(Cell(s, "Mission30")->_button));
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(Bodies("/mission/list").size(), lists);
  EXPECT_FALSE(s->IsBusy());
}

TEST_F(MissionScreenTest, MissionReceiveAllCountsTheExpiredRewards) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  // Asks for two missions but answers with one reward. The screen is not told what expired: it
  // works it out as 2 sent minus 1 answered.
  Answer("/mission/getrewardmulti",
         R"({"MissionRewardInfoList":[{"RewardInfo":{"ItemType":4,"ItemId":1,"Count":100,"SendType":0},"IsUnitOverlap":0}],)"
         R"("UpdateMissionInfo":{"DailyMissionSet":)" +
             MissionSetJson(kMissionTestDailyLimit,
                            {MissionJson(5, 2, 4), MissionJson(3, 0, 1), MissionJson(9, 2, 2), MissionJson(1, 2, 4)}) +
             "}}");
  EXPECT_TRUE(engine::testing::Tap(s->MissionView()->_allReceiveButton));
  auto* popup = ActivePopup<MissionAllReceivePopup>();
  ASSERT_NE(popup, nullptr);
  // The cleared missions in list order; two sent, one answered: one expired.
  EXPECT_NE(LastBody("/mission/getrewardmulti").find(R"("MissionIdList":[9,1])"), std::string::npos);
  ASSERT_EQ(popup->CellData().size(), 1u);
  EXPECT_EQ(popup->CellData()[0].ExpiredCount, 1);
  EXPECT_EQ(popup->CellData()[0].RewardInfoModelList.size(), 1u);
  EXPECT_TRUE(engine::testing::Tap(popup->_button));
  ASSERT_TRUE(Settle(s));
  // An idle screen alone doesn't prove that the second list request has gone out, so the request
  // itself is waited for.
  ASSERT_TRUE(RunUntil([&] { return Bodies("/mission/list").size() == 2u; }));
  EXPECT_FALSE(s->MissionView()->_allReceiveButton->interactable()) << "nothing left to receive on the tab";
}

TEST_F(MissionScreenTest, MissionReloadThatEmptiesTheLimitedTabMovesToDaily) {
  MissionTestSets sets = MissionTestDefaultSets();
  // One second short of an hour, so the minute text is used: 3,599 / 60 is 59 whole minutes. It
  // stays 59 until 3,540 s remain, which gives the test almost a minute to read it.
  sets.term = MissionSetJson(0, {MissionJson(40, 1, 4, ServerTimeUtility::GetUnixTime() + 3599)});
  auto* s = Enter(sets);
  ASSERT_NE(s, nullptr);
  auto* v = s->MissionView();
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[3]));
  ASSERT_EQ(s->MissionModel()->TabIndex(), MissionTabIndex::Limited);
  EXPECT_EQ(Cell(s, "Mission40")->_remainTimeText->text(), "59 minutes");
  MissionTestSets emptied = MissionTestDefaultSets();
  // An empty set, not a missing one. The screen learns from this reload that the limited tab has
  // nothing to show.
  emptied.term = MissionSetJson(0, {});
  AnswerCode("/mission/getreward", 3, 2302);
  Answer("/mission/list", emptied.List());
  EXPECT_TRUE(engine::testing::Tap(Cell(s, "Mission40")->_button));
  auto* popup = ActivePopup<LudraSimplePopup>();
  ASSERT_NE(popup, nullptr);
  // On the limited tab code 2302 means that the period is over, where the daily and rank tabs say
  // that the missions were updated.
  EXPECT_EQ(popup->TitleText(), "Ended");
  EXPECT_EQ(popup->Text(), "Period over");
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  ASSERT_TRUE(Settle(s));
  // The chosen tab no longer has any missions, so the screen moves to the daily tab and the
  // limited button can't be pressed.
  EXPECT_EQ(s->MissionModel()->TabIndex(), MissionTabIndex::Daily);
  EXPECT_EQ(CellNames(s).front(), "Mission1");
  EXPECT_FALSE(v->_tabButtons[3]->interactable());
}

TEST_F(MissionScreenTest, MissionRankUpPlaysTheRankCompletionVoiceOnlyAfterItsPopup) {
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  auto* v = s->MissionView();
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[2]));
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(v->ShownRank, 2);
  // Adds the texts of the rank-up flow, which the fixture's table does not have. The popup is
  // later found by the title "Rank up", so that title must be loaded before the receipt.
  Localization::LoadTable("Japanese",
                          "Key,Japanese\nMissionRankupPopupTitle,Rank up\nMissionRankupPopupText,New rank\n"
                          "MissionReceivePopupTitle,Received\n"
                          "MissionScreenRankMissionAllReceiptLive2DSerif,Rank done\n");
  // Carries no "UpdateMissionInfo": after a rank-up the rank tab gets its new state from the
  // reload, so the list answer below has to show mission 30 as received.
  Answer("/mission/getreward", R"({"RewardInfo":{"ItemType":4,"ItemId":1,"Count":100,"SendType":0},"IsRankUp":1})");
  MissionTestSets next = MissionTestDefaultSets();
  next.rank = MissionSetJson(0, {MissionJson(30, 2, 1)});
  Answer("/mission/list", next.List());
  EXPECT_TRUE(engine::testing::Tap(Cell(s, "Mission30")->_button));
  auto* reward = ActivePopup<RewardPopup>();
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(engine::testing::Tap(reward->_button));
  // The server raised the rank with the receipt; the plate shows it once the popup is closed.
  PlayerData raised;
  // Set after the reward popup but before the rank-up popup is closed. The redraw that follows
  // reads the rank from the player data, and the plate would still show 2 if this came later.
  raised.PlayerInfo.MissionRank = 3;
  DataManager::SetPlayerData(raised);
  // The grade-up effect comes first; a tap removes it before its own end (and without its
  // completion), and the rank-up popup still follows.
  OutGameUpgradeEffectView* effect = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    // An effect object may exist without being shown, so only one that is active in the hierarchy
    // counts as running and can be tapped.
    for (auto* e : engine::FindObjectsOfType<OutGameUpgradeEffectView>())
      if (e->gameObject()->activeInHierarchy()) effect = e;
    return effect != nullptr;
  }));
  EXPECT_TRUE(engine::testing::Tap(effect->_anyTapButton));
  LudraSimplePopup* rankUp = WaitSimplePopupTitled("Rank up");
  ASSERT_NE(rankUp, nullptr);
  // Checked while the popup is still open. The count must be 0 here and 1 after OK, which pins the
  // voice to the popup's closing and not to the receipt.
  EXPECT_EQ(Count(s->PlayedVoices(), 14), 0) << "not before the rank-up popup has gone";
  EXPECT_TRUE(engine::testing::Tap(rankUp->_okButton));
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(Count(s->PlayedVoices(), 14), 1);
  EXPECT_EQ(s->BalloonText(), "Rank done");
  EXPECT_EQ(v->ShownRank, 3);
  EXPECT_EQ(Bodies("/mission/list").size(), 2u) << "a rank-up reloads the list";
  EXPECT_TRUE(Cell(s, "Mission30")->_completed->gameObject()->activeSelf());
}

// ---- against the server's mission answers (its per-player store), the clock set by the test

namespace fs = std::filesystem;

// The process id keeps test runs going on at the same time out of each other's files. Tests within
// one process share the directory, so each one deletes it when it ends.
fs::path MissionScenarioRoot() { return fs::temp_directory_path() / ("mission-scenario-" + std::to_string(::getpid())); }

// `lines` collects every line the server prints, which is how the tests see its state. The lambda
// keeps the pointer, so the vector must live for as long as the server can print.
testserver::ServerOptions MissionScenarioOptions(std::vector<std::string>* lines) {
  testserver::ServerOptions o;
  o.root = MissionScenarioRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

constexpr int64_t kMissionScenarioStart = 1'800'000'000;    // Friday 2027/1/15 17:00 UTC+9
// 25,200 s, or 7 hours, after the start: from 17:00 to midnight in UTC+9. It is also the limit
// shown for the first day's missions.
constexpr int64_t kMissionScenarioNextDay = 1'800'025'200;  // Saturday 00:00 UTC+9

// Daily 1 and 2 count the day's log in (gold 100 and 50), daily 9 a quest clear (with a link);
// weekly 20 a log in for a stamina item (to the present box); rank 2 holds 30 (a log in), rank 3
// holds 32 (five clears). No term missions.
std::vector<mdbuild::MasterTable> MissionScenarioTables() {
  using master_testing::TableOf;
  // The term is 1 for daily, 2 for weekly and 3 for rank missions, and the kind is 1 for a log in
  // and 2 for a quest clear. The rank is 0 where a mission does not depend on one.
  struct Row {
    int id, term, rank, kind, type, item, count, link;
  } rows[] = {{1, 1, 0, 1, 4, 0, 100, 0}, {2, 1, 0, 1, 4, 0, 50, 0},  {9, 1, 0, 2, 4, 0, 100, 1},
              {20, 2, 0, 1, 9, 7, 1, 0},  {30, 3, 2, 1, 4, 0, 10, 0}, {32, 3, 3, 2, 4, 0, 30, 0}};
  std::vector<std::vector<std::pair<std::string, std::string>>> missions;
  for (const Row& r : rows)
    missions.push_back({{"mission_id", std::to_string(r.id)},
                        {"term_type", std::to_string(r.term)},
                        {"mission_rank", std::to_string(r.rank)},
                        {"title", "Mission " + std::to_string(r.id)},
                        {"conditions_number", std::to_string(r.kind)},
                        {"target_value", r.id == 32 ? "5" : "1"},
                        {"item_type", std::to_string(r.type)},
                        {"item_id", std::to_string(r.item)},
                        {"item_count", std::to_string(r.count)},
                        {"link_type", std::to_string(r.link)},
                        {"start_date", "0"},
                        {"end_date", "0"},
                        {"recieve_end_date", "0"}});
  return {TableOf<MasterMission>(missions)};
}

// The same screen against the server's own mission logic, with nothing scripted. What the player
// does changes the server's store, and the tests check both sides: the view, and the "state:
// mission" lines the server prints.
class MissionServerScenario : public MissionScreenTest {
 protected:
  // Bases are constructed before members, so the vector does not exist yet when its address is
  // passed. Nothing may be printed until construction has finished.
  MissionServerScenario() : MissionScreenTest(MissionScenarioOptions(&lines)) {}
  // Prepares everything the server works from before it starts: its tables, the player's starting
  // rank of 2, the answers and a fixed clock. Without the fixed clock the dates in the expected
  // limit texts would follow the day of the run.
  void BeforeStart() override {
    fs::create_directories(MissionScenarioRoot());
    content::WriteServerTables(MissionScenarioTables(), MissionScenarioRoot().string());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the answers are installed.
    std::ofstream(MissionScenarioRoot() / "login.json") << R"({"PlayerInfo":{"MissionRank":2}})";
    // Presents and missions are given the same `answers` object, so a reward that a mission sends
    // to the present box lands with the same player.
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallPresentAnswers(server, answers);
    testserver::InstallMissionAnswers(server, answers);
    UseTestClock(kMissionScenarioStart);
  }
  // The client's master file is built from the same tables as the server's, so both agree on each
  // mission's target, reward and rank.
  std::vector<mdbuild::MasterTable> Tables() const override { return MissionScenarioTables(); }
  // The directory goes last, after the fixture has been torn down, so nothing in that teardown
  // finds its files missing.
  void TearDown() override {
    MissionScreenTest::TearDown();
    fs::remove_all(MissionScenarioRoot());
  }
  // Searches from the end, as only the latest state is of interest. With no such line the result
  // is empty, which matches no expected state and so fails the comparison.
  std::string LastMissionState() const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
      if (it->find("state: mission") != std::string::npos) return *it;
    return "";
  }
  // The player reaches home: the day's first top, as the home screen asks for it.
  void ArriveHome() {
    ASSERT_TRUE(Run(MyPageApi::RequestMypageTopEnumerator([](const ResponseMypageTop&) {})));
  }
  void CloseRewardPopup(MissionScreenPresenter* s) {
    auto* popup = ActivePopup<RewardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(engine::testing::Tap(popup->_button));
    ASSERT_TRUE(Settle(s));
  }
  std::vector<std::string> lines;
};

TEST_F(MissionServerScenario, MissionsClearedByTheDaysLogInReceivedOneThenAll) {
  ArriveHome();
  auto* s = MoveIn();
  ASSERT_NE(s, nullptr);
  auto* v = s->MissionView();
  EXPECT_EQ(CellNames(s), (std::vector<std::string>{"Mission1", "Mission2", "Mission9"}));
  EXPECT_EQ(Cell(s, "Mission1")->_buttonText->text(), "Receive");
  EXPECT_EQ(Cell(s, "Mission9")->_buttonText->text(), "Go") << "no quest cleared today";
  // Missions 1 and 2 were cleared by the log in. Mission 9 needs a quest clear and is not counted.
  EXPECT_EQ(v->_tabBadgeTexts[0]->text(), "2");
  EXPECT_EQ(v->_limitTimeText->text(), "1/16 0h0m") << "the day's renewal at 00:00 UTC+9";

  // One: the reward popup, the mission received on the screen and on the server.
  EXPECT_TRUE(engine::testing::Tap(Cell(s, "Mission1")->_button));
  CloseRewardPopup(s);
  EXPECT_TRUE(Cell(s, "Mission1")->_completed->gameObject()->activeSelf());
  // The server's side of the receipt: mission 1's 100 gold was paid directly, and nothing went to
  // the present box.
  EXPECT_EQ(LastMissionState(), "state: mission Action=receive Mission=1 SendType=0 Rank=2 Money=100 Presents=0");

  // All of the weekly tab: its stamina item goes to the present box.
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[1]));
  ASSERT_TRUE(Settle(s));
  EXPECT_TRUE(engine::testing::Tap(v->_allReceiveButton));
  auto* all = ActivePopup<MissionAllReceivePopup>();
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->CellData().size(), 1u);
  EXPECT_EQ(all->CellData()[0].ExpiredCount, 0);
  EXPECT_TRUE(engine::testing::Tap(all->_button));
  ASSERT_TRUE(Settle(s));
  // The reload prints a state line of its own. Waiting for that line shows that the list was
  // fetched again after the popup closed.
  ASSERT_TRUE(RunUntil([&] { return LastMissionState().rfind("state: mission Action=list", 0) == 0; }))
      << "the reload after a receive-all";
  // The reload's line is the latest by now, so the receive-all line is looked for in the whole
  // log. The money is still 100, as the stamina item went to the present box and raised the
  // presents from 0 to 1.
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "state: mission Action=receive-all Asked=1 Received=1 Rank=2 Money=100 Presents=1"),
      lines.end());
  EXPECT_TRUE(Cell(s, "Mission20")->_completed->gameObject()->activeSelf());
}

TEST_F(MissionServerScenario, MissionADayTurningWithTheScreenOpenIsRefusedThenRedrawn) {
  ArriveHome();
  auto* s = MoveIn();
  ASSERT_NE(s, nullptr);
  // 23:59:59 → 00:00:00 UTC+9 with the screen open: the shown day is over.
  AdvanceClock(kMissionScenarioNextDay - kMissionScenarioStart);
  EXPECT_TRUE(engine::testing::Tap(Cell(s, "Mission2")->_button));
  auto* popup = ActivePopup<LudraSimplePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TitleText(), "Updated");
  EXPECT_EQ(popup->Text(), "Mission gone");
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  ASSERT_TRUE(Settle(s));
  // The new day's set: nothing logged in yet today, nothing received.
  EXPECT_EQ(Cell(s, "Mission2")->_button->gameObject()->activeSelf(), false);
  EXPECT_FALSE(Cell(s, "Mission2")->_completed->gameObject()->activeSelf());
  EXPECT_EQ(s->MissionView()->_limitTimeText->text(), "1/17 0h0m");
  // The refused receipt paid nothing: the money is still 0 after the reload.
  EXPECT_EQ(LastMissionState(), "state: mission Action=list Rank=2 Money=0 Presents=0");
}

TEST_F(MissionServerScenario, MissionTheLastRankMissionRaisesTheRankOnTheServerAndThePlate) {
  Localization::LoadTable("Japanese",
                          "Key,Japanese\nMissionRankupPopupTitle,Rank up\nMissionRankupPopupText,New rank\n"
                          "MissionReceivePopupTitle,Received\nMissionScreenRankMissionAllReceiptLive2DSerif,Rank done\n");
  ArriveHome();
  auto* s = MoveIn();
  ASSERT_NE(s, nullptr);
  auto* v = s->MissionView();
  // Mission 30 is the only mission of rank 2 and was cleared by the log in, so receiving it
  // completes the rank and raises it to 3.
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[2]));
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(v->ShownRank, 2);
  ASSERT_EQ(CellNames(s), (std::vector<std::string>{"Mission30"}));
  EXPECT_TRUE(engine::testing::Tap(Cell(s, "Mission30")->_button));
  auto* reward = ActivePopup<RewardPopup>();
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(engine::testing::Tap(reward->_button));
  // The grade-up effect is not tapped away in this test, so the wait also covers its full length
  // before the popup appears.
  LudraSimplePopup* rankUp = WaitSimplePopupTitled("Rank up");
  ASSERT_NE(rankUp, nullptr);
  // The test's session keeps the answer's SetInfo; the game's data manager merges it as here.
  ASSERT_FALSE(session->mergedSetInfo.empty());
  ASSERT_TRUE(session->mergedSetInfo.back().PlayerInfo.has_value());
  EXPECT_EQ(session->mergedSetInfo.back().PlayerInfo->MissionRank, 3);
  // Applied in the order the answers came, so the newest rank wins. It has to happen before OK is
  // tapped, because the redraw that follows reads the rank from the player data.
  for (const auto& set : session->mergedSetInfo) DataManager::MutablePlayerData().UpdateBySetInfo(set);
  EXPECT_TRUE(engine::testing::Tap(rankUp->_okButton));
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(Count(s->PlayedVoices(), 14), 1);
  EXPECT_EQ(v->ShownRank, 3) << "the rank the receipt's answer set";
  // The reload shows rank 3's mission, its clears counted from the start.
  EXPECT_EQ(CellNames(s), (std::vector<std::string>{"Mission32"}));
  EXPECT_EQ(Cell(s, "Mission32")->_progressCountText->text(), "0");
  // The 10 gold is mission 30's reward, and the rank in the server's store agrees with the one on
  // the plate.
  EXPECT_EQ(LastMissionState(), "state: mission Action=list Rank=3 Money=10 Presents=0");
}

}  // namespace
}  // namespace Ludra
