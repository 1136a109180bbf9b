#pragma once
// The process's worker pool: a few threads that run queued work items in order of arrival.
// Work items must not throw; one that does is caught and reported on the console. The pool
// lives until the process ends; its threads finish the queued items before they stop.
#include <cstddef>
#include <functional>

namespace Zel::Common {

class ThreadPool {
 public:
  static constexpr size_t kThreadCount = 4;
  // Queues `work` on a pool thread; returns at once.
  static void QueueUserWorkItem(std::function<void()> work);
  // Off by default. When on, queued work (and the process's other background work that asks
  // RunsOnCallingThread) is done on the calling thread before the call returns, so when each
  // answer arrives no longer depends on thread timing: for tools that must print the same bytes
  // on every run.
  static void SetRunOnCallingThread(bool on);
  static bool RunsOnCallingThread();
  // Work items queued and not yet done (those running included).
  static size_t PendingCount();
};

}  // namespace Zel::Common
