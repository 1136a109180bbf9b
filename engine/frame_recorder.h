#pragma once
// The frame loop's side of the frame report; not for code outside engine/.
#include <chrono>
#include <typeinfo>

#include "engine/frame_report.h"

namespace engine {

class Object;

class FrameRecorder {
 public:
  using Clock = std::chrono::steady_clock;

  FrameRecorder(size_t keep, std::function<std::string()> screen_namer);

  void BeginFrame(int64_t frame);
  void EndFrame();

  // Times `fn` as one piece of work; `label()` names it, asked only when the piece was long
  // enough to be named. Work inside other measured work counts only in the outer piece.
  template <class Fn, class Label>
  void Measure(Fn&& fn, Label&& label) {
    if (depth_ > 0) {
      fn();
      return;
    }
    ++depth_;
    const Clock::time_point start = Clock::now();
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{depth_};
    fn();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (seconds >= FrameReport::kWorkFloorSeconds) Note(label(), seconds);
  }

  const std::vector<SlowFrame>& kept() const { return kept_; }
  int64_t measured() const { return measured_; }
  int64_t over_budget() const { return over_budget_; }

  // "Update of Ludra::HomeScreen on 'Home'"; a behaviour gone in the meantime is said to be
  // (callers pass what a handle taken before the work still finds, never a pointer the work may
  // have freed).
  static std::string Describe(const char* what, const Object* behaviour);
  // A callable's type, demangled: a lambda names the function it was written in.
  static std::string Describe(const char* what, const std::type_info& callable);

 private:
  void Note(std::string what, double seconds);

  size_t keep_;
  std::function<std::string()> screen_namer_;
  std::vector<SlowFrame> kept_;  // longest first
  std::vector<FrameWork> work_;  // the frame in progress
  Clock::time_point frame_start_;
  int64_t frame_ = 0;
  int64_t measured_ = 0;
  int64_t over_budget_ = 0;
  int depth_ = 0;
  bool in_frame_ = false;
};

}  // namespace engine

namespace engine {

// Runs `fn`, as one named piece of the frame's work when a report is kept (`recorder` not null).
template <class Fn, class Label>
inline void MeasureWork(FrameRecorder* recorder, Fn&& fn, Label&& label) {
  if (recorder)
    recorder->Measure(fn, label);
  else
    fn();
}

}  // namespace engine
