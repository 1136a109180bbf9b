/*
 * Checks both homes of a step sequence with one counting coroutine: started on a behaviour it ends
 * with that behaviour, started without one it runs to its end, and a stopped one counts no
 * further.
 */
#include "client/core/app/task_extensions.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

namespace Zel::Common {
namespace {

// Counts before it yields, so the counter holds the frames begun and a full run leaves exactly n.
engine::Steps TaskExtensionsTestFrames(int n, int* ran) {
  for (int i = 0; i < n; ++i) {
    ++*ran;
    co_yield nullptr;
  }
}

TEST(TaskExtensions, ASequenceWithoutABehaviourOutlivesTheBehaviourItWasStartedBeside) {
  engine::TestWorld w;
  auto* owner = engine::GameObject::Create("owner")->AddComponent<engine::MonoBehaviour>();
  int onOwner = 0, detached = 0;
  engine::Coroutine a = TaskExtensions::StartTask(TaskExtensionsTestFrames(100, &onOwner), owner);
  engine::Coroutine b = TaskExtensions::StartTask(TaskExtensionsTestFrames(5, &detached));
  w.Ticks(2);
  // The owner goes after 2 ticks, far short of the 100 frames its sequence wants, while 12 ticks
  // in all are ample for the detached 5.
  engine::Object::Destroy(owner->gameObject());
  w.Ticks(10);
  EXPECT_FALSE(a.IsRunning()) << "it ended with its behaviour";
  EXPECT_LT(onOwner, 100);
  EXPECT_FALSE(b.IsRunning());
  EXPECT_EQ(detached, 5) << "the detached one ran to its end";
}

TEST(TaskExtensions, StopTaskStopsTheRunningSequenceAndClearsIt) {
  engine::TestWorld w;
  auto* owner = engine::GameObject::Create("owner")->AddComponent<engine::MonoBehaviour>();
  int ran = 0;
  engine::Coroutine running = TaskExtensions::StartTask(TaskExtensionsTestFrames(100, &ran), owner);
  w.Ticks(2);
  TaskExtensions::StopTask(running, owner);
  EXPECT_FALSE(running);
  const int stoppedAt = ran;
  w.Ticks(5);
  EXPECT_EQ(ran, stoppedAt);
  TaskExtensions::StopTask(running, owner);  // nothing to stop
  EXPECT_FALSE(running);
}

}  // namespace
}  // namespace Zel::Common
