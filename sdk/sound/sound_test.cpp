#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/ui_query.h"
#include "sdk/sound/sound.h"

using namespace sdk::sound;
using engine::GameObject;
using engine::TestWorld;

namespace {

// Every test builds its own world, and with it a new engine run, so sheets and events of one test
// do not reach the next.
struct SdkSoundPlayback : ::testing::Test {
  TestWorld w;
  std::string dir;
  void SetUp() override {
    dir = w.dataDir();
    // Must come after the world exists, because the start of a run puts the default folder back.
    SoundSystem::SetFolder(dir);
    WriteCueSheetFile(dir + "/bgm_home.acb", {{"bgm_0001", 4000, 48000, true}, {"bgm_0002", 60000, 48000, true}});
    std::ofstream(dir + "/bgm_home.awb") << "stream";
    // No stream file is written for this sheet, so its streamed cue se_long fails at the start
    // while se_ok needs only the sheet.
    WriteCueSheetFile(dir + "/se_sys.acb", {{"se_ok", 500, 48000, false}, {"se_long", 2000, 44100, true}});
  }
  SoundSource* Source(const std::string& sheet, const std::string& cue) {
    auto* s = GameObject::Create("Sound_" + cue)->AddComponent<SoundSource>();
    s->cueSheet = sheet;
    s->cueName = cue;
    return s;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const auto& e : SoundSystem::events()) out.push_back(EventKindName(e.kind));
    return out;
  }
  // Seconds played, independent of the cue's rate. It gives 0 both for a playback that cannot be
  // read and for one with no samples yet, so a test that must tell these apart calls
  // GetNumPlayedSamples itself.
  double Elapsed(const Playback& pb) const {
    int64_t n = 0;
    int32_t rate = 0;
    if (!pb.GetNumPlayedSamples(n, rate) || n < 1) return 0;
    return static_cast<double>(n) / rate;
  }
};

}  // namespace

TEST_F(SdkSoundPlayback, CuePlayedFromAnOffsetThroughPauseToItsEnd) {
  // Relative paths are read against the folder; a second add keeps the first sheet.
  const CueSheet* sheet = SoundSystem::AddCueSheet("bgm_home", "bgm_home.acb", "bgm_home.awb");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->cueNames(), (std::vector<std::string>{"bgm_0001", "bgm_0002"}));
  // other.acb was never written: the call succeeds only because the name is registered already,
  // and it logs nothing.
  EXPECT_EQ(SoundSystem::AddCueSheet("bgm_home", "other.acb"), sheet);
  EXPECT_EQ(sheet->Find("bgm_0001")->lengthMs, 4000);

  SoundSource* src = Source("bgm_home", "bgm_0001");
  // Nothing is playing yet, so this change gives no Volume event; the one in the list below comes
  // from the later change to 0.5.
  src->SetVolume(0.8f);
  w.Tick(0.1);
  // The play pattern of a seek: start time set, start, start time back to 0.
  src->SetStartTime(2500);
  // Play takes the offset with it: setting the start time back to 0 afterwards must not move this
  // playback, which has 4000 - 2500 = 1500 ms left.
  Playback pb = src->Play();
  src->SetStartTime(0);
  EXPECT_EQ(pb.status(), Status::Prep);
  EXPECT_EQ(src->startTime(), 0);
  EXPECT_EQ(Elapsed(pb), 0);
  w.Tick(0.1);
  EXPECT_EQ(pb.status(), Status::Playing);
  EXPECT_EQ(Elapsed(pb), 0);
  // The tick before this one counted for nothing, so five ticks give 5 x 0.1 s x 48000 = 24000
  // samples.
  w.Ticks(5, 0.1);
  int64_t samples = 0;
  int32_t rate = 0;
  ASSERT_TRUE(pb.GetNumPlayedSamples(samples, rate));
  EXPECT_EQ(rate, 48000);
  EXPECT_EQ(samples, 24000);  // 0.5 s of playing, the 2.5 s offset not counted
  src->Pause(true);
  // One second passes while paused. There is no paused status, so the handle still reads Playing
  // and only the samples stand still.
  w.Ticks(10, 0.1);
  EXPECT_EQ(pb.status(), Status::Playing);
  EXPECT_NEAR(Elapsed(pb), 0.5, 1e-9);
  src->Pause(false);
  src->SetVolume(0.5f);
  w.Ticks(9, 0.1);
  EXPECT_EQ(pb.status(), Status::Playing);  // 1.4 of the remaining 1.5 s
  w.Tick(0.1);
  EXPECT_EQ(pb.status(), Status::PlayEnd);
  EXPECT_NEAR(Elapsed(pb), 1.5, 1e-9);

  EXPECT_EQ(Kinds(), (std::vector<std::string>{"sheet-added", "start", "pause", "resume", "volume", "end"}));
  const auto& ev = SoundSystem::events();
  EXPECT_EQ(ev[1].cue, "bgm_0001");
  EXPECT_EQ(ev[1].sheet, "bgm_home");
  EXPECT_EQ(ev[1].playback, pb.id());
  EXPECT_NE(ev[1].detail.find("startMs=2500 volume=0.8 loop=0"), std::string::npos);
  // Play came after one tick, hence frame 1. The end follows 1 + 5 + 10 + 9 + 1 = 26 ticks later,
  // in frame 27, at 27 x 0.1 = 2.7 s; paused frames count here though they add no samples.
  EXPECT_EQ(ev[1].frame, 1);
  EXPECT_EQ(ev[5].frame, 27);
  EXPECT_NEAR(ev[5].unscaledTime, 2.7, 1e-6);
}

