#pragma once
// The process's worker pool: a few threads that run queued work items in order of arrival. All
// background work of the client runs here (no thread of its own, none detached). Work items must
// not throw; one that does is caught and reported on the console. The end of every engine run
// waits for the work queued so far (see WaitForAll), so none of a run's work goes on after it.
// The pool lives until the process ends; its threads finish the queued items before they stop.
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
  // Blocks until no work item is queued or running (items queued by running ones included).
  // The engine calls it at the end of each run, once the run's objects are gone (the pool sets
  // that up with its first item); a run that queued nothing does not wait. Never called from a
  // work item (it would wait for itself).
  static void WaitForAll();
};

}  // namespace Zel::Common
