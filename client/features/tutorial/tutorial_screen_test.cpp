// The tutorial screen against the loopback server: each entry reads the step the server holds and
// runs what it needs, in order, asking the server to move the step on; home takes every step
// from 790; a full skip asks nothing more. Unless a case publishes them, no story or movie asset
// is on the asset server, so every scene ends at once (a scene that ends with an error still
// counts as ended).
#include "client/features/tutorial/tutorial_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include <unistd.h>

#include "client/boot/download/downloading_display_view.h"
#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/resources/files/ludra_file_lists.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/movie_display.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/text/ludra_adventure_ui_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "engine/game_object.h"
#include "tools/story/story_script_builder.h"
#include "client/net/api/api_services.h"
#include "client/features/tutorial/tutorial_install.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/story/player/story_templates.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "sdk/keystore/keystore.h"
#include "testserver/tick_until.h"
#include "testserver/tutorial_answers.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace json = boost::json;

// A screen the tutorial moves to, standing in for the battle, the gacha performance and home.
template <ScreenName N>
class TutorialTargetScreen : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return N; }
};

class TutorialScreenTest : public testing_support::ClientScenario {
 protected:
  TutorialScreenTest() = default;
  explicit TutorialScreenTest(testserver::ServerOptions options) : ClientScenario(std::move(options)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    ClientScenario::SetUp();
    // The game's own session, so that each answer's step reaches the player data.
    DataManager::InstallCoreHooks();
    auto game = DataManager::CreateApiSession();
    game->SetPlayerToken("tok");
    game->SetPersonalKey("PersonalKey-0002");
    game->SetParameterSalt("salt");
    game->SetPlayerCode("1");
    game->GetServerData().ApiDefaultServerUrl = server.BaseUrl();
    ApiServices::SetSession(game);
    RegisterStoryTemplates();
    Popups::RegisterCommonPopupTemplates();
    logic = std::make_shared<Zel::ResourceControl::testing::FixtureLogic>(world->dataDir() + "/res");
    Zel::ResourceControl::Zel_ResourceManager::Instance()->Initialize(logic);
    InstallTutorial();
    RegisterTarget<ScreenName::InGameScreen>();
    RegisterTarget<ScreenName::GachaPerformanceScreen>();
    RegisterTarget<ScreenName::MyPageScreen>();
    // The server's step: an update takes the step sent; the choice sets 400 and is kept.
    server.Handle("/tutorial/updatestep", [this](const testserver::ApiCall& call) {
      return Step(static_cast<int32_t>(call.body.at("TutorialStep").to_number<int64_t>()));
    });
    server.Handle("/tutorial/setchoice", [this](const testserver::ApiCall& call) {
      choice = static_cast<int32_t>(call.body.at("ChoiceId").to_number<int64_t>());
      return Step(400);
    });
    server.Handle("/tutorial/getchoice", [this](const testserver::ApiCall&) {
      return testserver::ApiAnswer::Ok(json::object{{"ChoiceId", choice}});
    });
    server.Handle("/tutorial/summon", [this](const testserver::ApiCall&) { return Step(700); });
    server.Handle("/tutorial/skip", [this](const testserver::ApiCall&) { return Step(990); });
    world->Tick();
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    LudraServerFileManager::RemoveInstance();
    LudraServerFileDatabase::RemoveInstance();
    ClientScenario::TearDown();
  }
  template <ScreenName N>
  static void RegisterTarget() {
    const std::string name(ScreenNameText(N));
    engine::Templates::Register(name, [name] {
      auto* go = engine::GameObject::Create(name);
      go->AddComponent<TutorialTargetScreen<N>>();
      return go;
    });
  }
  testserver::ApiAnswer Step(int32_t step) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      serverStep = step;
    }
    testserver::ApiAnswer a = testserver::ApiAnswer::Ok(json::object{});
    a.setInfo = json::object{{"PlayerInfo", json::object{{"TutorialStep", step}}}};
    return a;
  }
  // The tutorial screen entered by a player at `step`.
  void Enter(int32_t step) {
    DataManager::MutablePlayerData().PlayerInfo.TutorialStep = step;
    server.ClearRequests();
    ASSERT_EQ(LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::TutorialScreen, {.dispose = true}),
              TransitionRequestResult::Accepted);
  }
  bool Reaches(ScreenName screen) {
    return testserver::TickUntil(*world, [screen] {
      auto* m = LudraTransitionScreenManager::Instance();
      return !m->IsScreenChanging() && m->CurrentScreenName() == screen;
    });
  }
  // The tutorial requests in the order sent, with the step or choice they carried.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& r : server.Requests()) {
      const auto at = r.path.find("/tutorial/");
      if (at == std::string::npos) continue;
      std::string line = r.path.substr(at);
      const json::value body = json::parse(r.json.empty() ? "{}" : r.json);
      if (const auto* s = body.as_object().if_contains("TutorialStep")) line += " " + std::to_string(s->to_number<int64_t>());
      if (const auto* c = body.as_object().if_contains("ChoiceId")) line += " choice " + std::to_string(c->to_number<int64_t>());
      out.push_back(line);
    }
    return out;
  }

  // The opening movie (a movie file of `movieMs`) and one first-download asset, each fetched in
  // `fetchFrames` frames.
  void PublishMovieAndFirstDownload(int movieMs, int fetchFrames) {
    const std::string movie = R"({"format": "ludra-movie", "version": 1, "lengthMs": )" + std::to_string(movieMs) +
                              R"(, "width": 1920, "height": 1080, "fps": 30})";
    logic->Publish(ResourcePathUtility::GetOpeningMovie(), std::vector<uint8_t>(movie.begin(), movie.end()));
    logic->Publish("ui/first/asset", {1, 2, 3});
    LudraServerAssetData row;
    row.key = "ui/first/asset";
    row.hash = "first";
    row.download_type = 1;
    auto* db = LudraServerFileDatabase::Instance();
    db->CreateTable<LudraServerAssetData>();
    db->Insert(row);
    logic->fetchFrames = fetchFrames;
  }
  // Scene `no` as a script that waits on a message until it is tapped on or skipped.
  void PublishWaitingScene(int no) {
    const std::string text = StoryScriptBuilder().Command("Message", {{"Text", "hello"}}).Build();
    logic->Publish("scenario/tutorial/tutorial_" + std::to_string(no), std::vector<uint8_t>(text.begin(), text.end()));
  }
  TutorialScreenPresenter* Screen() {
    auto screens = engine::FindObjectsOfType<TutorialScreenPresenter>();
    return screens.empty() ? nullptr : screens.front();
  }
  static MovieDisplayPresenter* Movie() { return UIRootManager::Instance()->GetMovieDisplayPresenter(); }
  static bool Downloading() { return DownloadingDisplayBehaviour::Hooks().isViewActive(); }
  static Popups::LudraSimplePopup* SkipQuestion() {
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
      if (p->TitleText() == "Skip the tutorial?") return p;
    return nullptr;
  }
  static bool StorySkipShown() {
    if (!LudraAdventureManager::Exist()) return false;
    auto* ui = dynamic_cast<LudraAdventureUIManager*>(LudraAdventureManager::Instance()->UIManager());
    return ui && ui->IsSkipButtonActive() && LudraAdventureManager::Instance()->IsAdventureRunning();
  }
  bool Until(const std::function<bool()>& done) { return testserver::TickUntil(*world, done); }
  bool Ticks(int frames) {
    for (int i = 0; i < frames; ++i) world->Tick();
    return true;
  }

  std::shared_ptr<Zel::ResourceControl::testing::FixtureLogic> logic;
  std::mutex mutex;
  int32_t serverStep = 0;
  int32_t choice = -1;
};

