// The story screen against the loopback server, in-process, on the demo content built at test
// time: the wake-up of a new player as the title runs it (the story's file lists and the first
// download come from there), then a story from the screen that stands: the confirmation with its
// size, the download with the bar, the scene, the read report; a skip; and a story bundle cut
// mid-download, asked about, retried and then played.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "client/boot/testing/title_wake_up_wiring.h"
#include "client/boot/wakeup/boot_resource_services.h"
#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/boot/wakeup/wake_up_manage_regist.h"
#include "client/boot/wakeup/wake_up_small_levels.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/testing/recording_api_ui.h"
#include "client/net/http/http_client.h"
#include "client/resources/files/download_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/story/testing/story_text_testing.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "testserver/endpoint_answers.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "tools/content/content_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Level = WakeUpManager::Level;

constexpr const char* kScenario = "adv/scenario/demo_shore";
constexpr ScreenName kStoryLoopbackOrigin = ScreenName::MyPageScreen;

// The demo content, built once for the suite.
const content::BuiltContent& Content(std::string* rootOut = nullptr) {
  static std::string root = (fs::temp_directory_path() / ("ludra-story-content-" + std::to_string(::getpid()))).string();
  static content::BuiltContent built = [] {
    fs::remove_all(root);
    return content::BuildContent(LUDRA_DEMO_CONTENT, root);
  }();
  if (rootOut) *rootOut = root;
  return built;
}

class OriginScreen : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return kStoryLoopbackOrigin; }
};

