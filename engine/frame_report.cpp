/*
 * Times frames and keeps the longest, with the pieces of work that took most of each. Between
 * BeginFrame and EndFrame, Measure passes the outer pieces that reach the floor to Note, which
 * gathers them in work_; EndFrame then decides whether the frame enters kept_. The recorder hangs
 * on the running engine's state: Start replaces or drops it, and the reading functions answer with
 * nothing or zero while there is none.
 */
#include "engine/frame_report.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <typeinfo>

#include "engine/frame_recorder.h"
#include "engine/internal.h"

namespace engine {
namespace {

// The demangler allocates with malloc, hence std::free; the returned string copies the text before
// the buffer goes. A name that fails to demangle comes out raw.
std::string DemangledName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}

std::string Milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000.0);
  return text;
}

FrameRecorder* RunningRecorder() { return Engine::Exists() ? CurrentImpl().frame_report.get() : nullptr; }

}  // namespace

FrameRecorder::FrameRecorder(size_t keep, std::function<std::string()> screen_namer)
    : keep_(keep), screen_namer_(std::move(screen_namer)) {
  // One slot to spare: EndFrame inserts first and drops the shortest afterwards, so kept_ never
  // has to reallocate.
  kept_.reserve(keep + 1);
}

void FrameRecorder::BeginFrame(int64_t frame) {
  frame_ = frame;
  // A frame that was not kept leaves its pieces here, as EndFrame returns before clearing them.
  work_.clear();
  depth_ = 0;
  in_frame_ = true;
  frame_start_ = Clock::now();
}

void FrameRecorder::EndFrame() {
  if (!in_frame_) return;
  in_frame_ = false;
  const double seconds = std::chrono::duration<double>(Clock::now() - frame_start_).count();
  ++measured_;
  if (seconds > FrameReport::kFrameBudgetSeconds) ++over_budget_;
  // Kept longest first; a frame as long as one already kept comes after it.
  if (kept_.size() >= keep_ && (keep_ == 0 || kept_.back().seconds >= seconds)) return;
  SlowFrame slow;
  slow.frame = frame_;
  slow.seconds = seconds;
  // Asked only now that the frame is sure to be kept. A std::exception from the namer becomes the
  // screen text, so the frame is still recorded.
  if (screen_namer_) {
    try {
      slow.screen = screen_namer_();
    } catch (const std::exception& e) {
      slow.screen = std::string("(the screen namer failed: ") + e.what() + ")";
    }
  }
  std::stable_sort(work_.begin(), work_.end(), [](const FrameWork& a, const FrameWork& b) { return a.seconds > b.seconds; });
  if (work_.size() > FrameReport::kWorkPerFrame) work_.resize(FrameReport::kWorkPerFrame);
  slow.work = std::move(work_);
  work_.clear();
  // Finds the first kept frame strictly shorter. With keep_ 2 and frames of 40 and 25 ms kept, one
  // of 30 ms goes in at index 1 and the 25 ms one is popped.
  auto at =
      std::upper_bound(kept_.begin(), kept_.end(), seconds, [](double s, const SlowFrame& kept) { return s > kept.seconds; });
  kept_.insert(at, std::move(slow));
  if (kept_.size() > keep_) kept_.pop_back();
}

void FrameRecorder::Note(std::string what, double seconds) {
  if (!in_frame_) return;
  work_.push_back(FrameWork{std::move(what), seconds});
}

std::string FrameRecorder::Describe(const char* what, const Object* behaviour) {
  // Must come before typeid and name(), which read the object itself.
  if (!IsAlive(behaviour)) return std::string(what) + " of a behaviour destroyed in it";
  return std::string(what) + " of " + DemangledName(typeid(*behaviour)) + " on '" + behaviour->name() + "'";
}

std::string FrameRecorder::Describe(const char* what, const std::type_info& callable) {
  return std::string(what) + " " + DemangledName(callable);
}

namespace FrameReport {

void Start(size_t count, std::function<std::string()> screen_namer) {
  auto& d = CurrentImpl();
  if (count == 0) {
    d.frame_report.reset();
    return;
  }
  d.frame_report = std::make_shared<FrameRecorder>(count, std::move(screen_namer));
}

bool IsOn() { return RunningRecorder() != nullptr; }

std::vector<SlowFrame> Longest() {
  FrameRecorder* r = RunningRecorder();
  return r ? r->kept() : std::vector<SlowFrame>{};
}

int64_t FramesMeasured() {
  FrameRecorder* r = RunningRecorder();
  return r ? r->measured() : 0;
}

int64_t FramesOverBudget() {
  FrameRecorder* r = RunningRecorder();
  return r ? r->over_budget() : 0;
}

void Print(std::ostream& out) {
  FrameRecorder* r = RunningRecorder();
  if (!r) return;
  out << "frames: the " << r->kept().size() << " longest of " << r->measured() << " frames (" << r->over_budget() << " over "
      << Milliseconds(kFrameBudgetSeconds) << ")\n";
  for (const SlowFrame& f : r->kept()) {
    out << "frame " << f.frame << ": " << Milliseconds(f.seconds) << " on " << (f.screen.empty() ? "no screen" : f.screen);
    // A frame with no named work ends after its screen.
    const char* sep = ": ";
    for (const FrameWork& w : f.work) {
      out << sep << w.what << " " << Milliseconds(w.seconds);
      sep = "; ";
    }
    out << "\n";
  }
  out.flush();
}

}  // namespace FrameReport
}  // namespace engine
