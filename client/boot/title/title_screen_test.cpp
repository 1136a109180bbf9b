/*
 * Plays the title screen in a ticking engine world through simulated taps and checks which screen,
 * popup, hook call or level start follows. TitleTest gives the wake-up scripted levels, wires the
 * services to lambdas over its own members and registers bare home and tutorial screens, so a test
 * steers a run by changing those members or g_results before the tap. EnglishTerms and
 * TitleSupport build on it and call its SetUp first. The level counters are globals and are
 * cleared for each test.
 */
#include "client/boot/title/title_screen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <functional>
#include <thread>

#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "client/boot/wakeup/boot_resource_services.h"
#include "client/boot/testing/data_transfer_flow_test_support.h"
#include "client/boot/title/popup_layout.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_config.h"
#include "client/net/api/api_services.h"
#include "client/data/user/local_save_data.h"
#include "client/boot/title/terms_popups.h"
#include "client/boot/title/title_support_popup.h"
#include "client/resources/files/ludra_file_lists.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "sdk/webview/web_view.h"
#include <filesystem>
#include <fstream>
#include "client/boot/wakeup/wake_up_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "engine/ui/tap_test_util.h"
#include "client/screens/loading_views.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_query.h"
#include <iostream>
#include "engine/game_object.h"
#include "sdk/crashreport/crash_report.h"

using namespace Ludra;
using Level = WakeUpManager::Level;

namespace {

// Ticks until `done` holds. The title reset waits for a worker thread (the unused-file cleaner),
// so frames are paced by a short sleep rather than counted.
bool Until(engine::TestWorld& w, const std::function<bool()>& done, int = 0) {
  // Ticks before it tests, so at least one frame passes even if the condition already holds. A
  // wait that fails takes 5000 rounds of at least a millisecond each, about five seconds or more.
  for (int i = 0; i < 5000; ++i) {
    w.Tick();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A level that reports the scripted result a frame after it starts, counting its starts.
std::map<Level, int> g_starts;
// A level without an entry succeeds, so a test only writes down the failures it wants.
std::map<Level, bool> g_results;

class ScriptedLevel : public WakeUpProcessBase {
 public:
  explicit ScriptedLevel(Level l) : level_(l) {}
  engine::Steps ExecuteTask(Callback callback) override {
    ++g_starts[level_];
    co_yield nullptr;
    // Read after the yield, so the value at the time of the report counts. The count test is
    // needed because operator[] alone would insert false for a missing level.
    bool r = g_results.count(level_) ? g_results[level_] : true;
    callback(r, kWakeUpScreenNone);
  }

 private:
  Level level_;
};

// Does nothing but carry a name, which is enough to tell which screen the title moved to.
class RecordingScreen : public LudraScreenPresenter {
 public:
  ScreenName name = ScreenName::None;
  ScreenName GetScreenName() const override { return name; }
};

// The hooks read the members below on every call, so a test can change them even after SetUp and
// the next tap sees the new values. The defaults describe a returning player: terms agreed and
// step 1000, which is above 790 and takes the normal branch.
struct TitleTest : ::testing::Test {
  engine::TestWorld w;
  TitleScreenPresenter::Services* services = nullptr;
  std::string playerCode = "1234567";
  bool agreed = true;
  int32_t tutorialStep = 1000;
  int movies = 0;

  void SetUp() override {
    // The maps outlive a test, so counts and results of an earlier one have to go.
    g_starts.clear();
    g_results.clear();
    LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
    Zel::UI::RegisterUiFrameworkTemplates();
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    RegisterTermsPopupTemplates();
    RegisterTitleScreenTemplate();
    RegisterTitleSupportPopupTemplate();
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    // Registered under the real screen names, so a move to home or the tutorial ends at a bare
    // screen and runs none of the real one's code.
    for (ScreenName n : {ScreenName::MyPageScreen, ScreenName::TutorialScreen})
      engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
        auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
        go->AddComponent<RecordingScreen>()->name = n;
        return go;
      });
    // With these factories the manager still decides which level runs when; only the work of each
    // level is replaced.
    for (Level l : {Level::ManageRegist, Level::PlatformGametServicesLogin, Level::MasterDataCheck, Level::ResourceCheck,
                    Level::CueSheetLoad, Level::Logger, Level::FirstDownload, Level::InputName})
      WakeUpManager::SetProcessFactory(l, [l] { return std::make_unique<ScriptedLevel>(l); });
    // The world is a member and so exists before SetUp runs, which means the hooks are wired for
    // this engine run.
    services = &TitleScreenPresenter::TitleServices();
    services->playerCode = [this] { return playerCode; };
    services->hasAgreedTerms = [this] { return agreed; };
    services->tutorialStep = [this] { return tutorialStep; };
    // Counts the call and returns steps that are already over, so no test waits for a movie.
    services->playMovie = [this](const std::string&) -> engine::Steps {
      ++movies;
      return engine::Steps::Empty();
    };
  }
  // The template registry is shared, so the bare screens are taken out again before other tests
  // can find them.
  void TearDown() override {
    for (ScreenName n : {ScreenName::MyPageScreen, ScreenName::TutorialScreen})
      engine::Templates::Unregister(std::string(ScreenNameText(n)));
  }
  LudraTransitionScreenManager* Screens() { return LudraTransitionScreenManager::Instance(); }
  TitleScreenPresenter* OpenTitle() {
    // Also works with a title already open: the move then replaces it with a new one, which some
    // tests use to enter several times.
    Screens()->MoveScreen(ScreenName::TitleScreen, {.dispose = true});
    // EXPECT rather than ASSERT, since gtest's fatal checks need a function that returns void.
    // Callers check the returned pointer instead.
    EXPECT_TRUE(Until(
        w, [&] { return !Screens()->IsScreenChanging() && Screens()->CurrentScreenName() == ScreenName::TitleScreen; }, 600));
    return dynamic_cast<TitleScreenPresenter*>(Screens()->CurrentScreen());
  }
  // A failed ASSERT in here leaves only this helper, and the test itself goes on. The two ticks
  // let coroutines started by the tap take their first steps.
  void Tap(const std::string& name) {
    engine::GameObject* g = w.Find(name);
    ASSERT_NE(g, nullptr) << name;
    ASSERT_TRUE(engine::InputSimulator::Tap(g)) << name;
    w.Ticks(2);
  }
  // Closes the web page popup a legal text opened, waits until it and its page are gone, then lets
  // the popup layer's closing fade end (it takes taps until then).
  void ClosePage() {
    for (auto* p : engine::FindObjectsOfType<Popups::WebViewPopup>()) p->Close();
    ASSERT_TRUE(
        Until(w, [] { return !sdk::webview::WebView::IsOpen() && engine::FindObjectsOfType<Popups::WebViewPopup>().empty(); }));
    w.Ticks(60);
  }
  // A change still in progress does not count as arrived, so the screen is ready to use when this
  // returns true.
  bool ReachesScreen(ScreenName n) {
    return Until(
        w, [&] { return !Screens()->IsScreenChanging() && Screens()->CurrentScreenName() == n; }, 600);
  }
};

TEST(TitlePlayerCode, GroupsNumbersAndShowsOtherCodesAsTheyAre) {
  // 2147483647 is the largest 32-bit value and still grouped. 99999999999 does not fit and 12a45
  // stops the parse after 12, so both return unchanged. 123 and 1000 stand on either side of the
  // first comma.
  struct Case {
    const char* code;
    const char* shown;
  } cases[] = {{"1234567", "1,234,567"},       {"123", "123"},     {"1000", "1,000"},     {"2147483647", "2,147,483,647"},
               {"99999999999", "99999999999"}, {"12a45", "12a45"}, {"ABC-123", "ABC-123"}};
  for (const auto& c : cases) EXPECT_EQ(TitleScreenView::FormatPlayerCode(c.code), c.shown) << c.code;
}

TEST_F(TitleTest, ShowsTheGroupedCodeOrHidesAnEmptyOne) {
  int zoomClears = 0;
  services->clearHomeFirstCameraZoom = [&] { ++zoomClears; };
  // Both entries run in one world, so the second also shows that a fresh title does not keep the
  // first one's player line.
  for (std::string code : {"1234567", ""}) {
    playerCode = code;
    TitleScreenPresenter* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    TitleScreenView* view = title->view.get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_playerIdObj->activeSelf(), !code.empty()) << code;
    if (!code.empty()) {
      EXPECT_EQ(view->_playerIdText->text(), "1,234,567");
    }
  }
  // One movie and one zoom clear for each of the two entries, so a hook called once per process or
  // twice per entry would show up here.
  EXPECT_EQ(movies, 2) << "the title movie plays on each entry";
  EXPECT_EQ(zoomClears, 2) << "each title entry lets the next home entry zoom in again";
}

