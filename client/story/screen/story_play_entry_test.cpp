// The play entry: the confirmation's texts and buttons, the read report each answer sends to the
// loopback server (or not), the in-game variant's keys and report, the replay queue; and a quest
// whose before-battle story is played, then started on the server and fought on the battle screen.
#include <gtest/gtest.h>

#include "client/battle/screen/in_game_screen.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/screens/loading_views.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/story/testing/story_text_testing.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "tools/mdbuild/master_file_builder.h"
#include "tools/story/story_script_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Utility = AdventurePlayConfirmPopupUtility;

// Chapter 2 of part 1, story 3; episode 100 has a story after its battle only, 101 before only.
void InstallEpisodes() {
  using master_testing::TableOf;
  // The names used below follow from these rows: main_part_id 1, chapter_no 2, story_no 3 and
  // episode_no 1 give main_01_02_003_01_after, and episode_no 2 gives main_01_02_003_02_before.
  // The ids 4, 40, 100 and 101 only join the tables and don't appear in a name.
  mdbuild::WriteMasterFile(
      {TableOf<MasterMainChapter>({{{"main_chapter_id", "4"}, {"chapter_no", "2"}, {"main_part_id", "1"}}}),
       TableOf<MasterMainStory>({{{"main_story_id", "40"}, {"main_chapter_id", "4"}, {"story_no", "3"}}}),
       TableOf<MasterMainEpisode>(
           {{{"main_episode_id", "100"}, {"main_story_id", "40"}, {"episode_no", "1"}, {"after_adv", "1"}, {"before_adv", "0"}},
            {{"main_episode_id", "101"},
             {"main_story_id", "40"},
             {"episode_no", "2"},
             {"after_adv", "0"},
             {"before_adv", "1"}}})},
      MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
}

class StoryPlayEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartBattleTestServer(server);
    // Confirm() finds the popup by this title, so it must stay distinct. The size text has its own
    // slash, which is why a text with a size reads "Play the story?/0.5 MB".
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nAdv_PlayConfirmTitle,Read it?\nAdv_PlayConfirmText,Play the story?\n"
                            "Adv_PlayConfirmDownloadSize,/{0} MB\nSkipText,Skip\nPlayText,Play\n");
    InstallEpisodes();
  }
  void TearDown() override { StopBattleTestServer(server); }
  // Gives null until a popup with the confirmation's title exists, so tests poll it. Other simple
  // popups that happen to be open are passed over.
  Popups::LudraSimplePopup* Confirm() {
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
      if (p->TitleText() == "Read it?") return p;
    return nullptr;
  }
  // The bodies of the read reports the server received.
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    // Requests to other paths are left out and the order of arrival is kept, so index 0 is the
    // earliest read report since the record was last cleared.
    for (const auto& r : server.Requests())
      if (r.path == "/adventure/read") out.push_back(r.json);
    return out;
  }
  // Frames while real time passes: the transport works on threads of its own.
  bool Until(const std::function<bool()>& done, int = 0) { return testserver::TickUntil(story.world(), done, 20, 1.0 / 30); }
  // Waits for at least n reports. It doesn't notice extra ones, so a test that needs an exact
  // count has to check it itself.
  bool WaitReports(size_t n) {
    return Until([&] { return Reports().size() >= n; }, 400);
  }
  // Writes a scenario whose one command loads a background. The two arguments end up in the
  // resource key: cells "12" with the fixed "0" is counted as adv/bg/bg_12_0.
  void Script(const std::string& key, const std::string& cells) {
    StoryScriptBuilder b;
    b.Command("BackgroundLoad", {{"Arg1", cells}, {"Arg2", "0"}});
    story.Write(key + ".csv", b.Build());
  }

  testing::StoryTextWorld story;
  testserver::LoopbackServer server;
};

TEST_F(StoryPlayEntryTest, TheTextTellsTheSizeOnlyWhenThereIsOne) {
  // With zero bytes the whole size part goes, slash included, rather than showing 0 MB.
  EXPECT_EQ(Utility::ConfirmText(0), "Play the story?");
  // 0.5 MB: 524,288 bytes, in tenths of a megabyte.
  EXPECT_EQ(Utility::ConfirmText(524288), "Play the story?/0.5 MB");
}

