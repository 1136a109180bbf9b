/*
 * Drives playable directors by hand and checks when clip behaviours call their hooks, then checks
 * two name parsers against tables. The fixture builds a director, a timeline and one track with a
 * single recording clip; each Step sets a time and evaluates, and the recorder's hooks append text
 * to a shared list through a file-level pointer. Tests compare that list, or a count over it, with
 * the expected order. The last test builds its own timelines and counts callbacks instead of
 * recorder text.
 */
#include <gtest/gtest.h>

#include "client/timeline/ludra_playable_bases.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/timeline/playable_director.h"

using namespace Ludra;

namespace {
// Records the filtered hooks: "hook@localTime".
std::vector<std::string>* g_seen = nullptr;
std::string At(const char* hook, engine::Playable p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s@%.3f", hook, p.GetTime());
  return buf;
}
// The base class decides which engine callbacks reach these hooks, so the list shows the result of
// its filtering. Play and frame entries carry the local time; pause entries do not.
class Recorder : public LudraCinemaDirectorPlayableBehaviourBase {
 protected:
  void OnBaseBehaviourPlay(engine::Playable p, const engine::FrameData&) override {
    if (g_seen) g_seen->push_back(At("play", p));
  }
  void OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) override {
    if (g_seen) g_seen->push_back("pause");
  }
  void OnBaseProcessFrame(engine::Playable p, const engine::FrameData&, engine::Object*) override {
    if (g_seen) g_seen->push_back(At("frame", p));
  }
};
struct RecClip : LudraPlayableClipBase<Recorder> {};
struct RecTrack : LudraCinemaDirectorPlayableTrackAssetBase<RecClip, Recorder> {};

class CutsceneTimelineBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test never constructs a Recorder itself, so the hooks reach the fixture's list through
    // this pointer.
    g_seen = &seen;
    auto* go = engine::GameObject::Create("Cut");
    director = go->AddComponent<engine::PlayableDirector>();
    // With manual updates the time moves only through Step, which keeps the recorded local times
    // exact.
    director->SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);
    director->SetTraceEnabled(true);
    timeline = std::make_shared<engine::TimelineAsset>();
    track = std::make_shared<RecTrack>();
    track->SetName("Player1");
    // Start 0.1 and length 0.2, so a director time of 0.25 is local time 0.150.
    track->AddClip(std::make_shared<RecClip>(), 0.1, 0.2);
    timeline->AddRootTrack(track);
    director->SetPlayableAsset(timeline);
  }
  void TearDown() override {
    // The world member is declared before seen and so is destroyed after it. A hook that runs
    // during that teardown must find null here, not a dead vector.
    g_seen = nullptr;
    // The flag is global and one test turns it on; resetting it keeps later tests independent of
    // their order.
    engine::Application::SetIsEditor(false);
  }
  void Step(double t) {
    director->SetTime(t);
    director->Evaluate();
  }
  engine::TestWorld world;
  std::vector<std::string> seen;
  engine::PlayableDirector* director = nullptr;
  std::shared_ptr<engine::TimelineAsset> timeline;
  std::shared_ptr<RecTrack> track;
};

// Clip at [0.1, 0.3): the start hook runs once when the playing graph first enters it, frames run
// while it is active, the pause hook once when it is left (local time not 0, weight 0); the
// start-up pause of a clip not yet reached (local time 0) is dropped.
TEST_F(CutsceneTimelineBase, FilterRunsStartOnceFramesWhilePlayingAndPauseWhenLeft) {
  director->Play();
  Step(0.0);
  Step(0.05);
  EXPECT_TRUE(seen.empty()) << director->TraceText();
  Step(0.15);
  Step(0.25);
  Step(0.35);
  // Time 0.15 gives both the start and the first frame at 0.050, 0.25 gives the frame at 0.150,
  // and 0.35 lies past the end and gives the pause.
  EXPECT_EQ(seen, (std::vector<std::string>{"play@0.050", "frame@0.050", "frame@0.150", "pause"})) << director->TraceText();
}