TEST_F(TitleTest, EntryTurnsTheMoveLoadingBlackAndHidesIt) {
  LoadingPresenter* loading = UIRootManager::Instance()->GetLoadingPresenter();
  ASSERT_NE(loading, nullptr);
  // Starts from another type, so that finding Black later proves that the title set it.
  loading->Model()->SetLoadingType(LoadingConst::Type::Tips);
  engine::Steps show = loading->ShowEnumerator();
  loading->StartCoroutine(std::move(show));
  // Waits until the view is fully opaque, so there is something left for the title to fade out.
  ASSERT_TRUE(Until(w, [&] { return loading->IsRootActive() && loading->Alpha() >= 1.0f; }));
  ASSERT_NE(OpenTitle(), nullptr);
  EXPECT_EQ(loading->Model()->LoadingType(), LoadingConst::Type::Black);
  // The title does not wait for the fade, so it may still be running after OpenTitle and needs a
  // wait of its own.
  EXPECT_TRUE(Until(w, [&] { return !loading->IsRootActive(); })) << "the loading view fades out over the title";
}

TEST_F(TitleTest, TwoTapsStartOnceAndTheNormalRoadEndsAtHome) {
  ASSERT_NE(OpenTitle(), nullptr);
  engine::GameObject* start = w.Find("StartButton");
  ASSERT_NE(start, nullptr);
  // Taps directly rather than through Tap, which would let two frames pass; here the second tap
  // follows one frame after the first.
  engine::InputSimulator::Tap(start);
  w.Tick();
  engine::InputSimulator::Tap(start);
  w.Tick();
  ASSERT_TRUE(ReachesScreen(ScreenName::MyPageScreen));
  // One start per level shows that the second tap was ignored; two runs would count 2.
  EXPECT_EQ(g_starts[Level::ManageRegist], 1);
  EXPECT_EQ(g_starts[Level::Logger], 1);
  EXPECT_EQ(g_starts[Level::FirstDownload], 1);
  // The id comes from the playerCode hook, ungrouped, unlike the text on the screen.
  EXPECT_EQ(sdk::crashreport::CrashReport::UserId(), "1234567");
}

// A login that asks the player something in a popup of its own while the wake-up runs: the title
// below takes no tap, the wake-up's popup takes its own.
class AskingLevel : public WakeUpProcessBase {
 public:
  // The manager creates the level itself, so the test can only talk to it through statics. They
  // keep their values between tests and have to be reset first.
  static inline bool ask = false;
  static inline bool answered = false;
  // Two waits split the run: the first holds it with no popup open, so the test can probe the
  // covered title, and the second keeps the level going until the popup's OK.
  engine::Steps ExecuteTask(Callback callback) override {
    ++g_starts[Level::ManageRegist];
    while (!ask) co_yield nullptr;
    CommonPopupUtility::OpenSystemPopup("", "wake-up question", [] { answered = true; });
    while (!answered) co_yield nullptr;
    callback(true, kWakeUpScreenNone);
  }
};