// Skip and play each send one report naming the scenario's last segment; a popup destroyed
// without a button sends none and counts as a cancel.
TEST_F(StoryPlayEntryTest, EachAnswerEndsOnceAndReportsWhatWasChosen) {
  struct Case {
    const char* name;
    int button;  // 0 skip (yes), 1 play (no), 2 none
    bool isSkip, isCancel;
    // A fragment of the expected report body, or null where no report may be sent.
    const char* report;
  };
  // FileName is what follows the last slash of the scenario key passed below. Referrer is 2 here
  // because the popup is opened with TreasureHouse; the story-only test opens with Quest and
  // expects 1.
  const Case cases[] = {
      {"skip", 0, true, false, R"("FileName":"main_01_02_003_01_after","Referrer":2,"IsSkip":1)"},
      {"play", 1, false, false, R"("FileName":"main_01_02_003_01_after","Referrer":2,"IsSkip":0)"},
      {"gone", 2, false, true, nullptr},
  };
  // A size of zero keeps the size part out, so the text check below can expect the bare question.
  Utility::DownloadSizeSource() = [](const std::vector<std::string>&) { return int64_t{0}; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, Reports()[0] would still be the previous case's report, and the last case
    // would find reports it must not have.
    server.ClearRequests();
    // A list rather than a flag, so that a callback run twice shows up as two pairs.
    std::vector<std::pair<bool, bool>> ended;
    auto* popup = Utility::OpenAdventurePlayConfirmPopup(
        {}, [&](bool skip, bool cancel) { ended.emplace_back(skip, cancel); }, "scenario/main/main_01_02_003_01_after",
        AdventureType::TreasureHouse);
    ASSERT_NE(popup, nullptr);
    story.Tick(3);
    EXPECT_EQ(popup->Text(), "Play the story?");
    EXPECT_EQ(popup->OkButtonText(), "Skip");
    EXPECT_EQ(popup->NoButtonText(), "Play");
    if (c.button == 0) {
      EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
    }
    if (c.button == 1) {
      EXPECT_TRUE(engine::testing::Tap(popup->_noButton));
    }
    // No button is tapped here: destroying the object alone must run the callback, with skip false
    // and cancel true.
    if (c.button == 2) engine::Object::Destroy(popup->gameObject());
    ASSERT_TRUE(Until([&] { return !ended.empty(); }, 200));
    // A report would be on its way by now.
    int frames = 0;
    // The condition first holds on its 31st check. The wait also gives a second callback time to
    // arrive before the exactly-one comparison below.
    Until([&] { return ++frames > 30; });
    EXPECT_EQ(ended, (std::vector<std::pair<bool, bool>>{{c.isSkip, c.isCancel}}));
    // The empty check means something only after the wait above; straight after the callback, a
    // report could still be in transit.
    if (c.report) {
      ASSERT_TRUE(WaitReports(1));
      EXPECT_NE(Reports()[0].find(c.report), std::string::npos) << Reports()[0];
    } else {
      EXPECT_TRUE(Reports().empty());
    }
  }
}

// A quest with only an after-battle story: its keys and the battle's first download are counted,
// and the report names the after-battle story.
TEST_F(StoryPlayEntryTest, TheInGameVariantCountsTheAfterStoryAndTheBattlesFirstDownload) {
  // Only the after-battle scenario is written, matching episode 100 with after_adv 1 and
  // before_adv 0.
  Script("scenario/main/main_01_02_003_01_after", "12");
  std::vector<std::string> counted;
  Utility::DownloadSizeSource() = [&](const std::vector<std::string>& keys) {
    counted = keys;
    return int64_t{524288};
  };
  std::vector<std::pair<int32_t, int32_t>> battles;
  // Stands in for the battle's resource list and notes which quest was asked about. The one key it
  // returns must reach the size count together with the story's keys.
  Utility::FirstDownloadResourceListSource() = [&](const InGameSingleStartData& start) {
    battles.emplace_back(start.QuestType, start.EpisodeId);
    return std::vector<std::string>{"3d/stage/stage_1"};
  };
  std::optional<std::pair<bool, bool>> ended;
  // The leading 1 and 100 are the quest type and the episode id, as the recorded pair below
  // confirms.
  story.manager->StartCoroutine(Utility::OpenInGameAdventurePlayConfirmPopupEnumerator(1, 100, {}, [&](bool skip, bool cancel) {
    ended = std::pair{skip, cancel};
  }));
  ASSERT_TRUE(Until([&] { return Confirm() != nullptr; }, 400));
  // Order matters in this comparison: the story's background comes first, then the battle's
  // resource.
  EXPECT_EQ(counted, (std::vector<std::string>{"adv/bg/bg_12_0", "3d/stage/stage_1"}));
  EXPECT_EQ(battles, (std::vector<std::pair<int32_t, int32_t>>{{1, 100}}));
  EXPECT_EQ(Confirm()->Text(), "Play the story?/0.5 MB");
  // The no button means play, so the callback gets false for skip and also false for cancel.
  EXPECT_TRUE(engine::testing::Tap(Confirm()->_noButton));
  ASSERT_TRUE(Until([&] { return ended.has_value(); }, 200));
  EXPECT_EQ(*ended, (std::pair{false, false}));
  ASSERT_TRUE(WaitReports(1));
  EXPECT_NE(Reports()[0].find(R"("FileName":"main_01_02_003_01_after","Referrer":1,"IsSkip":0)"), std::string::npos);
}