TEST_F(SdkSoundPlayback, LoopsNeverEndAndStopIsImmediate) {
  SoundSystem::AddCueSheet("se_sys", dir + "/se_sys.acb");
  SoundSource* src = Source("se_sys", "se_ok");
  src->loop = true;
  Playback pb = src->Play();
  w.Ticks(200, 0.05);  // 10 s of a 0.5 s cue
  EXPECT_EQ(pb.status(), Status::Playing);
  // The first of the 200 ticks only starts the playing, which leaves 199 x 0.05 = 9.95 s. The
  // count runs on across loops and does not wrap at the cue's length.
  EXPECT_NEAR(Elapsed(pb), 9.95, 1e-6);
  src->Stop();
  EXPECT_EQ(pb.status(), Status::Stop);
  EXPECT_EQ(src->status(), Status::Stop);
  // A new start makes a new handle; the old one keeps its end.
  Playback again = src->Play();
  EXPECT_NE(again.id(), pb.id());
  EXPECT_EQ(pb.status(), Status::Stop);
  // Destroying the source's object stops its play.
  engine::Object::DestroyImmediate(src->gameObject());
  EXPECT_EQ(again.status(), Status::Stop);
  EXPECT_EQ(SoundSystem::events().back().kind, EventKind::Stop);
}

TEST_F(SdkSoundPlayback, ErrorsAtTheStart) {
  SoundSystem::AddCueSheet("bgm_home", "bgm_home.acb", "bgm_home.awb");
  SoundSystem::AddCueSheet("se_sys", "se_sys.acb");  // no stream file
  EXPECT_EQ(SoundSystem::AddCueSheet("broken", "missing.acb"), nullptr);
  { std::ofstream(dir + "/junk.acb") << R"({"format": "other", "version": 1, "cues": []})"; }
  EXPECT_EQ(SoundSystem::AddCueSheet("junk", "junk.acb"), nullptr);
  EXPECT_EQ(SoundSystem::GetCueSheet("junk"), nullptr);
  SoundSystem::InjectError("bgm_0002");
  struct Case {
    const char* sheet;
    const char* cue;
    const char* why;
  };
  // Each row reaches a different reason for an error, except the last: "broken" was refused above,
  // so it reads like a sheet nobody added.
  const Case cases[] = {{"nowhere", "bgm_0001", "unknown cue sheet"},
                        {"bgm_home", "bgm_9999", "unknown cue"},
                        {"se_sys", "se_long", "stream file missing"},
                        {"bgm_home", "bgm_0002", "injected error"},
                        {"broken", "x", "unknown cue sheet"}};
  for (const auto& c : cases) {
    // Clears the events of the setup and of the row before, so that the single event checked below
    // is this row's.
    SoundSystem::ClearEvents();
    SoundSource* src = Source(c.sheet, c.cue);
    Playback pb = src->Play();
    EXPECT_EQ(pb.status(), Status::Error) << c.cue;
    // The error must outlast a frame update and must not be logged a second time.
    w.Tick();
    EXPECT_EQ(pb.status(), Status::Error) << c.cue;
    int64_t n = 0;
    int32_t r = 0;
    EXPECT_FALSE(pb.GetNumPlayedSamples(n, r));
    ASSERT_EQ(SoundSystem::events().size(), 1u) << c.cue;
    EXPECT_EQ(SoundSystem::events()[0].kind, EventKind::Error);
    EXPECT_EQ(SoundSystem::events()[0].detail, c.why);
  }
  SoundSystem::ClearInjectedErrors();
  EXPECT_EQ(Source("bgm_home", "bgm_0002")->Play().status(), Status::Prep);
  EXPECT_EQ(Source("se_sys", "se_ok")->Play().status(), Status::Prep);  // not streamed: fine without the stream

  EXPECT_TRUE(SoundSystem::RemoveCueSheet("se_sys"));
  EXPECT_FALSE(SoundSystem::RemoveCueSheet("se_sys"));
  EXPECT_EQ(SoundSystem::cueSheetNames(), (std::vector<std::string>{"bgm_home"}));
  EXPECT_EQ(SoundSystem::events().back().kind, EventKind::SheetRemoved);
}