TEST_F(TitleTest, DuringTheWakeUpTheTitleTakesNoTapAndTheWakeUpsPopupTakesItsOwn) {
  // Installed in this test only, as the other tests do not need the layer that covers the title.
  InstallWakeUpModalLayer();
  AskingLevel::ask = AskingLevel::answered = false;
  // Replaces the scripted factory that SetUp registered for this level, so it has to come after
  // SetUp.
  WakeUpManager::SetProcessFactory(Level::ManageRegist, [] { return std::make_unique<AskingLevel>(); });
  TitleScreenPresenter* title = OpenTitle();
  ASSERT_NE(title, nullptr);
  engine::GameObject* support = title->view->SupportButton->gameObject();
  engine::Vector2 at;
  // Shows that the button can be reached before the start; without this the blocked tap further
  // down could have another cause.
  ASSERT_TRUE(engine::testing::TapReaches(support, at)) << "before the start the title takes taps";
  Tap("StartButton");
  ASSERT_TRUE(Until(w, [] { return g_starts[Level::ManageRegist] == 1; }));
  w.Ticks(5);
  ::testing::AssertionResult blocked = engine::testing::TapReaches(support, at);
  EXPECT_FALSE(blocked) << "a tap on the title reaches its support button during the wake-up";
  // The message names what took the tap, which proves that the modal layer blocks it and not some
  // other object.
  EXPECT_NE(std::string(blocked.message()).find("BelowPopupsModalCanvas"), std::string::npos) << blocked.message();

  AskingLevel::ask = true;
  // The popup has to be Active as well as present, so that the tap comes after its opening.
  ASSERT_TRUE(Until(w, [] {
    for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>())
      if (p->Text() == "wake-up question" && p->CurrentState() == Zel::UI::Popup::PopupState::Active) return true;
    return false;
  }));
  LudraSimplePopup* question = engine::FindObjectOfType<LudraSimplePopup>();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(engine::testing::Tap(question->_okButton));
  // Reaching home shows that the tap got through to the popup, since the level reports only after
  // its answer.
  ASSERT_TRUE(ReachesScreen(ScreenName::MyPageScreen));
  EXPECT_TRUE(AskingLevel::answered);
  EXPECT_FALSE(LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(ExtensionModalType::WakeUp)))
      << "the run's end lifts the layer";
}

TEST_F(TitleTest, StoreNoticeWaitsForConsentOncePerProcess) {
  TitleScreenPresenter* title = OpenTitle();
  ASSERT_NE(title, nullptr);
  // The title's template has no notice, so the test makes one, hidden as it would be at the start.
  engine::GameObject* notice = engine::GameObject::Create("AttentionOfVelk", title->transform());
  notice->SetActive(false);
  title->_attentionOfVelkView = notice;
  // Consent is kept for the whole process, so this holds only as long as no earlier test has given
  // it.
  ASSERT_FALSE(TitleScreenPresenter::AgreedToAttentionOfVelk());
  title->StartCoroutine(title->WaitForConsentOnceToAttentionOfVelk());
  w.Ticks(5);
  EXPECT_TRUE(notice->activeSelf()) << "shown until the player consents";
  title->OnClickAttentionOfVelk();
  EXPECT_FALSE(notice->activeSelf());
  // The waiting coroutine wakes in these frames and hides the notice a second time, which must not
  // bring it back.
  w.Ticks(2);
  EXPECT_FALSE(notice->activeSelf());
  // With the consent already given, the coroutine passes its wait and never shows the notice.
  title->StartCoroutine(title->WaitForConsentOnceToAttentionOfVelk());
  w.Tick();
  EXPECT_FALSE(notice->activeSelf()) << "asked once per process";
}

TEST_F(TitleTest, FailedFirstHalfClearsTheStartSoTheNextTapRunsAgain) {
  // This level belongs to the first half, so its failure ends the run before the download half.
  g_results[Level::CueSheetLoad] = false;
  TitleScreenPresenter* title = OpenTitle();
  ASSERT_NE(title, nullptr);
  Tap("StartButton");
  ASSERT_TRUE(Until(
      w, [&] { return !title->IsTapStart(); }, 300));
  // Zero starts here show that StartWakeUpNormalEnumerator was not entered.
  EXPECT_EQ(g_starts[Level::FirstDownload], 0);
  // The level looks its result up at run time, so changing the map is enough for the second try.
  g_results[Level::CueSheetLoad] = true;
  Tap("StartButton");
  ASSERT_TRUE(ReachesScreen(ScreenName::MyPageScreen));
  // Two starts of the login level show that a retry runs the first half from its beginning and not
  // from the level that failed.
  EXPECT_EQ(g_starts[Level::ManageRegist], 2);
}

TEST_F(TitleTest, BelowStep790TheTitleRequestsTheTutorial) {
  int updates = 0;
  // Only step 0 triggers the update to 100. The member itself stays 0, which is still below 790,
  // so the tutorial branch goes on.
  tutorialStep = 0;
  services->updateTutorialStep = [&](int32_t step, std::function<void()> done) {
    EXPECT_EQ(step, 100);
    ++updates;
    // Answers within the call, so the title's wait is over when it is first checked.
    done();
  };
  // The download size hook is not wired in this test, so it counts as 0 bytes and no question
  // comes up.
  ASSERT_NE(OpenTitle(), nullptr);
  Tap("StartButton");
  ASSERT_TRUE(ReachesScreen(ScreenName::TutorialScreen));
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(g_starts[Level::FirstDownload], 0) << "the tutorial downloads for itself";
}