// The story-only form: the keys gathered behind the modal, the popup, the report by referrer.
TEST_F(StoryPlayEntryTest, TheStoryOnlyFormGathersItsKeysAndReports) {
  Script("story/only", "7");
  std::vector<std::string> counted;
  Utility::DownloadSizeSource() = [&](const std::vector<std::string>& keys) {
    counted = keys;
    return int64_t{0};
  };
  std::optional<std::pair<bool, bool>> ended;
  story.manager->StartCoroutine(Utility::OpenAdventurePlayConfirmPopupEnumerator(
      "story/only",
      [&](bool skip, bool cancel) {
        ended = std::pair{skip, cancel};
      },
      AdventureType::Quest));
  ASSERT_TRUE(Until([&] { return Confirm() != nullptr; }, 400));
  // Cells "7" becomes bg_7_0. No battle is involved in this form, so the story's key is the only
  // one counted.
  EXPECT_EQ(counted, std::vector<std::string>{"adv/bg/bg_7_0"});
  EXPECT_TRUE(engine::testing::Tap(Confirm()->_okButton));
  ASSERT_TRUE(Until([&] { return ended.has_value(); }, 200));
  EXPECT_EQ(*ended, (std::pair{true, false}));
  ASSERT_TRUE(WaitReports(1));
  EXPECT_NE(Reports()[0].find(R"("FileName":"only","Referrer":1,"IsSkip":1)"), std::string::npos);
}

// The name entry of a tutorial story against the loopback server: the name is saved, then step
// 310 is sent, both found in the server's request record in that order; the story goes on.
TEST_F(StoryPlayEntryTest, TheNameEntrySavesThenSendsStep310ToTheServer) {
  DataManager::MutablePlayerData().PlayerInfo.TutorialStep = 300;  // in the tutorial
  // The message follows the popup command, so its text on the label shows that the name entry has
  // finished.
  story.Play(StoryScriptBuilder().Command("OpenPlayerNameEntryPopup").Command("Message", {{"Text", "welcome"}}).Build());
  PlayerNameEditPopup* popup = nullptr;
  ASSERT_TRUE(Until(
      [&] {
        auto all = engine::FindObjectsOfType<PlayerNameEditPopup>();
        popup = all.empty() ? nullptr : all[0];
        // Finding the popup isn't enough; the name is typed and OK tapped only once it has become
        // Active.
        return popup && popup->CurrentState() == PopupState::Active;
      },
      400));
  popup->_inputName->SetText("Aoi");
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  ASSERT_TRUE(Until([&] { return story.MainLabel() == "welcome"; }, 400));
  std::vector<std::string> sent;
  for (const auto& r : server.Requests()) {
    if (r.path == "/profile/playername" && r.json.find("\"Aoi\"") != std::string::npos) sent.push_back("name Aoi");
    // A step other than 310 is recorded as its raw body, so a failed comparison prints what was
    // really sent.
    if (r.path == "/tutorial/updatestep")
      sent.push_back(r.json.find("\"TutorialStep\":310") != std::string::npos ? "step 310" : r.json);
  }
  // Comparing the whole list also catches a request sent twice or the two sent in reverse.
  EXPECT_EQ(sent, (std::vector<std::string>{"name Aoi", "step 310"}));
}

TEST(StoryPlayEntryQueue, EmptyNamesAreIgnoredAndAnEmptyQueueGivesNone) {
  engine::TestWorld world;
  auto& model = TreasureHouseADVPlayModel::Instance();
  // The empty name leaves the size at 0, and taking from the empty queue gives an empty optional.
  model.EnqueueADVPlayInfo("", 3);
  EXPECT_EQ(model.ADVPlayInfoQueueSize(), 0);
  EXPECT_FALSE(model.DequeueADVPlayInfo());
  // Entries come out first in, first out: "a" with episode 1 leaves and "b" stays. An episode id
  // of 0 doesn't keep "b" out; only an empty name does.
  model.EnqueueADVPlayInfo("a", 1);
  model.EnqueueADVPlayInfo("b", 0);
  auto first = model.DequeueADVPlayInfo();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->ScenarioAdvName, "a");
  EXPECT_EQ(first->EpisodeId, 1);
  EXPECT_EQ(model.ADVPlayInfoQueueSize(), 1);
}

