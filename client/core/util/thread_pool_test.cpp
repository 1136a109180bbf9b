#include "client/core/util/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace Zel::Common {
namespace {

TEST(ThreadPool, AWorkItemCountsAsPendingUntilItHasRun) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> ran{false};
  const size_t before = ThreadPool::PendingCount();
  ThreadPool::QueueUserWorkItem([released, &ran] {
    released.wait();
    ran = true;
  });
  EXPECT_EQ(ThreadPool::PendingCount(), before + 1) << "queued, and held while it runs";
  release.set_value();
  for (int i = 0; i < 5000 && ThreadPool::PendingCount() != before; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(ran);
  EXPECT_EQ(ThreadPool::PendingCount(), before);
}

}  // namespace
}  // namespace Zel::Common