// The tutorial's download question shows the first download's megabyte figure: one decimal below
// a megabyte (at least 0.1), whole megabytes cut off from one megabyte on.
TEST_F(TitleTest, TutorialDownloadQuestionShowsTheFirstDownloadsMegabytes) {
  // Without this table the popup would show the text's key, and there would be no figure to
  // compare.
  Localization::LoadTable("Japanese", "Key,Japanese\nTutorialDownloadSizePopupText,{0} MB\nDownload,Download\nStart,Start\n");
  // Below 790 but not 0: the tutorial branch without the step update.
  tutorialStep = 100;
  struct Case {
    int64_t bytes;
    std::string shown;
  };
  // 1572864 bytes are 1.5 MB and are cut to 1, 524288 are half a megabyte, a single byte is raised
  // to 0.1, and the last value, one byte short of 4 MB, still shows 3.
  for (const Case& c : {Case{1572864, "1 MB"}, Case{524288, "0.5 MB"}, Case{1, "0.1 MB"}, Case{3 * 1048576 + 1048575, "3 MB"}}) {
    SCOPED_TRACE(c.bytes);
    services->tutorialDownloadBytes = [&] { return c.bytes; };
    TitleScreenPresenter* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    Tap("StartButton");
    Ludra::LudraSimplePopup* question = nullptr;
    ASSERT_TRUE(Until(
        w,
        [&] {
          // Looks for "MB" and not for the expected text, so a wrong figure fails the comparison
          // below with both values in view.
          for (auto* p : engine::FindObjectsOfType<Ludra::LudraSimplePopup>())
            if (p->Text().find("MB") != std::string::npos) question = p;
          return question != nullptr;
        },
        300));
    EXPECT_EQ(question->Text(), c.shown);
    // Closed without OK, which the title takes as a no.
    question->Close();
    ASSERT_TRUE(Until(
        w, [&] { return engine::FindObjectsOfType<Ludra::LudraSimplePopup>().empty(); }, 300));
    // Gives the title's coroutine the frames it needs to see the popup gone and clear the tap
    // flag.
    w.Ticks(3);
    EXPECT_FALSE(title->IsTapStart()) << "declined: the title waits for the next tap";
  }
}

// A start hands the crash reports the servers the player talks to.
TEST_F(TitleTest, StartNamesTheServersToTheCrashReports) {
  // Set before the tap, since the start reads the servers at that moment. The two addresses
  // differ, so a mix-up between the keys would be noticed.
  ApiServices::Session().GetServerData().MasterDataServerUrl = "https://m.test";
  ApiServices::Session().GetServerData().ResourceDataServerUrl = "https://r.test";
  ASSERT_NE(OpenTitle(), nullptr);
  Tap("StartButton");
  ASSERT_TRUE(ReachesScreen(ScreenName::MyPageScreen));
  // Copied into a map so that a missing key reads as an empty string and fails the comparison.
  std::map<std::string, std::string> values(sdk::crashreport::CrashReport::Values().begin(),
                                            sdk::crashreport::CrashReport::Values().end());
  EXPECT_EQ(values["api"], ApiServices::Session().GetServerData().ApiServerUrl());
  EXPECT_EQ(values["master"], "https://m.test");
  EXPECT_EQ(values["res"], "https://r.test");
  EXPECT_EQ(sdk::crashreport::CrashReport::UserId(), "1234567");
}

// The title's last step sends the kept device token and ends only once the server has answered;
// while the tutorial is being played it sends nothing.
TEST_F(TitleTest, TheDeviceTokenIsSentAndAwaitedOutsideTheTutorial) {
  testserver::LoopbackServer server;
  // The handler may run on a thread of the server, so what it shares with the test is atomic or,
  // for the string, under a mutex.
  std::atomic<int> asked{0};
  std::atomic<bool> release{false};
  std::string sentToken;
  std::mutex sentMutex;
  server.Handle("/gamesetting/pushdevicetoken/update", [&](const testserver::ApiCall& call) {
    {
      // The token is stored before asked goes up, so once the test sees the count the token is
      // there to read.
      std::lock_guard<std::mutex> lock(sentMutex);
      if (const auto* t = call.body.if_contains("PushDeviceToken"); t && t->is_string()) sentToken = t->as_string();
    }
    ++asked;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return testserver::ApiAnswer::Ok(boost::json::object{{"PushDeviceTokenStatus", 0}});
  });
  server.Start();
  transfer_flow::Connect(server, "PersonalKey-0005");
  DataManager::PushDeviceToken() = "device-token-title";
  TitleScreenPresenter* title = OpenTitle();
  ASSERT_NE(title, nullptr);
  // The steps under test do not report their end, so they are wrapped in an outer coroutine that
  // sets a flag when they are over.
  auto run = [title](std::shared_ptr<bool> done) {
    // Everything is passed as a parameter. Parameters are copied into the coroutine's frame, while
    // captures would belong to a lambda object that is gone by the first resume.
    title->StartCoroutine([](engine::Steps push, std::shared_ptr<bool> ended) -> engine::Steps {
      co_yield push;
      *ended = true;
    }(title->UpdatePushDeviceTokenEnumerator(), done));
  };

  auto done = std::make_shared<bool>(false);
  run(done);
  ASSERT_TRUE(Until(w, [&] { return asked == 1; }));
  {
    std::lock_guard<std::mutex> lock(sentMutex);
    EXPECT_EQ(sentToken, "device-token-title");
  }
  // The handler still holds its answer back, so in these frames the step must not end.
  w.Ticks(30);
  EXPECT_FALSE(*done) << "the step waits for the answer";
  release = true;
  EXPECT_TRUE(Until(w, [&] { return *done; }));

  // A player in the tutorial (step below 1000) sends nothing.
  PlayerData tutorial;
  // 900 lies above the title's limit of 790, so such a player takes the normal branch, and it is
  // this step's own check that has to stop the request.
  tutorial.PlayerInfo.TutorialStep = 900;
  DataManager::SetPlayerData(std::move(tutorial));
  ASSERT_TRUE(TutorialStateHelper::IsTutorialPlaying());
  auto skipped = std::make_shared<bool>(false);
  run(skipped);
  // The step has to end even though nothing is sent, or the coroutine that waits for it would
  // hang.
  EXPECT_TRUE(Until(w, [&] { return *skipped; }));
  w.Ticks(10);
  // Still the one request from the first run, after ten more frames in which a second could have
  // arrived.
  EXPECT_EQ(asked, 1);
  server.Stop();
  transfer_flow::Disconnect();
}