// A scrub while the graph is paused starts nothing; the first start during playback does, once.
TEST_F(CutsceneTimelineBase, ScrubWhilePausedDoesNotStartAndResumeStartsOnce) {
  director->Play();
  director->Pause();
  Step(0.15);
  Step(0.2);
  // rfind with position 0 matches only at the beginning, so this is a prefix test.
  for (const auto& s : seen) EXPECT_NE(s.rfind("play", 0), 0u) << s;
  director->Resume();
  Step(0.25);
  Step(0.28);
  int plays = 0;
  for (const auto& s : seen) plays += s.rfind("play@", 0) == 0;
  EXPECT_EQ(plays, 1) << director->TraceText();
  ASSERT_FALSE(seen.empty()) << director->TraceText();
  // The last step is at 0.28, which is 0.180 after the clip's start at 0.1.
  EXPECT_EQ(seen.back(), "frame@0.180");
}

TEST(CutsceneTrackNames, UnitIndexFromGroupName) {
  // The expected index is the number right after the group name minus one, so 0 or a missing
  // number gives -1. Digits later in the name do not count: "Player_Bonus12" has none after
  // "Player". 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, so it must be rejected rather
  // than become index 0.
  const std::pair<const char*, int32_t> cases[] = {
      {"Enemy1", 0},
      {"Player2_Bonus1", 1},
      {"Player2_Bonus", 1},
      {"Player_Bonus12", -1},
      {"Player", -1},
      {"", -1},
      {"Enemy12", 11},
      {"DynamicUnit3", 2},
      {"Enemy0", -1},
      {"Ally3", 2},
      {"Player99999999999", -1},
      {"Player4294967297", -1},
      {"Rival2Track", 1},
  };
  for (const auto& [name, index] : cases) EXPECT_EQ(PlayableTrackNameParser::GetOperationUnitTargetIndex(name), index) << name;
}

TEST(CutsceneTrackNames, SideFromPrefixInTableOrder) {
  using S = Presentation::UnitSideType;
  // Matching is case-sensitive and anchored at the start, hence None for "player1" and "XPlayer1".
  const std::pair<const char*, S> cases[] = {
      {"Player1", S::Player}, {"Enemy2", S::Enemy},      {"Ally1", S::Player}, {"Rival3", S::Enemy},
      {"player1", S::None},   {"DynamicUnit1", S::None}, {"", S::None},        {"XPlayer1", S::None},
  };
  for (const auto& [name, side] : cases) EXPECT_EQ(UnitTrackNameTable::SideOf(name), side) << name;
}

// The action clip calls OnStart when it starts and OnEnd when it is left, only in the running
// application; a clip paused before it ever started calls nothing.
TEST_F(CutsceneTimelineBase, ActiveActionCallsStartAndEnd) {
  for (bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "editor preview" : "playing");
    engine::Application::SetIsEditor(editor);
    auto* go = engine::GameObject::Create("Data");
    auto* data = go->AddComponent<ActiveActionTimelinePlayableAssetData>();
    std::vector<std::string> calls;
    data->OnStart = [&] { calls.push_back("start"); };
    data->OnEnd = [&] { calls.push_back("end"); };
    auto t = std::make_shared<engine::TimelineAsset>();
    auto tr = std::make_shared<engine::TrackAsset>();
    auto asset = std::make_shared<ActiveActionTimelinePlayableAsset>();
    asset->DataComponent.exposedName = "data";
    tr->AddClip(asset, 0.1, 0.2);
    t->AddRootTrack(tr);
    auto* d = engine::GameObject::Create("Cut2")->AddComponent<engine::PlayableDirector>();
    d->SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);
    // The asset holds only the exposed name; the director maps it to the component. The entry is
    // set before Play, so it is there when the graph starts.
    d->SetReferenceValue("data", data);
    d->Play(t);
    // Two times before the clip, two inside it and one after its end.
    for (double time : {0.0, 0.05, 0.15, 0.2, 0.35}) {
      d->SetTime(time);
      d->Evaluate();
      if (time == 0.05) {
        EXPECT_TRUE(calls.empty());
      }
    }
    EXPECT_EQ(calls, editor ? std::vector<std::string>{} : (std::vector<std::string>{"start", "end"}));
  }
}
}  // namespace