TEST_F(TutorialScreenTest, OneEntryRunsSceneOneTheMovieAndSceneTwoThenStartsTheBattle) {
  Enter(100);
  ASSERT_TRUE(Reaches(ScreenName::InGameScreen));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/tutorial/updatestep 200", "/tutorial/updatestep 300",
                                              "/tutorial/setchoice 400 choice 0", "/tutorial/queststart"}));
  EXPECT_EQ(TutorialStateHelper::GetTutorialStep(), 400);
}

TEST_F(TutorialScreenTest, AfterTheBattleSceneThreeAndTheSummonThenSceneFourLeadsHome) {
  choice = 0;
  Enter(500);
  ASSERT_TRUE(Reaches(ScreenName::GachaPerformanceScreen));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/tutorial/getchoice 400", "/tutorial/updatestep 600", "/tutorial/summon"}));
  // Scene 3 jumps to the part of the character chosen: choice 0 is the jump point "*jamp0".
  EXPECT_EQ(TutorialScreenPresenter::CharacterChoiceJumps(0),
            (std::map<std::string, std::string>{{"tutorial_character_choice", "*jamp0"}}));
  Enter(700);
  ASSERT_TRUE(Reaches(ScreenName::MyPageScreen));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/tutorial/updatestep 900"}));
}