TEST_F(TitleTest, TermsAreAskedOnFirstStartAndARefusalStaysOnTheTitle) {
  // Stays false for the whole test, so the second tap asks the question again.
  agreed = false;
  TitleScreenPresenter* title = OpenTitle();
  ASSERT_NE(title, nullptr);
  Tap("StartButton");
  ASSERT_TRUE(Until(
      w, [&] { return w.Find("DisagreeButton") && w.Find("DisagreeButton")->activeInHierarchy(); }, 300));
  w.Ticks(30);  // the popup's opening
  Tap("DisagreeButton");
  ASSERT_TRUE(Until(
      w, [&] { return !title->IsTapStart(); }, 300))
      << (engine::DumpUiTree(std::cerr), "");
  // No level has started, since the terms come before the first half of the wake-up.
  EXPECT_EQ(g_starts[Level::ManageRegist], 0);

  Tap("StartButton");
  ASSERT_TRUE(Until(
      w, [&] { return w.Find("AgreeButton") && w.Find("AgreeButton")->activeInHierarchy(); }, 300));
  w.Ticks(30);
  Tap("AgreeButton");
  ASSERT_TRUE(ReachesScreen(ScreenName::MyPageScreen));
  // One start in total: the refused tap added none.
  EXPECT_EQ(g_starts[Level::ManageRegist], 1);
}

TEST_F(TitleTest, BackKeyOffersToQuitOnceAndNotDuringAStart) {
  int quits = 0;
  // With the hook wired, OK counts here and does not end the test process through
  // Application::Quit.
  services->quitApplication = [&] { ++quits; };
  TitleScreenPresenter* title = OpenTitle();
  ASSERT_NE(title, nullptr);
  // Counts by text, so other simple popups would not disturb the result.
  auto openPopups = [] {
    size_t n = 0;
    for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>())
      if (p->Text() == Localization::Get("SystemGameExitPopupText")) ++n;
    return n;
  };
  title->AndroidBack();
  w.Ticks(40);
  title->AndroidBack();  // the quit popup is already open
  w.Ticks(40);
  // The second press came while _exitPopup was set and must not have opened another.
  EXPECT_EQ(openPopups(), 1u);
  for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>()) engine::InputSimulator::Tap(p->_okButton->gameObject());
  w.Ticks(40);
  EXPECT_EQ(quits, 1);
}

// The quit question's close button is its no: the title stays, and the next back key asks again.
TEST_F(TitleTest, QuitQuestionClosedKeepsTheTitleAndAsksAgain) {
  int quits = 0;
  services->quitApplication = [&] { ++quits; };
  TitleScreenPresenter* title = OpenTitle();
  ASSERT_NE(title, nullptr);
  // Searches anew on each call, because the first popup is destroyed in the course of the test and
  // a kept pointer would dangle.
  auto question = []() -> Popups::LudraSimplePopup* {
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
      if (p->Text() == Localization::Get("SystemGameExitPopupText")) return p;
    return nullptr;
  };
  title->AndroidBack();
  w.Ticks(40);
  ASSERT_NE(question(), nullptr);
  ASSERT_TRUE(question()->IsCloseButtonExist());
  EXPECT_TRUE(engine::testing::Tap(question()->_closeButton));
  ASSERT_TRUE(Until(
      w, [&] { return question() == nullptr; }, 300));
  // Checked once the popup is gone, so a late quit on closing would be caught too.
  EXPECT_EQ(quits, 0);
  title->AndroidBack();
  w.Ticks(40);
  // Works only if the close action has emptied _exitPopup; otherwise AndroidBack would return
  // early.
  EXPECT_NE(question(), nullptr) << "the back key asks again";
}

TEST_F(TitleTest, AgePopupReportsOneAgeTypePerOpen) {
  ASSERT_NE(OpenTitle(), nullptr);
  std::vector<AgeType> answers;
  AgeConfirmPopup* popup = AgeConfirmPopup::Create(
      [&](AgeConfirmPopup* p) { p->OnAgeTypeButtonClickedListener = [&](AgeType a) { answers.push_back(a); }; });
  ASSERT_NE(popup, nullptr);
  popup->Open();
  w.Ticks(40);
  engine::GameObject* over20 = w.Find("Over20Button");
  ASSERT_NE(over20, nullptr);
  // The two taps are one frame apart, so the second arrives while the popup may still be closing.
  engine::InputSimulator::Tap(over20);
  w.Tick();
  engine::InputSimulator::Tap(w.Find("LessThan16Button"));
  w.Ticks(40);
  // Comparing the whole list checks both the value and that there was just one report.
  EXPECT_EQ(answers, std::vector<AgeType>{AgeType::Over20});
}

// The English edition's terms questions, answered by taps on what the player sees.
struct EnglishTerms : TitleTest {
  void SetUp() override {
    // The base fixture goes first, so the edition and the texts are set on top of a prepared
    // title.
    TitleTest::SetUp();
    GameEditionSetting::Set(GameEdition::English);
    // Holds just the texts that these tests compare.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nUpdatedTermsOfService_PopupTitle,ToS updated\n"
                            "UpdatedTermsOfService_AgreeCheck,I agree to the new ToS\n"
                            "UpdatedPrivacyPolicy_PopupTitle,PP updated\n");
  }
  bool Shows(const std::string& name) {
    engine::GameObject* g = w.Find(name);
    return g && g->activeInHierarchy();
  }
  std::string Dump() {
    std::ostringstream out;
    engine::DumpUiTree(out);
    return out.str();
  }
  // Tells whether the button takes taps and at the same time checks that the label's colour says
  // the same, so every call covers both.
  static bool Agreeable(const engine::Ref<LudraButton>& agree, const engine::Ref<engine::Text>& label) {
    // The light colour is F1 and D2 in green and blue with full red, the grey is 80 in all three,
    // each scaled from 255 to 1.
    const engine::Color light{1.0f, 0xF1 / 255.0f, 0xD2 / 255.0f, 1.0f}, grey{0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1.0f};
    const bool on = agree->IsInteractable();
    EXPECT_EQ(label->color(), on ? light : grey);
    return on;
  }
};