class StoryScreenLoopback : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    std::string root;
    Content(&root);
    fs::remove_all(root);
  }
  void SetUp() override {
    AdventureScreenPresenter::RegisterTemplate();
    engine::Templates::Register(std::string(ScreenNameText(kStoryLoopbackOrigin)), [] {
      auto* go = engine::GameObject::Create(std::string(ScreenNameText(kStoryLoopbackOrigin)));
      go->AddComponent<OriginScreen>();
      return go;
    });
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nSimplePopupTextBtn_Ok,OK\nAdv_SkipPopupTitle,Skip?\nAdv_SkipPopupMessage,Skip?\n"
                            "Adv_PlayConfirmTitle,Read it?\nAdv_PlayConfirmText,Play the story?\n"
                            "Adv_PlayConfirmDownloadSize,/{0} MB\nSkipText,Skip\nPlayText,Play\n");
    // The bar of a story's download, as the game shows it.
    auto& view = DownloadUtility::View;
    savedView = view;
    view.ShowLoadingBar = [this](bool shown) { barShown.push_back(shown); };
    view.SetLoadingBar = [this](int32_t now, int32_t max) { bar.push_back({now, max}); };
  }
  void TearDown() override {
    DownloadUtility::View = savedView;
    engine::Templates::Unregister(std::string(ScreenNameText(kStoryLoopbackOrigin)));
    if (server) server->Stop();
    HttpClient::SetExtraCaFile("");
  }

  void StartServer(const std::string& faults = "") {
    testserver::ServerOptions o;
    Content(&o.root);
    o.faults = faults;
    o.printLine = [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(linesMutex);
      lines.push_back(line);
    };
    server = std::make_unique<testserver::LoopbackServer>(o);
    // The game's server keeps each player's read reports (as ludra-testserver installs them).
    testserver::InstallEndpointAnswers(*server);
    server->Start();
    HttpClient::SetExtraCaFile(server->CaFile());
  }
  // A new player's wake-up as the title runs it, then the screen the story starts from. Every
  // popup of the API layer (the first download's size, a download error) takes its first button.
  void WakeUpAndStandAtTheOrigin() {
    apiUi = std::make_shared<RecordingApiUi>();
    Ludra::testing::WireTitleWakeUp(server->BaseUrl(), apiUi);
    WakeUpProcessFirstDownload::DownloadingDisplay() = DownloadingDisplayHooks{};
    InstallBootResourceServices();
    std::optional<bool> woke;
    WakeUpManager::Instance()->StartWakeUp({Level::ManageRegist, Level::PlatformGametServicesLogin, Level::MasterDataCheck,
                                            Level::ResourceCheck, Level::CueSheetLoad, Level::Logger, Level::FirstDownload},
                                           [&](bool r) { woke = r; });
    ASSERT_TRUE(Until(
        [&] {
          if (!apiUi->termsDialogs.empty()) apiUi->CloseTermsDialog(true);
          if (auto* open = apiUi->LastOpen()) apiUi->Press(*open, 0);
          return woke.has_value();
        },
        60));
    ASSERT_EQ(woke, true);
    ASSERT_EQ(Screens()->MoveScreen(kStoryLoopbackOrigin, {.dispose = true}), TransitionRequestResult::Accepted);
    ASSERT_TRUE(Until([&] { return Standing(kStoryLoopbackOrigin); }));
    server->ClearRequests();
    barShown.clear();
    bar.clear();
  }

  // What the play script's `story NAME` does in the game: the confirmation (referrer Quest);
  // play moves to the story screen and plays the scenario there, its end moves back.
  void StartStory(std::string name) {
    engine::Engine::Current().StartDetached([](StoryScreenLoopback* self, std::string name) -> engine::Steps {
      auto answer = std::make_shared<std::optional<std::pair<bool, bool>>>();
      engine::Steps confirm = AdventurePlayConfirmPopupUtility::OpenAdventurePlayConfirmPopupEnumerator(
          name,
          [answer](bool isSkip, bool isCancel) {
            *answer = std::pair{isSkip, isCancel};
          },
          AdventureType::Quest);
      co_yield confirm;
      self->answer = *answer;
      if (!answer->has_value() || (*answer)->first || (*answer)->second) co_return;
      Screens()->MoveScreen<AdventureScreenPresenter>(
          ScreenName::AdventureScreen,
          {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [name, self](AdventureScreenPresenter* screen) {
             if (!screen) return;
             screen->StartNoneBattleAdventure(name, [self] {
               self->storyEnded = true;
               // The move into the story screen may still run when a short scene ends.
               engine::Engine::Current().StartDetached([]() -> engine::Steps {
                 while (Screens()->IsScreenChanging()) co_yield nullptr;
                 Screens()->MoveScreen(kStoryLoopbackOrigin, {.dispose = true, .loading = LoadingConst::Type::Black});
               }());
             });
           }});
    }(this, std::move(name)));
  }
  Popups::LudraSimplePopup* Confirmation() {
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
      if (p->TitleText() == "Read it?") return p;
    return nullptr;
  }
  // Taps each page and takes the first of each choice until the story has ended.
  bool ReadToTheEnd() {
    return Until(
        [&] {
          if (auto* manager = LudraAdventureManager::Instance(); manager && manager->IsAdventureRunning()) {
            if (Count("see: choice ") > Count("see: chose ")) story.ui->AdventureSelectionManager()->Select(0);
            story.Tap();
          }
          return storyEnded && Standing(kStoryLoopbackOrigin);
        },
        120);
  }
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    for (const auto& r : server->Requests())
      if (r.path == "/adventure/read") out.push_back(r.json);
    return out;
  }
  size_t Count(const std::string& head) const {
    size_t n = 0;
    for (const auto& line : story.Seen()) n += line.rfind(head, 0) == 0;
    return n;
  }
  size_t Gets(const std::function<bool(const std::string&)>& path) const {
    size_t n = 0;
    for (const auto& r : server->Requests()) n += r.method == "GET" && path(r.path);
    return n;
  }
  bool Seen(const std::string& line) const {
    const auto seen = story.Seen();
    return std::find(seen.begin(), seen.end(), line) != seen.end();
  }
  static std::string ServedPath(const std::string& key) {
    for (const auto& r : Content().resources)
      if (r.key == key) return "/" + r.servedPath;
    ADD_FAILURE() << "no such key in the content: " << key;
    return {};
  }
  std::vector<std::string> ServerLines() {
    std::lock_guard<std::mutex> lock(linesMutex);
    return lines;
  }
  static LudraTransitionScreenManager* Screens() { return LudraTransitionScreenManager::Instance(); }
  bool Standing(ScreenName n) { return !Screens()->IsScreenChanging() && Screens()->CurrentScreenName() == n; }
  // Frames while real time passes: the transport works on threads of its own.
  bool Until(const std::function<bool()>& done, double seconds = 30) {
    return testserver::TickUntil(story.world(), done, seconds, 1.0 / 30);
  }

  testing::StoryTextWorld story;
  std::unique_ptr<testserver::LoopbackServer> server;
  std::shared_ptr<RecordingApiUi> apiUi;
  std::mutex linesMutex;
  std::vector<std::string> lines;
  DownloadLoadingView savedView;
  std::vector<bool> barShown;
  std::vector<std::pair<int32_t, int32_t>> bar;
  std::optional<std::pair<bool, bool>> answer;
  bool storyEnded = false;
};

