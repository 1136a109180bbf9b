// A story scene's start as a quest episode starts it: after a new player's wake-up against the
// in-process loopback server on the demo content (built at start), the play confirmation of the
// demo story opens from the screen that stands, and the timed part runs from the tap on its play
// button to the first command that waits for the player (the scene's first message shown): the
// move into the story screen, the scene's loads from the downloaded bundles, the title card, the
// background and characters coming in. Real time on the bench's clock (the manual time), frames
// back to back at 1/30 s of engine time each; the story is read to its end and the origin stands
// again outside the timed part. The first play, which downloads the story's bundles, is left out.
// Counters: frames and engine seconds from the tap to the wait.
// Pinned to three cores of a machine shared by eight builds (load ≈24), medians of five: 21.9 ms
// of real time for 356 frames and 11.9 engine seconds (the title card and the fades). Each play
// logs the story manager's "GetAdventureObject None ContainsKey" error three times, as the demo
// scene does in the game's story tests.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "client/boot/testing/title_wake_up_wiring.h"
#include "client/boot/wakeup/boot_resource_services.h"
#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/boot/wakeup/wake_up_manage_regist.h"
#include "client/boot/wakeup/wake_up_small_levels.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"
#include "client/net/testing/recording_api_ui.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/story/testing/story_text_testing.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/ui/tap_test_util.h"
#include "testserver/endpoint_answers.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "tools/content/content_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace Ludra;
using Level = WakeUpManager::Level;

constexpr const char* kStoryStartScenario = "adv/scenario/demo_shore";
constexpr ScreenName kStoryStartOrigin = ScreenName::MyPageScreen;

class StoryStartOrigin : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return kStoryStartOrigin; }
};

LudraTransitionScreenManager* StoryStartScreens() { return LudraTransitionScreenManager::Instance(); }

struct StoryStartWorld {
  Ludra::testing::StoryTextWorld story;
  std::string root = (fs::temp_directory_path() / ("ludra-story-start-bench-" + std::to_string(::getpid()))).string();
  std::unique_ptr<testserver::LoopbackServer> server;
  std::shared_ptr<RecordingApiUi> apiUi;
  bool storyEnded = false;
  bool ok = false;