TEST_F(EnglishTerms, TheFirstStartAsksBothBoxesAndAgreeTakesTapsOnlyWithBothTicked) {
  agreed = false;
  ASSERT_NE(OpenTitle(), nullptr);
  Tap("StartButton");
  ASSERT_TRUE(Until(
      w, [&] { return Shows("AgreeTOSCheckButton"); }, 300));
  w.Ticks(30);
  // This button belongs to the Japanese question, so its absence shows which popup was chosen.
  EXPECT_EQ(w.Find("DisagreeButton"), nullptr) << "not the Japanese question";
  auto popups = engine::FindObjectsOfType<TermsServiceAgreeConfirmEnPopup>();
  ASSERT_EQ(popups.size(), 1u);
  TermsServiceAgreeConfirmEnPopup* p = popups[0];
  EXPECT_FALSE(Agreeable(p->_agreeButton, p->_agreeButtonText));
  EXPECT_EQ(p->_agreeButtonImage->SpriteName(), SpriteNameUtility::GetButtonFrameSpriteName(ButtonFrameType::Normal));
  // The tap goes to the button although it is grey; the level count below shows that no agreement
  // came of it.
  engine::InputSimulator::Tap(p->_agreeButton->gameObject());  // grey: nothing happens
  w.Ticks(2);
  EXPECT_EQ(g_starts[Level::ManageRegist], 0);

  Tap("AgreeTOSCheckButton");
  EXPECT_TRUE(p->_agreeTOSCheckImage->gameObject()->activeSelf());
  EXPECT_FALSE(Agreeable(p->_agreeButton, p->_agreeButtonText)) << "one box is not enough";
  Tap("AgreePPCheckButton");
  EXPECT_TRUE(Agreeable(p->_agreeButton, p->_agreeButtonText));
  EXPECT_EQ(p->_agreeButtonImage->SpriteName(), SpriteNameUtility::GetButtonFrameSpriteName(ButtonFrameType::Positive));
  // Unticking has to take the agreement back, so the state must follow both boxes and not just the
  // last tap.
  Tap("AgreeTOSCheckButton");
  EXPECT_FALSE(p->_agreeTOSCheckImage->gameObject()->activeSelf());
  EXPECT_FALSE(Agreeable(p->_agreeButton, p->_agreeButtonText)) << "unticked again: grey again";
  EXPECT_NE(Dump().find("TermsServiceAgreeConfirmEnPopup(tos=off pp=on agree=off)"), std::string::npos) << Dump();
  // Opens the page halfway through, to show that the popup and its ticks survive it.
  Tap("PrivacyPolicyButton");
  ASSERT_TRUE(Until(
      w, [] { return sdk::webview::WebView::IsOpen(); }, 60));
  EXPECT_EQ(sdk::webview::WebView::CurrentUrl(), Popups::ServiceUrlTable::PublisherPrivacyPolicyUrl());
  ClosePage();
  // The other box is still ticked from before, so this one tap is enough to make the button
  // active.
  Tap("AgreeTOSCheckButton");
  Tap("AgreeButton");
  ASSERT_TRUE(ReachesScreen(ScreenName::MyPageScreen));
  EXPECT_EQ(g_starts[Level::ManageRegist], 1);
}

TEST_F(EnglishTerms, TheLoginsTermsListPicksTheQuestion) {
  ASSERT_NE(OpenTitle(), nullptr);
  // One updated text gets its own question. Both together, or an empty list, lead to the question
  // with two boxes, and the Japanese edition has its single popup even with a list.
  struct Case {
    GameEdition edition;
    std::vector<int32_t> terms;
    const char* dumpLine;
    const char* title;  // the updated question's title, when it is the one
  } cases[] = {
      {GameEdition::English, {1}, "TermsServiceUpdatedAgreeConfirmEnPopup(terms-of-service agreed=off agree=off)", "ToS updated"},
      {GameEdition::English, {2}, "TermsServiceUpdatedAgreeConfirmEnPopup(privacy-policy agreed=off agree=off)", "PP updated"},
      {GameEdition::English, {1, 2}, "TermsServiceAgreeConfirmEnPopup(tos=off pp=off agree=off)", nullptr},
      {GameEdition::English, {}, "TermsServiceAgreeConfirmEnPopup(tos=off pp=off agree=off)", nullptr},
      {GameEdition::Japanese, {1}, "TermsServiceAgreeConfirmPopup", nullptr},
  };
  for (const Case& c : cases) {
    // Set before Open, because the choice of the popup depends on it.
    GameEditionSetting::Set(c.edition);
    std::optional<bool> result;
    TermsQuestion::Open(c.terms, [&](bool a) { result = a; });
    w.Ticks(40);
    const std::string dump = Dump();
    EXPECT_NE(dump.find(c.dumpLine), std::string::npos) << c.dumpLine << "\n" << dump;
    if (c.title) {
      auto popups = engine::FindObjectsOfType<TermsServiceUpdatedAgreeConfirmEnPopup>();
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0]->_popupTitleText->text(), c.title);
    }
    // Closing without a button counts as a refusal, so the callback still comes and brings false.
    for (auto* p : engine::FindObjectsOfType<LudraPopupBase>()) p->Close();
    ASSERT_TRUE(Until(
        w, [&] { return result.has_value(); }, 300))
        << c.dumpLine;
    EXPECT_FALSE(*result) << "closed without agreeing";
    // Lets the closing finish, so that the next case does not find the old popup.
    w.Ticks(10);
  }
}

