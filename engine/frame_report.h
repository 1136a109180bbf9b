#pragma once
// The frame report: the longest frames of a run, each with the screen shown and the work that
// ran in it, so that a frame over its budget names its cause. A frame's time is its work, from
// the start of the engine's frame to its end (steady_clock), without the wait for the next one.
//
//   engine::FrameReport::Start(5, [] { return CurrentScreenName(); });
//   ... frames ...
//   engine::FrameReport::Print(std::cout);
//
// While no report is kept, the frame loop pays one pointer test per piece of work.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

// One piece of a frame's work: a behaviour's Start, Update or LateUpdate, a step sequence's
// resumption, a queued call, a frame hook, the scene loads, the destruction pass.
struct FrameWork {
  std::string what;
  double seconds = 0;
};

struct SlowFrame {
  int64_t frame = 0;  // Time::frameCount of the frame
  double seconds = 0;
  std::string screen;           // what the screen namer answered at the frame's end
  std::vector<FrameWork> work;  // its costliest pieces of work, longest first
};

namespace FrameReport {

// A frame longer than this misses its 60th of a second.
inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
// Pieces of work shorter than this are not named (they cannot explain a slow frame).
inline constexpr double kWorkFloorSeconds = 0.0002;
// The pieces of work named for each kept frame.
inline constexpr size_t kWorkPerFrame = 5;

// Starts keeping the `count` longest frames of the running engine, afresh. `screen_namer`
// names what the player sees; it is asked only for frames the report keeps. A count of 0 stops.
void Start(size_t count, std::function<std::string()> screen_namer = {});
bool IsOn();
// The kept frames, longest first (an earlier frame before a later one of the same time).
std::vector<SlowFrame> Longest();
// Frames measured since Start, and how many of them went over the budget.
int64_t FramesMeasured();
int64_t FramesOverBudget();
// "frames: the 3 longest of 812 frames (2 over 16.7 ms)", then a line a frame:
// "frame 140: 48.31 ms on TitleScreen: Start of Ludra::TitleScreen on 'Title' 40.02 ms; ...".
void Print(std::ostream& out);

}  // namespace FrameReport
}  // namespace engine
