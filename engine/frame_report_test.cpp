/*
 * Checks which frames the report keeps and how it names their work, using behaviours that really
 * sleep on chosen frames, since the report measures real time and not the test world's clock. The
 * tests build a world, add behaviours, start a report and tick; the first tick is frame 1.
 * Durations are checked mainly by lower bounds, because a sleep can overrun.
 */
#include "engine/frame_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

void Busy(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Sleeps in its Update on the frames named.
class SlowUpdate : public MonoBehaviour {
 public:
  std::map<int64_t, int> sleep_at;
  void Update() override {
    if (auto it = sleep_at.find(Time::frameCount()); it != sleep_at.end()) Busy(it->second);
  }
};

// A step sequence that sleeps on the frame named.
class SlowSteps : public MonoBehaviour {
 public:
  // The sequence's first step runs inside Start, so this must be a later frame for the sleep to be
  // named "steps of" and not "Start of".
  int64_t frame = 0;
  int milliseconds = 0;
  void Start() override { StartCoroutine(Run()); }
  Steps Run() {
    while (true) {
      if (Time::frameCount() == frame) Busy(milliseconds);
      co_yield NextFrame{};
    }
  }
};

// Starts a sequence whose first step, run inside Start, sleeps.
class SlowStart : public MonoBehaviour {
 public:
  void Start() override { StartCoroutine(Run()); }
  Steps Run() {
    // Comes before the first co_yield, so StartCoroutine runs it within Start.
    Busy(20);
    co_yield NextFrame{};
  }
};

class SelfDestroying : public MonoBehaviour {
 public:
  void Update() override {
    if (Time::frameCount() != 2) return;
    Busy(20);
    // Gone before Measure asks for the label, which is what makes Describe take its destroyed
    // branch.
    Object::DestroyImmediate(gameObject());
  }
};

TEST(FrameReport, KeepsTheLongestFramesWithTheirScreenAndWork) {
  TestWorld w;
  auto* slow = GameObject::Create("slow")->AddComponent<SlowUpdate>();
  // Frame 5's 4 ms is well over the work floor but shorter than the sleeps in frames 2 and 4, so
  // with two kept it drops out.
  slow->sleep_at = {{2, 40}, {5, 4}};
  auto* steps = GameObject::Create("stepper")->AddComponent<SlowSteps>();
  steps->frame = 4;
  steps->milliseconds = 25;
  FrameReport::Start(2, [] { return "Screen" + std::to_string(Time::frameCount()); });
  w.Ticks(6);

  EXPECT_EQ(FrameReport::FramesMeasured(), 6);
  // Frames 2 and 4 exceed 16.67 ms by their sleeps alone; a busy machine may push others over.
  EXPECT_GE(FrameReport::FramesOverBudget(), 2);
  const std::vector<SlowFrame> kept = FrameReport::Longest();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].frame, 2);
  EXPECT_EQ(kept[0].screen, "Screen2");
  EXPECT_GE(kept[0].seconds, 0.040);
  ASSERT_FALSE(kept[0].work.empty());
  EXPECT_THAT(kept[0].work[0].what, StartsWith("Update of "));
  EXPECT_THAT(kept[0].work[0].what, HasSubstr("SlowUpdate on 'slow'"));
  EXPECT_GE(kept[0].work[0].seconds, 0.040);
  EXPECT_LE(kept[0].work[0].seconds, kept[0].seconds);

  EXPECT_EQ(kept[1].frame, 4);
  EXPECT_EQ(kept[1].screen, "Screen4");
  ASSERT_FALSE(kept[1].work.empty());
  EXPECT_THAT(kept[1].work[0].what, StartsWith("steps of "));
  EXPECT_THAT(kept[1].work[0].what, HasSubstr("SlowSteps on 'stepper'"));

  std::ostringstream out;
  FrameReport::Print(out);
  const std::string text = out.str();
  EXPECT_THAT(text, StartsWith("frames: the 2 longest of 6 frames ("));
  EXPECT_THAT(text, HasSubstr(" over 16.67 ms)\nframe 2: "));
  EXPECT_THAT(text, HasSubstr(" ms on Screen2: Update of "));
  EXPECT_THAT(text, HasSubstr("\nframe 4: "));
}

TEST(FrameReport, WorkInsideOtherWorkCountsOnceAndAGoneBehaviourIsNamedSo) {
  TestWorld w;
  GameObject::Create("starter")->AddComponent<SlowStart>();
  GameObject::Create("doomed")->AddComponent<SelfDestroying>();
  FrameReport::Start(2);
  w.Ticks(3);
  const std::vector<SlowFrame> kept = FrameReport::Longest();
  ASSERT_EQ(kept.size(), 2u);
  for (const SlowFrame& f : kept) {
    ASSERT_EQ(f.work.size(), 1u) << f.frame;  // the sequence's first step is part of its Start
    EXPECT_TRUE(f.screen.empty());
  }
  std::map<int64_t, std::string> work;
  // Keyed by frame, since both sleep 20 ms and either may turn out longer.
  for (const SlowFrame& f : kept) work[f.frame] = f.work[0].what;
  EXPECT_THAT(work[1], HasSubstr("Start of "));
  EXPECT_THAT(work[1], HasSubstr("SlowStart on 'starter'"));
  EXPECT_EQ(work[2], "Update of a behaviour destroyed in it");
}

TEST(FrameReport, OffUntilStartedAndAfterACountOfNone) {
  TestWorld w;
  // Both sleeps fall in frames with no report: 1 is before Start(3), 3 after Start(0). Only frame
  // 2 is measured.
  GameObject::Create("slow")->AddComponent<SlowUpdate>()->sleep_at = {{1, 20}, {3, 20}};
  w.Tick();
  EXPECT_FALSE(FrameReport::IsOn());
  EXPECT_TRUE(FrameReport::Longest().empty());
  std::ostringstream out;
  FrameReport::Print(out);
  EXPECT_EQ(out.str(), "");

  FrameReport::Start(3);
  w.Tick();
  EXPECT_EQ(FrameReport::FramesMeasured(), 1);
  FrameReport::Start(0);
  w.Tick();
  EXPECT_FALSE(FrameReport::IsOn());
  // The count went with the recorder; stopping leaves no results to read.
  EXPECT_EQ(FrameReport::FramesMeasured(), 0);
}

}  // namespace
}  // namespace engine