TEST_F(TutorialScreenTest, EveryStepFrom790MovesHomeAndAsksNothing) {
  for (int32_t step : {790, 800, 910, 990, 1000}) {
    SCOPED_TRACE(step);
    Enter(step);
    ASSERT_TRUE(Reaches(ScreenName::MyPageScreen));
    EXPECT_TRUE(Sent().empty());
  }
}

// The loopback server's own tutorial rules (its root: tutorial episode 1 over enemy manage 5, a
// fixed summon) instead of scripted answers: the server's step after each request.
class TutorialScreenServerRules : public TutorialScreenTest {
 protected:
  static testserver::ServerOptions Options() {
    testserver::ServerOptions o;
    o.root = (std::filesystem::temp_directory_path() / ("tutorial-screen-" + std::to_string(::getpid()))).string();
    return o;
  }
  TutorialScreenServerRules() : TutorialScreenTest(Options()) {}
  void SetUp() override {
    TutorialScreenTest::SetUp();
    const std::filesystem::path root = server.Options().root;
    std::filesystem::create_directories(root / "tables");
    std::ofstream(root / "tables" / "master_tutorial_episode.json")
        << R"([{"tutorial_episode_id":"1","episode_no":"1","enemy_manage_id":"5","gold":"100"}])";
    std::ofstream(root / "tables" / "master_enemy_manage.json")
        << R"([{"enemy_manage_id":"5","wave":"1","enemy1_id":"3","enemy1_level":"2","enemy1_position":"1"}])";
    std::ofstream(root / "tutorial.json") << R"({"summon": [{"ItemType": 3, "ItemId": 1005}]})";
    rules = testserver::InstallEndpointAnswers(server);
    testserver::InstallTutorialAnswers(server, rules);
  }
  void TearDown() override {
    TutorialScreenTest::TearDown();
    std::filesystem::remove_all(server.Options().root);
  }
  // The step the server keeps for the test's player.
  int64_t& ServerStep() { return rules->players.Of("1")->tutorialStep; }
  std::shared_ptr<testserver::EndpointAnswerState> rules;
};

TEST_F(TutorialScreenServerRules, TheServersStepFollowsEachRequestUpToTheNameEntry) {
  ServerStep() = 100;
  Enter(100);
  ASSERT_TRUE(Reaches(ScreenName::InGameScreen));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/tutorial/updatestep 200", "/tutorial/updatestep 300",
                                              "/tutorial/setchoice 400 choice 0", "/tutorial/queststart"}));
  EXPECT_EQ(ServerStep(), 400);
  EXPECT_EQ(TutorialStateHelper::GetTutorialStep(), 400);
  // The battle's end moves the server to 500 (the battle's own requests, made here by hand).
  ServerStep() = 500;
  Enter(500);
  ASSERT_TRUE(Reaches(ScreenName::GachaPerformanceScreen));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/tutorial/getchoice 400", "/tutorial/updatestep 600", "/tutorial/summon"}));
  EXPECT_EQ(ServerStep(), 700);
  // Scene 4 without a saved name: the server stops at the name entry (790), which is home's.
  Enter(700);
  ASSERT_TRUE(Reaches(ScreenName::MyPageScreen));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/tutorial/updatestep 900"}));
  EXPECT_EQ(ServerStep(), 790);
  EXPECT_EQ(TutorialStateHelper::GetTutorialStep(), 790);
}

// The download ends first: the movie's skip button turns on and its progress goes; the back key
// then skips the movie (before that it does nothing), and the step moves on at once.
TEST_F(TutorialScreenTest, DownloadEndingFirstTurnsTheMoviesSkipOnAndTheBackKeySkipsIt) {
  PublishMovieAndFirstDownload(60'000, 2);
  Enter(200);
  ASSERT_TRUE(Until([&] { return Screen() && Screen()->IsMoviePlay(); }));
  EXPECT_FALSE(Movie()->IsActiveSkipButton());
  Screen()->AndroidBack();  // the skip button is not shown yet
  world->Tick();
  EXPECT_TRUE(Screen()->IsMoviePlay());
  ASSERT_TRUE(Until([&] { return Movie()->IsActiveSkipButton(); }));
  EXPECT_TRUE(Screen()->IsMoviePlay());
  EXPECT_FALSE(Movie()->View()->progressRoot->activeSelf());
  EXPECT_FALSE(Downloading());
  EXPECT_TRUE(Sent().empty());
  Screen()->AndroidBack();
  ASSERT_TRUE(Reaches(ScreenName::InGameScreen));  // long before the minute of the movie
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"/tutorial/updatestep 300", "/tutorial/setchoice 400 choice 0", "/tutorial/queststart"}));
}

