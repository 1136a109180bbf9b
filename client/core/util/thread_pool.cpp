/*
 * Runs queued work on a fixed set of threads, or directly on the caller when that switch is on.
 * Queue stores an item and wakes a worker, Run takes items from the front, and a pending count
 * lets WaitIdle sleep until all are done. One mutex guards the queue and the stop flag.
 */
#include "client/core/util/thread_pool.h"

#include <openssl/crypto.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/engine.h"

namespace Zel::Common {
namespace {

class Pool {
 public:
  // Work items use OpenSSL (digests, RSA). Initialising it first makes its clean-up at exit
  // run after the pool has stopped, so each thread's OpenSSL state is freed with the thread.
  Pool() { OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr); }
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    // Workers leave when the queue is empty, so joining also finishes what was queued.
    for (auto& t : threads_) t.join();
  }

  static void RunItem(const std::function<void()>& work) {
    try {
      work();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "[Error] a pooled work item failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "[Error] a pooled work item failed\n");
    }
  }

  void Queue(std::function<void()> work) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Threads start with the first item, so a process that queues none has none.
      if (threads_.empty())
        for (size_t i = 0; i < ThreadPool::kThreadCount; ++i) threads_.emplace_back([this] { Run(); });
      queue_.push_back(std::move(work));
      // Counted before a worker can take it. An item queued by a running one is counted while that
      // one still is, so a chain cannot reach zero halfway.
      ++pending_;
    }
    wake_.notify_one();
  }
  size_t Pending() const { return pending_.load(); }
  void WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return pending_.load() == 0; });
  }

 private:
  void Run() {
    for (;;) {
      std::function<void()> work;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to do
        work = std::move(queue_.front());
        queue_.pop_front();
      }
      // Runs without the lock, so the work may queue more items.
      RunItem(work);
      work = nullptr;  // what the item holds goes before it counts as done
      if (--pending_ == 0) {
        // Without the lock this notice could fall between a waiter's check and its sleep, and be
        // lost.
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.notify_all();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
  std::atomic<size_t> pending_{0};
};

std::atomic<bool> threadPoolRunsOnCallingThread{false};

Pool& Instance() {
  static Pool pool;
  return pool;
}

}  // namespace

void ThreadPool::QueueUserWorkItem(std::function<void()> work) {
  static std::once_flag waitAtRunEnd;
  // Registered once, also when work runs on the calling thread.
  std::call_once(waitAtRunEnd, [] { engine::Engine::SetRunEndWait(&ThreadPool::WaitForAll); });
  if (threadPoolRunsOnCallingThread)
    Pool::RunItem(work);
  else
    Instance().Queue(std::move(work));
}

void ThreadPool::SetRunOnCallingThread(bool on) { threadPoolRunsOnCallingThread = on; }
bool ThreadPool::RunsOnCallingThread() { return threadPoolRunsOnCallingThread; }
size_t ThreadPool::PendingCount() { return Instance().Pending(); }
void ThreadPool::WaitForAll() { Instance().WaitIdle(); }

}  // namespace Zel::Common
