#include "engine/hook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

using HookTestCallback = std::function<std::string(int)>;

engine::Hook<std::string(int)>& HookTestSlot() {
  static engine::Hook<std::string(int)> slot;
  return slot;
}

TEST(Hook, ReplacePutsBackWhatTheHookHeldWhenItsScopeEnds) {
  auto& slot = HookTestSlot();
  slot = [](int n) { return "installed " + std::to_string(n); };
  {
    auto restore = engine::ReplaceHook(slot, std::function<std::string(int)>([](int n) { return "test " + std::to_string(n); }));
    EXPECT_EQ(slot(1), "test 1");
    {
      // A guard moved on restores once, when the last owner ends.
      auto moved = std::move(restore);
      EXPECT_EQ(slot(2), "test 2");
    }
    EXPECT_EQ(slot(3), "installed 3");
  }
  EXPECT_EQ(slot(4), "installed 4");

  // An empty hook comes back empty.
  slot = nullptr;
  {
    auto restore = engine::ReplaceHook(slot, std::function<std::string(int)>([](int) { return std::string("x"); }));
    EXPECT_TRUE(slot);
  }
  EXPECT_FALSE(slot);
}

// An empty hook copied into a plain function stays empty (a wrapper would not be).
TEST(Hook, AnEmptyHookCopiedIntoAFunctionIsEmpty) {
  engine::Hook<void()> hook;
  std::function<void()> copy = hook;
  EXPECT_FALSE(copy);
  std::function<void()> assigned;
  assigned = hook;
  EXPECT_FALSE(assigned);
}

TEST(Hook, AHookOfAnAliasIsTheHookOfItsSignature) {
  engine::Hook<HookTestCallback> hook;
  EXPECT_FALSE(hook);
  hook = [](int n) { return std::to_string(n * 2); };
  const HookTestCallback copy = hook;  // read out as the plain function
  EXPECT_EQ(copy(21), "42");
  engine::Hook<std::string(int)>& plain = hook;
  {
    auto restore = engine::ReplaceHook(plain, HookTestCallback());
    EXPECT_FALSE(hook);
  }
  EXPECT_EQ(hook(1), "2");
}

}  // namespace