TEST_F(EnglishTerms, TheUpdatedQuestionOpensItsPageAndAgreesWithItsOneBox) {
  ASSERT_NE(OpenTitle(), nullptr);
  std::optional<bool> result;
  // Opened directly and not through the title, so the answer can be read from the callback.
  TermsQuestion::Open({static_cast<int32_t>(TermsType::TermsOfService)}, [&](bool a) { result = a; });
  ASSERT_TRUE(Until(
      w, [&] { return Shows("AgreeCheckButton"); }, 300));
  w.Ticks(30);
  auto* p = engine::FindObjectsOfType<TermsServiceUpdatedAgreeConfirmEnPopup>().at(0);
  // The box's label is taken from the updated terms entry of the loaded table.
  EXPECT_EQ(p->_agreeCheckText->text(), "I agree to the new ToS");
  Tap("OpenPopupButton");
  ASSERT_TRUE(Until(
      w, [] { return sdk::webview::WebView::IsOpen(); }, 60));
  EXPECT_EQ(sdk::webview::WebView::CurrentUrl(), Popups::ServiceUrlTable::ServiceUrl());
  ClosePage();
  // Opening and closing the page does not tick the box.
  EXPECT_FALSE(Agreeable(p->_agreeButton, p->_agreeButtonText));
  Tap("AgreeCheckButton");
  EXPECT_TRUE(Agreeable(p->_agreeButton, p->_agreeButtonText));
  Tap("AgreeButton");
  ASSERT_TRUE(Until(
      w, [&] { return result.has_value(); }, 300));
  EXPECT_TRUE(*result);
}

TEST_F(EnglishTerms, BoxesTheLayoutShowsTickedStartTicked) {
  // A layout of its own, in which the tick images are active from the start. It sets just the
  // references this test needs.
  engine::Templates::Register("TermsEnTicked", [] {
    engine::GameObject* root = nullptr;
    engine::Transform* inner = nullptr;
    auto* p = title_layout::MakePopupRoot<TermsServiceAgreeConfirmEnPopup>("TermsEnTicked", {700, 500}, root, inner);
    // Creates one box and fills the two references it is given, which must be members of the popup
    // being built.
    auto box = [inner](const char* name, engine::Ref<LudraButton>& button, engine::Ref<engine::Image>& tick) {
      engine::GameObject* g = title_layout::MakeRect(name, inner, {}, {48, 48});
      g->AddComponent<engine::Image>();
      button = g->AddComponent<LudraButton>();
      tick = title_layout::MakeRect("CheckImage", g->transform(), {}, {40, 40})->AddComponent<engine::Image>();
    };
    box("TOS", p->_agreeTOSCheckButton, p->_agreeTOSCheckImage);  // both ticks shown in the layout
    box("PP", p->_agreePPCheckButton, p->_agreePPCheckImage);
    engine::GameObject* agree = title_layout::MakeRect("Agree", inner, {0, -150}, {300, 64});
    agree->AddComponent<engine::Image>();
    p->_agreeButton = agree->AddComponent<LudraButton>();
    return root;
  });
  ASSERT_NE(OpenTitle(), nullptr);
  auto* p = LudraPopupManager::CreateOncePopup<TermsServiceAgreeConfirmEnPopup>("TermsEnTicked");
  ASSERT_NE(p, nullptr);
  p->Open();
  w.Ticks(40);
  // No box was tapped, so the flags can only come from the layout, and the agree button has to
  // follow them.
  EXPECT_TRUE(p->_TOSAgreedFlag);
  EXPECT_TRUE(p->_PPAgreedFlag);
  EXPECT_TRUE(p->_agreeButton->IsInteractable());
  // Removed again because the registry outlives the test.
  engine::Templates::Unregister("TermsEnTicked");
}

// The support menu's popups, each answered by a tap on what the player sees.
struct TitleSupport : TitleTest {
  // Each test starts with the support menu open and its opening over. The cache actions are
  // installed before the menu is used.
  void SetUp() override {
    TitleTest::SetUp();
    InstallCacheClearActions();
    ASSERT_NE(OpenTitle(), nullptr);
    Tap("SupportButton");
    ASSERT_TRUE(Until(
        w, [&] { return Active("CashClearButton"); }, 300));
    w.Ticks(30);
  }
  bool Active(const std::string& name) {
    engine::GameObject* g = w.Find(name);
    return g && g->activeInHierarchy();
  }
  // The simple popup on top shows `text` (its key, as no text table is loaded).
  bool SimplePopupShows(const std::string& text) {
    // Requires the Active state too, so a popup that is still opening or already closing does not
    // count.
    for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>())
      if (p->Text() == text && p->CurrentState() == Zel::UI::Popup::PopupState::Active) return true;
    return false;
  }
  // Matches by text in any state, so callers first wait with SimplePopupShows.
  Popups::LudraSimplePopup* ShownPopup(const std::string& text) {
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
      if (p->Text() == text) return p;
    return nullptr;
  }
  void TapOkOf(const std::string& text) {
    ASSERT_TRUE(Until(
        w, [&] { return SimplePopupShows(text); }, 300))
        << text;
    for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>())
      if (p->Text() == text) {
        ASSERT_TRUE(engine::InputSimulator::Tap(p->_okButton->gameObject()));
        // Stops after the first match: one tap per call, even if another popup carries the same
        // text.
        break;
      }
    w.Ticks(40);
  }
};

