/*
 * Plays small movie files through a display presenter in a simulated world and checks what the
 * player of the game would notice: callbacks, visibility, the wake lock, the BGM pause and the
 * skip buttons. The fixture writes the files and creates the presenter; each test then starts
 * something and moves time on with ticks. Playback can be started in two ways, by a call that
 * takes an end and a skip callback, or by a step sequence run as a coroutine that also handles the
 * BGM and the screen. Checks therefore come after enough ticks for the movie to end, and counters
 * show that an end is reported once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/core/app/device_managers.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/movie_display.h"
#include "engine/application.h"
#include "engine/test_world.h"
#include "engine/ui/tap_test_util.h"

using namespace Ludra;

namespace {

// The world is declared first because members are initialised in order and `dir` asks it for its
// data folder.
struct MovieFixture : ::testing::Test {
  engine::TestWorld w;
  std::string dir = w.dataDir();
  MovieDisplayPresenter* p = nullptr;
  void SetUp() override {
    sdk::movie::MovieSystem::SetFolder(dir);
    sdk::movie::WriteMovieFile(dir + "/title.usm", {1000, 1920, 1080, 30});
    // The file exists but holds plain text, so opening succeeds and the player fails on the
    // content.
    std::ofstream(dir + "/broken.usm") << "not a movie";
    p = MovieDisplayPresenter::Create(nullptr);
  }
};

using MovieDisplay = MovieFixture;

TEST_F(MovieDisplay, PlayToTheEndReportsOnceAndReleasesTheWakeLock) {
  int ended = 0, skipped = 0;
  p->Show();
  p->PlayMovie(
      "title.usm", [&] { ++ended; }, [&] { ++skipped; });
  EXPECT_TRUE(NeverSleepRequests::IsHeld(NeverSleepRequests::Kind::MoviePlaying));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  EXPECT_TRUE(p->View()->movieView->IsVisible());
  // These ticks run past the end of the movie, so a second end report would raise the count above
  // 1.
  w.Ticks(120);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(skipped, 0);
  EXPECT_FALSE(p->View()->movieView->IsVisible());
  EXPECT_FALSE(NeverSleepRequests::IsHeld(NeverSleepRequests::Kind::MoviePlaying));
}

// The movie's wake lock is one of the sleep manager's requests: a download still under way keeps
// the display awake after the movie ends, and a reload that switches every request off frees it.
TEST_F(MovieDisplay, MovieEndLeavesADownloadsWakeLockHeld) {
  // The download's request is taken before the movie starts, so two kinds are held at once and the
  // movie gives back only its own.
  LudraSleepManager::Instance()->SetNeverSleepActive(LudraSleepManager::SleepType::Downloading, true);
  p->Show();
  int ended = 0;
  p->PlayMovie(
      "title.usm", [&] { ++ended; }, [] {});
  EXPECT_TRUE(LudraSleepManager::Instance()->IsNeverSleepActive(LudraSleepManager::SleepType::MoviePlaying));
  w.Ticks(120);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(NeverSleepRequests::IsHeld(NeverSleepRequests::Kind::MoviePlaying));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  LudraSleepManager::Instance()->SetNeverSleepActive(LudraSleepManager::SleepType::Downloading, false);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kSystemSetting);

  // Playing again takes the movie's request a second time, so the switch-off below happens while
  // it is held.
  p->PlayMovie(
      "title.usm", [&] { ++ended; }, [] {});
  LudraSleepManager::Instance()->ActiveOffAllNeverSleep();
  EXPECT_FALSE(NeverSleepRequests::IsHeld(NeverSleepRequests::Kind::MoviePlaying));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kSystemSetting);
}

TEST_F(MovieDisplay, SkipButtonGivesBothCallbacksInOrder) {
  std::vector<std::string> calls;
  p->Show();
  p->SetSkipButtonActive(true);
  p->PlayMovie(
      "title.usm", [&] { calls.push_back("ended"); }, [&] { calls.push_back("skip"); });
  w.Ticks(5);
  EXPECT_TRUE(engine::testing::Tap(p->View()->skipButton));
  w.Ticks(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"skip", "ended"}));
  // Runs past the point where the movie would have ended by itself: after a skip, that must not
  // add a third call.
  w.Ticks(120);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MovieDisplay, ProgressShowsPercentAndGuardsAZeroMaximum) {
  // 3 of 4 gives 75; 5 of 4 would be 125 and is capped at 100; a maximum of 0 gives 0 without
  // dividing.
  for (auto [now, max, shown] : std::vector<std::tuple<float, float, int>>{{3, 4, 75}, {5, 4, 100}, {3, 0, 0}}) {
    p->SetProgress(now, max);
    EXPECT_EQ(p->View()->ShownPercent(), shown) << now << "/" << max;
  }
}

TEST_F(MovieDisplay, PlaySequencePausesTheBgmAndShowsTheFullScreenSkipOnlyWhenAsked) {
  auto* m = LudraSoundManager::Instance();
  sdk::sound::SoundSystem::SetFolder(dir);
  std::filesystem::create_directories(dir + "/sound_in/bgm/outgame");
  sdk::sound::WriteCueSheetFile(dir + "/sound_in/bgm/outgame/bgm_in.acb", {{"bgm_0001", 60000, 48000, false}});
  // Zero fade and seek times at volume 1, so no fade is running when the pause is checked one tick
  // later.
  m->PlayBgm(BgmDefine::Bgm::Title, BgmPlayOption{0, 0, 0, 1, false});
  w.Tick();
  auto* bgm = m->Core().CurrentBgm();
  // The first round ends by a tap on the full-screen button, the second by the movie running out;
  // both must leave the same state behind.
  for (bool showSkip : {true, false}) {
    int ended = 0;
    engine::Steps seq = p->PlayMovie("title.usm", showSkip, [&] { ++ended; });
    p->StartCoroutine(seq);
    w.Tick();
    EXPECT_TRUE(bgm->Source()->playback().IsPaused());
    EXPECT_TRUE(p->IsViewScreenActive());
    EXPECT_EQ(p->fullScreenSkipButton->gameObject()->activeSelf(), showSkip);
    if (showSkip) {
      EXPECT_TRUE(engine::testing::Tap(p->fullScreenSkipButton));
    }
    w.Ticks(120);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(p->IsViewScreenActive());
    EXPECT_FALSE(p->fullScreenSkipButton->gameObject()->activeSelf());
    EXPECT_FALSE(bgm->Source()->playback().IsPaused());
  }
}

TEST_F(MovieDisplay, MovieInErrorCountsAsEndedOnce) {
  auto* m = LudraSoundManager::Instance();
  int ended = 0;
  engine::Steps seq = p->PlayMovie("broken.usm", false, [&] { ++ended; });
  p->StartCoroutine(seq);
  w.Ticks(30);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(p->IsViewScreenActive());
  int errors = 0;
  // Counts the log entries that hold the error text, to show that the failure is logged once and
  // not on each of the 30 ticks.
  for (auto& l : w.logs()) errors += l.text.find(MovieViewBase::kMovieErrorText) != std::string::npos;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(m->GetBgmVolume(), 1.0f);
}

TEST_F(MovieDisplay, ViewWithoutControllerDoesNothing) {
  // The component is added alone, so its movie controller stays unset; a wake lock taken here
  // would have no playback whose end could release it.
  auto* v = engine::GameObject::Create("Bare")->AddComponent<MovieViewBase>();
  v->PlayMovie("title.usm", false);
  EXPECT_EQ(v->GetMovieTime(), 0);
  EXPECT_FALSE(v->IsPlayMovie());
  EXPECT_FALSE(NeverSleepRequests::IsHeld(NeverSleepRequests::Kind::MoviePlaying));
}

TEST_F(MovieDisplay, AMovieViewSetsItsCamerasDepthWhenItHasOne) {
  auto* v = engine::GameObject::Create("MovieView")->AddComponent<MovieView>();
  v->SetCameraDepth(5);  // no camera: nothing
  auto* camera = engine::GameObject::Create("MovieCamera")->AddComponent<engine::Camera>();
  v->camera = engine::Ref<engine::Camera>(camera);
  v->SetCameraDepth(12);
  EXPECT_FLOAT_EQ(camera->depth, 12.0f);
}

}  // namespace