  StoryStartWorld() {
    fs::remove_all(root);
    content::BuildContent(LUDRA_DEMO_CONTENT, root);
    AdventureScreenPresenter::RegisterTemplate();
    engine::Templates::Register(std::string(ScreenNameText(kStoryStartOrigin)), [] {
      auto* go = engine::GameObject::Create(std::string(ScreenNameText(kStoryStartOrigin)));
      go->AddComponent<StoryStartOrigin>();
      return go;
    });
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nSimplePopupTextBtn_Ok,OK\nAdv_PlayConfirmTitle,Read it?\n"
                            "Adv_PlayConfirmText,Play the story?\nAdv_PlayConfirmDownloadSize,/{0} MB\nSkipText,Skip\n"
                            "PlayText,Play\n");
    testserver::ServerOptions o;
    o.root = root;
    server = std::make_unique<testserver::LoopbackServer>(o);
    testserver::InstallEndpointAnswers(*server);
    server->Start();
    HttpClient::SetExtraCaFile(server->CaFile());
    ok = WakeUp() && Until([&] { return Standing(); });
  }
  ~StoryStartWorld() {
    engine::Templates::Unregister(std::string(ScreenNameText(kStoryStartOrigin)));
    server->Stop();
    HttpClient::SetExtraCaFile("");
    fs::remove_all(root);
  }
  bool Until(const std::function<bool()>& done, double seconds = 30) {
    return testserver::TickUntil(story.world(), done, seconds, 1.0 / 30);
  }
  bool Standing() {
    return !StoryStartScreens()->IsScreenChanging() && StoryStartScreens()->CurrentScreenName() == kStoryStartOrigin;
  }
  // A new player's wake-up as the title runs it, then the screen the story starts from.
  bool WakeUp() {
    apiUi = std::make_shared<RecordingApiUi>();
    Ludra::testing::WireTitleWakeUp(server->BaseUrl(), apiUi);
    WakeUpProcessFirstDownload::DownloadingDisplay() = DownloadingDisplayHooks{};
    InstallBootResourceServices();
    std::optional<bool> woke;
    WakeUpManager::Instance()->StartWakeUp({Level::ManageRegist, Level::PlatformGametServicesLogin, Level::MasterDataCheck,
                                            Level::ResourceCheck, Level::CueSheetLoad, Level::Logger, Level::FirstDownload},
                                           [&](bool r) { woke = r; });
    const bool answered = Until(
        [&] {
          if (!apiUi->termsDialogs.empty()) apiUi->CloseTermsDialog(true);
          if (auto* open = apiUi->LastOpen()) apiUi->Press(*open, 0);
          return woke.has_value();
        },
        60);
    return answered && *woke &&
           StoryStartScreens()->MoveScreen(kStoryStartOrigin, {.dispose = true}) == TransitionRequestResult::Accepted;
  }
  // The confirmation of the story, as a quest episode opens it; its play moves to the story screen.
  void Confirm() {
    storyEnded = false;
    engine::Engine::Current().StartDetached([](StoryStartWorld* self) -> engine::Steps {
      auto answer = std::make_shared<std::optional<std::pair<bool, bool>>>();
      engine::Steps confirm = AdventurePlayConfirmPopupUtility::OpenAdventurePlayConfirmPopupEnumerator(
          kStoryStartScenario,
          [answer](bool isSkip, bool isCancel) {
            *answer = std::pair{isSkip, isCancel};
          },
          AdventureType::Quest);
      co_yield confirm;
      if (!answer->has_value() || (*answer)->first || (*answer)->second) co_return;
      StoryStartScreens()->MoveScreen<AdventureScreenPresenter>(
          ScreenName::AdventureScreen,
          {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [self](AdventureScreenPresenter* screen) {
             if (!screen) return;
             screen->StartNoneBattleAdventure(kStoryStartScenario, [self] {
               self->storyEnded = true;
               engine::Engine::Current().StartDetached([]() -> engine::Steps {
                 while (StoryStartScreens()->IsScreenChanging()) co_yield nullptr;
                 StoryStartScreens()->MoveScreen(kStoryStartOrigin, {.dispose = true, .loading = LoadingConst::Type::Black});
               }());
             });
           }});
    }(this));
  }
  Popups::LudraSimplePopup* Confirmation() {
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
      if (p->TitleText() == "Read it?") return p;
    return nullptr;
  }
  size_t Messages() const {
    size_t n = 0;
    for (const auto& line : story.Seen()) n += line.rfind("see: message ", 0) == 0;
    return n;
  }
  // Taps each page and takes the first of each choice until the origin stands again.
  bool ReadToTheEnd() {
    return Until([&] {
      if (auto* manager = LudraAdventureManager::Instance(); manager && manager->IsAdventureRunning()) {
        story.ui->AdventureSelectionManager()->Select(0);
        story.Tap();
      }
      return storyEnded && Standing();
    });
  }
  // One play: the confirmation opened, then from the play tap to the first message (timed by the
  // caller through `timed`), then read to the end.
  bool Play(const std::function<void(bool)>& timed, int64_t& frames, double& seconds) {
    Confirm();
    if (!Until([&] { return Confirmation() != nullptr; })) return false;
    const size_t before = Messages();
    timed(true);
    if (!engine::testing::Tap(Confirmation()->_noButton)) return false;
    const double start = engine::Time::unscaledTimeAsDouble();
    int64_t n = 0;
    // Frames back to back (no sleep between them, unlike the set-up's waits): the loads' threads
    // are given the processor between frames.
    bool shown = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Messages() <= before) {
      if (std::chrono::steady_clock::now() > deadline) {
        shown = false;
        break;
      }
      story.world().Tick(1.0 / 30);
      ++n;
      std::this_thread::yield();
    }
    timed(false);
    frames += n;
    seconds += engine::Time::unscaledTimeAsDouble() - start;
    return shown && ReadToTheEnd();
  }
};

void BM_StorySceneStartToFirstWait(benchmark::State& state) {
  StoryStartWorld w;
  if (!w.ok) return state.SkipWithError("the wake-up did not reach the origin");
  int64_t frames = 0, ignoredFrames = 0;
  double seconds = 0, ignoredSeconds = 0;
  std::chrono::steady_clock::time_point start;
  auto ignore = [](bool) {};
  // The first play downloads the story's bundles.
  if (!w.Play(ignore, ignoredFrames, ignoredSeconds)) return state.SkipWithError("the first play did not end");
  for (auto _ : state) {
    double spent = 0;
    const bool played = w.Play(
        [&](bool begin) {
          if (begin)
            start = std::chrono::steady_clock::now();
          else
            spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        frames, seconds);
    if (!played) return state.SkipWithError("the scene did not reach its first message");
    state.SetIterationTime(spent);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frames) / n;
  state.counters["engine_s"] = seconds / n;
}
BENCHMARK(BM_StorySceneStartToFirstWait)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