// The downloaded files, the saved tags that name them and the master database all go; the
// report that follows is the report key, not a second question.
TEST_F(TitleSupport, CacheClearTwiceCompletesBothTimes) {
  std::string base = LudraResourcePaths::FilePathBase();
  std::filesystem::create_directories(base);
  // The content does not matter; the checks only ask whether the files exist.
  std::ofstream(base + "/old") << "x";
  const std::string master = MasterDataDatabase::MasterDbFilePath();
  std::ofstream(master) << "x";
  auto& save = LudraLocalSaveManager::LocalData().PlayerSaveData;
  save.SetCurrentClientResourceTag("resource-tag");
  save.SetCurrentClientMasterTag("master-tag");
  // In the second round the files and tags are already gone, and the clear still has to run
  // through and report as before.
  for (int round = 0; round < 2; ++round) {
    Tap("CashClearButton");
    w.Ticks(5);
    TapOkOf(Localization::Get("CashClearPopupSentenceAlert"));
    // The alert asks and the sentence without that suffix reports, so waiting for the second text
    // shows that the clear has ended.
    EXPECT_TRUE(Until(
        w, [&] { return SimplePopupShows(Localization::Get("CashClearPopupSentence")); }, 300))
        << "round " << round;
    EXPECT_FALSE(std::filesystem::exists(base)) << "round " << round;
    EXPECT_FALSE(std::filesystem::exists(master)) << "round " << round;
    EXPECT_EQ(save.CurrentClientResourceTag, "") << "round " << round;
    EXPECT_EQ(save.CurrentClientMasterTag, "") << "round " << round;
    // The report has to be dismissed before the menu comes back and the next round can tap its
    // button.
    TapOkOf(Localization::Get("CashClearPopupSentence"));
    EXPECT_TRUE(Until(
        w, [&] { return Active("CashClearButton"); }, 300))
        << "the menu comes back, round " << round;
  }
}

// The question's close button (as the back key) is its no: nothing is cleared, and the menu
// comes back.
TEST_F(TitleSupport, CacheClearQuestionClosedClearsNothing) {
  std::string base = LudraResourcePaths::FilePathBase();
  std::filesystem::create_directories(base);
  // A file to lose, so that a clear which ran in spite of the no would be noticed.
  std::ofstream(base + "/old") << "x";
  Tap("CashClearButton");
  const std::string question = Localization::Get("CashClearPopupSentenceAlert");
  ASSERT_TRUE(Until(
      w, [&] { return SimplePopupShows(question); }, 300));
  Popups::LudraSimplePopup* popup = ShownPopup(question);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->IsCloseButtonExist());
  EXPECT_TRUE(engine::testing::Tap(popup->_closeButton));
  EXPECT_TRUE(Until(
      w, [&] { return Active("CashClearButton"); }, 300));
  EXPECT_TRUE(std::filesystem::exists(base + "/old"));
  // No popup left also means that no report of a finished clear was shown.
  EXPECT_TRUE(engine::FindObjectsOfType<LudraSimplePopup>().empty());
}

// The menu's close button leaves it, and the next tap on the start button starts.
TEST_F(TitleSupport, ClosedMenuLetsTheStartButtonStart) {
  auto* menu = engine::FindObjectOfType<TitleSupportPopup>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->IsCloseButtonExist());
  EXPECT_TRUE(engine::testing::Tap(menu->_closeButton));
  ASSERT_TRUE(Until(
      w, [] { return engine::FindObjectsOfType<TitleSupportPopup>().empty(); }, 300));
  // The popup layer may still take taps while it fades, so the start button is tapped only after
  // that.
  w.Ticks(30);
  Tap("StartButton");
  ASSERT_TRUE(ReachesScreen(ScreenName::MyPageScreen));
  EXPECT_EQ(g_starts[Level::ManageRegist], 1);
}

TEST_F(TitleSupport, HelpPageMessageWithoutMailerClosesTheWebViewAndSaysSo) {
  // Returning false stands for a device on which no mail could be composed.
  TitleSupportPopup::SupportServices().composeInquiryMail = [](const std::string&) { return false; };
  Tap("HelpButton");
  ASSERT_TRUE(sdk::webview::WebView::IsOpen());
  EXPECT_EQ(sdk::webview::WebView::CurrentUrl(), TitleSupportPopup::HelpUrl());
  // Plays the part of the help page, whose message is what triggers the mail.
  ASSERT_TRUE(sdk::webview::WebView::SendPageMessage("inquiry"));
  // No tick in between: the page closes within the message call, and only the popup needs frames
  // to appear.
  EXPECT_FALSE(sdk::webview::WebView::IsOpen());
  EXPECT_TRUE(Until(
      w, [&] { return SimplePopupShows(Localization::Get("MailerNotSettingPopupText")); }, 300));
}

// The official site is the build's setting, the address the settings screen opens as well.
TEST_F(TitleSupport, OfficialSiteButtonOpensTheConfiguredOfficialSite) {
  WebPageUrlConfig::Current().OfficialSiteUrl = "https://official.site.test/top";
  std::vector<std::string> opened;
  // Collects the addresses, so no browser opens and a second call would show up in the list.
  TitleSupportPopup::SupportServices().openBrowser = [&](const std::string& url) { opened.push_back(url); };
  Tap("OfficialSiteButton");
  // The button asks first; the address is opened only after this OK.
  TapOkOf(Localization::Get("OfficialSiteOpenText"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://official.site.test/top"});
  EXPECT_EQ(Popups::ServiceUrlTable::OfficialSiteUrl(), "https://official.site.test/top");
}

TEST_F(TitleSupport, DeclinedDataLinkLeavesOnlyTheSupportPopup) {
  int links = 0;
  TitleSupportPopup::SupportServices().openDataLink = [&] { ++links; };
  Tap("QuarnDataLinkExecuteButton");
  // Built with the same format key and arguments as the popup, because the text is matched as a
  // whole.
  std::string body = Localization::Format("QuarnDataLink_PCConfirmExecutePopupBody", Localization::Get("DataLink_RegistOSTypePC"),
                                          Localization::Get("DataLink_RegistOSTypePCKind"));
  ASSERT_TRUE(Until(
      w, [&] { return SimplePopupShows(body); }, 300));
  Popups::LudraSimplePopup* question = ShownPopup(body);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->NoButtonText(), Localization::Get("QuarnDataLink_ConfirmExecutePopupNgButtonTitle"));
  // The question's own no button, not its close button, is the way out tested here.
  EXPECT_TRUE(engine::testing::Tap(question->_noButton));
  // Leaves time for the question to close, and for a link that was started by mistake to be
  // counted.
  w.Ticks(60);
  EXPECT_EQ(links, 0);
  EXPECT_TRUE(Active("CashClearButton")) << "the support popup stays";
  EXPECT_TRUE(engine::FindObjectsOfType<LudraSimplePopup>().empty());
}

}  // namespace