TEST_F(SdkSoundPlayback, DumpLine) {
  SoundSystem::AddCueSheet("bgm_home", "bgm_home.acb", "bgm_home.awb");
  SoundSource* src = Source("bgm_home", "bgm_0001");
  src->SetVolume(0.8f);
  src->Play();
  // One tick is needed for the dump to print Playing instead of Prep.
  w.Tick();
  std::ostringstream out;
  engine::DumpUiTree(out);
  EXPECT_NE(out.str().find("SoundSource(cue=\"bgm_0001\" Playing vol=0.8)"), std::string::npos) << out.str();
}

TEST_F(SdkSoundPlayback, EndedPlaybacksLeaveTheActiveListAndStayReadable) {
  ASSERT_TRUE(SoundSystem::AddCueSheet("se_sys", "se_sys.acb"));
  SoundSource* src = Source("se_sys", "se_ok");
  std::vector<Playback> played;
  // A long run plays many short cues; only the ones still sounding are stepped each frame.
  for (int i = 0; i < 50; ++i) {
    played.push_back(src->Play());
    // Tick one begins the playing, ticks two to six add the 0.5 s and the seventh is spare, so
    // each cue has ended before the same source starts the next.
    w.Ticks(7, 0.1);  // 0.5 s cue: Prep, then five frames of playing
  }
  EXPECT_TRUE(SoundSystem::activePlaybacks().empty());
  for (const Playback& pb : played) EXPECT_EQ(pb.status(), Status::PlayEnd);
  Playback last = src->Play();
  w.Tick(0.1);
  ASSERT_EQ(SoundSystem::activePlaybacks().size(), 1u);
  EXPECT_EQ(SoundSystem::activePlaybacks()[0].id(), last.id());
}

// Lengths and rates are whole numbers: any other number is refused by the reader's answer,
// never raised out of it, and such a sheet is not added.
TEST_F(SdkSoundPlayback, NumbersThatAreNoWholeNumbersAreRefused) {
  struct Case {
    const char* cue;
    bool reads;
  };
  // 1e30 is whole but far beyond int64_t, and 4294967296 is 2^32, which does not fit the int32_t
  // rate; both must be refused, not cut down.
  for (auto c : {Case{R"({"name": "a", "lengthMs": 500, "samplingRate": 48000})", true},
                 Case{R"({"name": "a", "lengthMs": 1.5, "samplingRate": 48000})", false},
                 Case{R"({"name": "a", "lengthMs": 1e30, "samplingRate": 48000})", false},
                 Case{R"({"name": "a", "lengthMs": 500, "samplingRate": 48000.5})", false},
                 Case{R"({"name": "a", "lengthMs": 500, "samplingRate": 4294967296})", false}}) {
    const std::string path = dir + "/n.acb";
    // The temporary stream closes at the end of the statement, so the reader below sees the whole
    // text. Truncating drops the longer text of an earlier case.
    std::ofstream(path, std::ios::trunc) << R"({"format": "ludra-cuesheet", "version": 1, "cues": [)" << c.cue << "]}";
    std::vector<CueInfo> cues;
    std::string error;
    bool read = false;
    EXPECT_NO_THROW(read = ReadCueSheetFile(path, cues, &error)) << c.cue;
    EXPECT_EQ(read, c.reads) << c.cue;
    EXPECT_EQ(error.empty(), c.reads) << c.cue;
    EXPECT_EQ(SoundSystem::AddCueSheet("n", "n.acb") != nullptr, c.reads) << c.cue;
    // A registered name keeps its sheet, so without this the good first case would answer for the
    // bad ones after it.
    SoundSystem::RemoveCueSheet("n");
  }
}