// The movie ends first: the downloading display shows until the download ends, and only then
// does the step move on.
TEST_F(TutorialScreenTest, MovieEndingFirstShowsTheDownloadingDisplayUntilTheDownloadEnds) {
  PublishMovieAndFirstDownload(100, 240);
  Enter(200);
  ASSERT_TRUE(Until([&] { return Screen() && Screen()->IsMoviePlay(); }));
  ASSERT_TRUE(Until([&] { return !Screen()->IsMoviePlay(); }));
  EXPECT_TRUE(Downloading());
  EXPECT_FALSE(Movie()->IsActiveSkipButton());
  Ticks(30);
  EXPECT_TRUE(Downloading());
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(Reaches(ScreenName::InGameScreen));
  EXPECT_FALSE(Downloading());
  EXPECT_EQ(Sent().front(), "/tutorial/updatestep 300");
}

// From 300 with the title's check flag, a first download an earlier run left unfinished goes on
// before scene 2 under the downloading display; with everything there, nothing is fetched.
TEST_F(TutorialScreenTest, AResumedRunAtThreeHundredFetchesOnlyWhatIsMissingBeforeSceneTwo) {
  PublishMovieAndFirstDownload(100, 30);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    DataManager::MutablePlayerData().PlayerInfo.TutorialStep = 300;
    server.ClearRequests();
    bool shown = false;
    MoveScreenOptions<> move{.dispose = true};
    move.sendParam = [](ScreenPresenterBase* screen) {
      if (auto* presenter = dynamic_cast<TutorialScreenPresenter*>(screen))
        presenter->TutorialModel()->IsDownloadCheckFlag = true;
    };
    ASSERT_EQ(LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::TutorialScreen, std::move(move)),
              TransitionRequestResult::Accepted);
    ASSERT_TRUE(Until([&] {
      shown = shown || Downloading();
      return !Sent().empty();
    }));
    EXPECT_EQ(logic->fetches["ui/first/asset"], 1);  // fetched on the first pass only
    EXPECT_EQ(shown, pass == 0);
    EXPECT_FALSE(Downloading());
    EXPECT_EQ(Sent().front(), "/tutorial/setchoice 400 choice 0");
    ASSERT_TRUE(Reaches(ScreenName::InGameScreen));
  }
}

// The back key in a scene presses the story's skip button: the full-skip question. Declined, the
// scene goes on and nothing is sent; accepted, "/tutorial/skip" is the only request and no step
// follows the scene.
TEST_F(TutorialScreenTest, TheBackKeyAsksTheSkipQuestionDeclinedNothingAcceptedOnlyTheSkip) {
  Localization::LoadTable("Japanese", "Key,Japanese\nTutorialFullSkipPopupTitle,Skip the tutorial?\n");
  int reloads = 0;
  LudraSceneManager::ReloadHooks().beforeReload = [&reloads] { ++reloads; };
  PublishWaitingScene(1);
  Enter(100);
  ASSERT_TRUE(Until([&] { return StorySkipShown(); }));
  Screen()->AndroidBack();
  ASSERT_TRUE(Until([&] { return SkipQuestion() != nullptr; }));
  SkipQuestion()->Close();
  ASSERT_TRUE(Until([&] { return SkipQuestion() == nullptr; }));
  Ticks(30);
  EXPECT_TRUE(LudraAdventureManager::Instance()->IsAdventureRunning());
  EXPECT_FALSE(Screen()->IsSkipped());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(reloads, 0);

  Screen()->AndroidBack();
  ASSERT_TRUE(Until([&] { return SkipQuestion() != nullptr; }));
  EXPECT_TRUE(engine::testing::Tap(SkipQuestion()->_okButton));
  ASSERT_TRUE(Until([&] { return !Sent().empty(); }));
  // The reload follows the skip's answer, which comes over the network in its own time.
  ASSERT_TRUE(Until([&] { return reloads > 0; }));
  Ticks(60);
  EXPECT_TRUE(Screen() == nullptr || Screen()->IsSkipped());
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/tutorial/skip"}));
  EXPECT_EQ(reloads, 1);  // the main scene again, towards home
  LudraSceneManager::ReloadHooks().beforeReload = nullptr;
}

}  // namespace
}  // namespace Ludra
