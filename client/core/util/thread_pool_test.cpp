#include "client/core/util/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "engine/test_world.h"

namespace Zel::Common {
namespace {

// Queues a chain of `links` items, each queueing the next from its pool thread.
void QueueChain(std::shared_ptr<std::atomic<int>> done, int links) {
  ThreadPool::QueueUserWorkItem([done, links] {
    done->fetch_add(1);
    if (links > 1) QueueChain(done, links - 1);
  });
}

TEST(ThreadPool, WaitForAllReturnsOnlyOnceEveryItemAndWhatItQueuedHasRun) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> held_ran{false};
  auto chained = std::make_shared<std::atomic<int>>(0);
  const size_t before = ThreadPool::PendingCount();
  ThreadPool::QueueUserWorkItem([released, &held_ran] {
    released.wait();
    held_ran = true;
  });
  EXPECT_EQ(ThreadPool::PendingCount(), before + 1) << "queued, and held while it runs";
  QueueChain(chained, 200);
  release.set_value();
  ThreadPool::WaitForAll();
  EXPECT_TRUE(held_ran);
  EXPECT_EQ(chained->load(), 200);
  EXPECT_EQ(ThreadPool::PendingCount(), 0u);
  ThreadPool::WaitForAll();  // nothing left: returns at once
}

TEST(ThreadPool, TheEndOfAnEngineRunWaitsForItsWorkAndNothingOfItRunsAfter) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> finished{false};
  std::atomic<int> posted_ran{0};
  auto held = std::make_shared<int>(7);  // what the item holds
  std::weak_ptr<int> watch = held;
  std::optional<engine::TestWorld> world;
  world.emplace();
  ThreadPool::QueueUserWorkItem([released, &finished, &posted_ran, held = std::move(held)] {
    released.wait();
    // Posted to the run that is ending: it never runs, neither in that run nor later.
    engine::Engine::Current().Post([&posted_ran] { ++posted_ran; });
    finished = true;
  });
  world->Tick();
  EXPECT_FALSE(finished) << "held until released";
  release.set_value();
  world.reset();  // the run ends
  EXPECT_TRUE(finished) << "the run's end waited for the item";
  EXPECT_TRUE(watch.expired()) << "what the item held is gone with it";
  EXPECT_EQ(ThreadPool::PendingCount(), 0u);
  engine::TestWorld next;
  next.Ticks(2);
  EXPECT_EQ(posted_ran.load(), 0) << "nothing of the ended run's work runs in the next one";
}

}  // namespace
}  // namespace Zel::Common