// ---- a quest's before-battle story, then the battle ---------------------------------------------

// The battle screen without its battle: it keeps what it was given.
class StartRecordScreen : public InGameScreenPresenter {
 public:
  // Static because the template creates the screen during the move, and the test reads these
  // values without holding the instance.
  static inline std::optional<InGameSingleStartData> given;
  static inline LoadingConst::Type loading = LoadingConst::Type::None;
  // Notes the loading view in use as the screen is set up, or None if there is none. It calls the
  // LudraScreenPresenter version directly, passing over the battle screen's own set-up.
  engine::Steps OnInitialize() override {
    auto* view = UIRootManager::Instance()->GetLoadingPresenter();
    loading = view ? view->Model()->LoadingType() : LoadingConst::Type::None;
    return LudraScreenPresenter::OnInitialize();
  }
  // Setting given is what ends the test's wait. The empty steps mean nothing is downloaded.
  engine::Steps PredownloadEnumerator() override {
    given = ScreenModel()->SingleStartData;
    return engine::Steps::Empty();
  }
  engine::Steps OnMoveEndEnumerator() override { return engine::Steps::Empty(); }
};

TEST_F(StoryPlayEntryTest, TheBeforeBattleStoryThenTheQuestStartThenTheBattleScreen) {
  AdventureScreenPresenter::RegisterTemplate();
  // The move creates its screen from the template of this name, so the recording screen takes the
  // place of the real battle screen.
  engine::Templates::Register("InGameScreen", [] {
    auto* go = engine::GameObject::Create("InGameScreen");
    go->AddComponent<StartRecordScreen>();
    return go;
  });
  testserver::ScriptedResponse start;
  // The test takes the token from nowhere else, so finding T-9 in the battle's start data shows
  // that the server's answer was carried there.
  start.response = R"({"Token":"T-9","EpisodeId":101,"QuestType":1})";
  server.Script("/quest/start", start);
  StoryScriptBuilder b;
  b.Command("Message", {{"Text", "before the battle"}});
  story.Write("scenario/main/main_01_02_003_02_before.csv", b.Build());
  auto* m = LudraTransitionScreenManager::Instance();
  RequestQuestStart request;
  request.EpisodeId = 101;
  ASSERT_EQ(m->MoveScreen<AdventureScreenPresenter>(
                ScreenName::AdventureScreen, {.dispose = true,
                                              .loading = LoadingConst::Type::Black,
                                              .sendParam =
                                                  [request](AdventureScreenPresenter* s) {
                                                    // The request is captured by value because this runs
                                                    // later, during the move, and not when MoveScreen is
                                                    // called.
                                                    s->StartQuestAdventure("scenario/main/main_01_02_003_02_before", request);
                                                  }}),
            TransitionRequestResult::Accepted);
  ASSERT_TRUE(Until(
      [&] {
        // Taps on each check while the story runs, since the message waits to be read; the quest
        // start and the battle screen follow from its end.
        if (story.manager->IsAdventureRunning()) story.Tap();
        return StartRecordScreen::given.has_value();
      },
      800));
  EXPECT_TRUE(std::find(story.Seen().begin(), story.Seen().end(), "see: message \"before the battle\"") != story.Seen().end());
  // The story was entered behind Black, so Tips shows that the move to battle chose its own
  // loading view.
  EXPECT_EQ(StartRecordScreen::loading, LoadingConst::Type::Tips);
  EXPECT_EQ(StartRecordScreen::given->Token, "T-9");
  EXPECT_EQ(StartRecordScreen::given->EpisodeId, 101);
  // The story was tapped through, not skipped, and the start data must say so.
  EXPECT_FALSE(StartRecordScreen::given->IsAdvSkip);
  bool started = false;
  // The scripted answer holds 101 whatever was asked, so the body of the request is searched for
  // the episode as well.
  for (const auto& r : server.Requests())
    started |= r.path == "/quest/start" && r.json.find("\"EpisodeId\":101") != std::string::npos;
  EXPECT_TRUE(started);
}

}  // namespace
}  // namespace Ludra