// Play: the size on the confirmation, the story's bundles fetched under the bar, the scene read
// to its end and back at the origin, one read report naming the scenario (Quest, not skipped).
// The same story again asks without a size and fetches nothing.
TEST_F(StoryScreenLoopback, PlayDownloadsWithTheBarThenPlaysAndReports) {
  StartServer();
  WakeUpAndStandAtTheOrigin();
  StartStory(kScenario);
  ASSERT_TRUE(Until([&] { return Confirmation() != nullptr; }));
  EXPECT_NE(Confirmation()->Text().find("Play the story?/0."), std::string::npos) << Confirmation()->Text();
  EXPECT_NE(Confirmation()->Text().find(" MB"), std::string::npos) << Confirmation()->Text();
  EXPECT_TRUE(engine::testing::Tap(Confirmation()->_noButton));
  ASSERT_TRUE(ReadToTheEnd());
  EXPECT_EQ(answer, (std::optional<std::pair<bool, bool>>{{false, false}}));
  // The bar was shown, filled to the whole and hidden.
  ASSERT_FALSE(bar.empty());
  EXPECT_EQ(bar.back().first, bar.back().second);
  EXPECT_GT(bar.back().second, 0);
  ASSERT_FALSE(barShown.empty());
  EXPECT_TRUE(barShown.front());
  EXPECT_FALSE(barShown.back());
  EXPECT_GT(Gets([](const std::string& p) { return p.rfind("/resource/", 0) == 0; }), 0u);
  for (const char* line :
       {"see: card story-title start", "see: card story-title end", "see: background BG_12_0 in", "see: character CH_3_1_0 in",
        "see: name \"Ria\"", "see: message \"The tide came in early that morning.\"",
        "see: choice \"Follow the shore\" | \"Climb the cliff\"", "see: chose \"Follow the shore\"",
        "see: overlay \"The film began to roll.\"", "see: message \"After the film, the shore was quiet again.\"",
        "see: story end"})
    EXPECT_TRUE(Seen(line)) << line;
  ASSERT_TRUE(Until([&] { return Standing(kStoryLoopbackOrigin) && !Reports().empty(); }));
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NE(Reports()[0].find(R"("FileName":"demo_shore","Referrer":1,"IsSkip":0)"), std::string::npos) << Reports()[0];
  // The server keeps the report for the player and says so (its line may follow the record).
  EXPECT_TRUE(Until([&] {
    const auto printed = ServerLines();
    return std::find(printed.begin(), printed.end(), "state: adventure-read FileName=demo_shore Referrer=1 IsSkip=false") !=
           printed.end();
  }));

  // Again: everything is on the device.
  server->ClearRequests();
  bar.clear();
  storyEnded = false;
  StartStory(kScenario);
  ASSERT_TRUE(Until([&] { return Confirmation() != nullptr; }));
  EXPECT_EQ(Confirmation()->Text(), "Play the story?");
  EXPECT_TRUE(engine::testing::Tap(Confirmation()->_noButton));
  ASSERT_TRUE(ReadToTheEnd());
  EXPECT_TRUE(bar.empty());
  EXPECT_EQ(Gets([](const std::string& p) { return p.rfind("/resource/", 0) == 0; }), 0u);
}

// Skip: the report says so and no scene plays.
TEST_F(StoryScreenLoopback, SkipReportsASkipAndPlaysNothing) {
  StartServer();
  WakeUpAndStandAtTheOrigin();
  StartStory(kScenario);
  ASSERT_TRUE(Until([&] { return Confirmation() != nullptr; }));
  EXPECT_TRUE(engine::testing::Tap(Confirmation()->_okButton));
  ASSERT_TRUE(Until([&] { return !Reports().empty(); }));
  EXPECT_EQ(answer, (std::optional<std::pair<bool, bool>>{{true, false}}));
  EXPECT_NE(Reports()[0].find(R"("FileName":"demo_shore","Referrer":1,"IsSkip":1)"), std::string::npos) << Reports()[0];
  int frames = 0;
  Until([&] { return ++frames > 30; });
  EXPECT_TRUE(Standing(kStoryLoopbackOrigin));
  EXPECT_FALSE(Seen("see: story end"));
  EXPECT_TRUE(bar.empty());
}

// A story bundle cut once mid-download (the server's one-shot fault): the file's download error
// popup with its error code, its Retry, the bundle fetched again, then the story plays.
TEST_F(StoryScreenLoopback, ACutBundleAsksRetriesAndThenPlays) {
  StartServer(ServedPath("adv/bg/bg_12_0") + " cut 40\n");
  WakeUpAndStandAtTheOrigin();
  StartStory(kScenario);
  ASSERT_TRUE(Until([&] { return Confirmation() != nullptr; }));
  EXPECT_TRUE(engine::testing::Tap(Confirmation()->_noButton));
  ASSERT_TRUE(Until([&] {
    for (auto& p : apiUi->popups)
      if (p.open && p.content.title == "Error") return true;
    return false;
  }));
  EXPECT_FALSE(Seen("see: background BG_12_0 in")) << "the story waits for its files";
  for (auto& p : apiUi->popups)
    if (p.open && p.content.title == "Error") {
      EXPECT_EQ(p.content.text, "ErrorRetry\nErrorCodeLabel 0-1") << "the file's own dialog, with its error code";
      ASSERT_EQ(p.content.buttons.size(), 1u);
      EXPECT_EQ(p.content.buttons[0].label, "Retry");
      apiUi->Press(p, 0);
      break;
    }
  ASSERT_TRUE(ReadToTheEnd());
  EXPECT_TRUE(Seen("see: background BG_12_0 in"));
  EXPECT_TRUE(Seen("see: story end"));
  const std::string cut = ServedPath("adv/bg/bg_12_0");
  EXPECT_EQ(Gets([&](const std::string& p) { return p == cut; }), 2u);
}

}  // namespace
}  // namespace Ludra
