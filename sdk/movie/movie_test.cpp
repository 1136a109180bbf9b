/*
 * Drives movie players through simulated frames and checks their status, play time and event log
 * against each other. The fixture writes small movie files into the test world's data folder; a
 * test then sets files on a player, calls Start and advances the world with Tick or Ticks. Unless
 * more preparing frames are set, the first tick after Start brings the player to Playing with its
 * time still at 0, so play time lags the tick count by one step. Play time is in microseconds,
 * while file lengths are in milliseconds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/ui_query.h"
#include "sdk/movie/movie.h"

using namespace sdk::movie;
using engine::GameObject;
using engine::TestWorld;

namespace {

struct SdkMoviePlayer : ::testing::Test {
  TestWorld w;
  void SetUp() override {
    MovieSystem::SetFolder(w.dataDir());
    WriteMovieFile(w.dataDir() + "/start.mov", {1000, 1920, 1080, 30});
    WriteMovieFile(w.dataDir() + "/rarity_03.mov", {1500, 1920, 1080, 30});
    // Carries the format name but version 2 and no length, so the reader has something to open and
    // still refuses it.
    std::ofstream(w.dataDir() + "/broken.mov") << "{\"format\": \"ludra-movie\", \"version\": 2}";
  }
  Player& NewPlayer(const std::string& name = "Movie") {
    return GameObject::Create(name)->AddComponent<MovieController>()->player();
  }
  // The event log belongs to the movie system, not to one player, so the names come back in order
  // for whichever players ran in the test.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const auto& e : MovieSystem::events()) out.push_back(EventKindName(e.kind));
    return out;
  }
};

}  // namespace

TEST_F(SdkMoviePlayer, StartPlaysInUnscaledTimeToTheEnd) {
  Player& p = NewPlayer();
  p.SetFile("start.mov");
  p.SetVolume(0.7f);
  w.Tick(0.1);
  p.Start();
  EXPECT_EQ(p.GetStatus(), Status::Opening);
  EXPECT_EQ(static_cast<int>(p.GetStatus()), 1);
  w.Tick(0.1);
  EXPECT_EQ(p.GetStatus(), Status::Playing);
  EXPECT_EQ(static_cast<int>(p.GetStatus()), 5);
  EXPECT_EQ(p.GetTime(), 0);
  // With the time scale at 0, four ticks of 0.1 s still add 400000, which shows that playback
  // ignores the scale.
  engine::Time::SetTimeScale(0);
  w.Ticks(4, 0.1);
  EXPECT_EQ(p.GetTime(), 400000);
  engine::Time::SetTimeScale(1);
  w.Ticks(5, 0.1);
  EXPECT_EQ(p.GetStatus(), Status::Playing);
  w.Tick(0.1);
  EXPECT_EQ(p.GetStatus(), Status::PlayEnd);
  EXPECT_EQ(static_cast<int>(p.GetStatus()), 6);
  EXPECT_EQ(p.GetTime(), 1000000);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"file-set", "volume", "start", "end"}));
  EXPECT_EQ(MovieSystem::events()[2].frame, 1);
  // Frame 12 is the sum of the ticks so far: one before Start, one to open, then 4 + 5 + 1 of
  // playing.
  EXPECT_EQ(MovieSystem::events()[3].frame, 12);

  // Stop is immediate and the time goes back to 0; a later start plays afresh.
  p.Start();
  w.Ticks(3, 0.1);
  p.Stop();
  EXPECT_EQ(p.GetStatus(), Status::Stop);
  EXPECT_EQ(p.GetTime(), 0);
  EXPECT_EQ(MovieSystem::events().back().kind, EventKind::Stop);
}

TEST_F(SdkMoviePlayer, ReadyPausedShowsTheFirstFrameThenTwoFilesPlayAsOne) {
  Player& p = NewPlayer();
  p.SetFile("start.mov", SetMode::New);
  p.SetFile("rarity_03.mov", SetMode::Append);
  p.Start();
  p.Pause(true);  // ready, not running
  w.Tick(0.1);
  EXPECT_EQ(p.GetStatus(), Status::Playing);
  w.Ticks(10, 0.1);
  EXPECT_EQ(p.GetStatus(), Status::Playing);
  EXPECT_EQ(p.GetTime(), 0);
  p.Pause(false);
  // The first file lasts 1.0 s, so 1.2 s lies 0.2 s into the second; GetTime keeps counting across
  // the switch instead of restarting at 0.
  w.Ticks(12, 0.1);  // 1.2 s: into the second file
  EXPECT_EQ(p.GetStatus(), Status::Playing);
  EXPECT_EQ(p.currentFile(), 1);
  EXPECT_EQ(p.GetTime(), 1200000);
  w.Ticks(12, 0.1);
  EXPECT_EQ(p.GetStatus(), Status::Playing);
  // 12 + 12 + 1 ticks of 0.1 s make 2.5 s, the sum of the 1000 ms and 1500 ms files.
  w.Tick(0.1);
  EXPECT_EQ(p.GetStatus(), Status::PlayEnd);  // once, at the end of both
  EXPECT_EQ(p.GetTime(), 2500000);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"file-set", "file-appended", "start", "pause", "resume", "switch", "end"}));
  w.Ticks(3, 0.1);
  EXPECT_EQ(std::count_if(MovieSystem::events().begin(), MovieSystem::events().end(),
                          [](const MovieEvent& e) { return e.kind == EventKind::End; }),
            1);
}

TEST_F(SdkMoviePlayer, LoopsAndPreparingFrames) {
  MovieSystem::SetPreparingFrames(3);
  Player& p = NewPlayer();
  p.SetFile("start.mov");
  p.SetLoop(true);
  p.Start();
  std::vector<int> statuses;
  for (int i = 0; i < 4; ++i) {
    w.Tick(0.1);
    statuses.push_back(static_cast<int>(p.GetStatus()));
  }
  // Three preparing frames spread the opening over three ticks: 2, 3, then Playing (5) at time 0.
  // The fourth tick is the first that adds time.
  EXPECT_EQ(statuses, (std::vector<int>{2, 3, 5, 5}));
  w.Ticks(11, 0.1);  // 1.2 s of a 1 s movie
  EXPECT_EQ(p.GetStatus(), Status::Playing);
  // 0.1 s from the loop above plus 11 ticks gives 1.2 s, which wraps at the 1 s length to 0.2 s.
  // The tolerance of one microsecond allows for rounding in the wrap.
  EXPECT_NEAR(static_cast<double>(p.GetTime()), 200000, 1);
}

TEST_F(SdkMoviePlayer, MissingOrUnreadableFilesGiveError) {
  struct Case {
    const char* first;
    const char* appended;
    // Ticks from Start to the error; 0 means that Start itself reports it. An appended file fails
    // when playback reaches it: one tick to open plus ten for the 1 s first file make 11.
    int errorFrame;
  };
  const Case cases[] = {{"nothing.mov", nullptr, 0}, {"broken.mov", nullptr, 0}, {"start.mov", "nothing.mov", 11}};
  for (const auto& c : cases) {
    MovieSystem::ClearEvents();
    Player& p = NewPlayer(c.first);
    p.SetFile(c.first);
    if (c.appended) p.SetFile(c.appended, SetMode::Append);
    // The frame count runs on between cases, so the expected frame is relative. The first two
    // cases use 3 ticks each, which puts the third start at frame 6 and its error at 17.
    const int64_t started = engine::Time::frameCount();
    p.Start();
    if (c.errorFrame == 0) {
      EXPECT_EQ(p.GetStatus(), Status::Error) << c.first;
    } else {
      w.Ticks(c.errorFrame - 1, 0.1);
      EXPECT_EQ(p.GetStatus(), Status::Playing);
      w.Tick(0.1);  // the switch to the appended file
      EXPECT_EQ(p.GetStatus(), Status::Error);
      EXPECT_EQ(MovieSystem::events().back().frame, started + c.errorFrame);
    }
    EXPECT_EQ(static_cast<int>(p.GetStatus()), 7);
    EXPECT_EQ(MovieSystem::events().back().kind, EventKind::Error);
    // Error is a resting state: further ticks do not bring the player out of it.
    w.Ticks(3, 0.1);
    EXPECT_EQ(p.GetStatus(), Status::Error);
  }
  Player& none = NewPlayer("Empty");
  none.Start();
  EXPECT_EQ(none.GetStatus(), Status::Error);
}

TEST_F(SdkMoviePlayer, DumpLine) {
  Player& p = NewPlayer("Opening");
  p.SetFile("start.mov");
  p.Start();
  // One tick opens and three play, giving 0.375 s, which the dump rounds to 0.38.
  w.Ticks(4, 0.125);
  std::ostringstream out;
  engine::DumpUiTree(out);
  EXPECT_NE(out.str().find("Opening sdk::movie::MovieController(Playing t=0.38 file=\"start.mov\" vol=1)"), std::string::npos)
      << out.str();
}

// Lengths and sizes are whole numbers: any other number is refused by the reader's answer,
// never raised out of it.
TEST_F(SdkMoviePlayer, NumbersThatAreNoWholeNumbersAreRefused) {
  const std::string head = R"({"format": "ludra-movie", "version": 1, )";
  struct Case {
    const char* fields;
    bool reads;
  };
  for (auto c : {Case{R"("lengthMs": 1500, "width": 640, "height": 360)", true}, Case{R"("lengthMs": 1.5)", false},
                 Case{R"("lengthMs": 1e30)", false}, Case{R"("lengthMs": -1e30)", false},
                 Case{R"("lengthMs": 1000, "width": 2.5)", false}, Case{R"("lengthMs": 1000, "height": 4294967296)", false}}) {
    const std::string path = w.dataDir() + "/n.mov";
    std::ofstream(path, std::ios::trunc) << head << c.fields << "}";
    MovieInfo info;
    std::string error;
    bool read = false;
    EXPECT_NO_THROW(read = ReadMovieFile(path, info, &error)) << c.fields;
    EXPECT_EQ(read, c.reads) << c.fields;
    // The error text has to be filled exactly when the read is refused, so callers can rely on
    // either signal.
    EXPECT_EQ(error.empty(), c.reads) << c.fields;
  }
  // The file still holds the last case of the loop, the height of 4294967296 (2 to the power 32),
  // so a player given it must end in Error as well.
  Player& p = NewPlayer();
  p.SetFile("n.mov");
  p.Start();
  EXPECT_EQ(p.GetStatus(), Status::Error);
}
