#include "engine/run_reset_value.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/test_world.h"

namespace engine {
namespace {

struct Remembered {
  int count = 0;
  std::string note = "fresh";
};

RunResetValue<Remembered>& RememberedOfRun() {
  static RunResetValue<Remembered> v;
  return v;
}

RunResetValue<int>& SpeedOfRun() {
  static RunResetValue<int> v{[](int& speed) { speed = 3; }};
  return v;
}

TEST(RunResetValue, EachRunStartsWithAFreshValueMadeWhenFirstReached) {
  {
    TestWorld run;
    RememberedOfRun()->count = 5;
    RememberedOfRun()->note = "first run";
    *SpeedOfRun() = 9;
    EXPECT_EQ(RememberedOfRun()->count, 5) << "the value lasts through its run";
  }
  EXPECT_EQ(RememberedOfRun()->note, "first run") << "between runs the last run's value stays";
  TestWorld next;
  EXPECT_EQ(RememberedOfRun().ifMade(), nullptr) << "not made until reached";
  EXPECT_EQ(RememberedOfRun()->count, 0);
  EXPECT_EQ(RememberedOfRun()->note, "fresh");
  EXPECT_EQ(*SpeedOfRun(), 3) << "set up again after T{}";
}

// Made at every run start: counts the runs it saw start with an engine in place.
int g_run_start_setups = 0;
bool g_engine_at_setup = false;
RunResetValue<std::vector<int>> g_run_start_list{[](std::vector<int>& list) {
                                                   ++g_run_start_setups;
                                                   g_engine_at_setup = Engine::Exists();
                                                   list.push_back(g_run_start_setups);
                                                 },
                                                 kMadeAtRunStart};

TEST(RunResetValue, AValueMadeAtRunStartIsMadeOncePerRunWithoutBeingReached) {
  const int before = g_run_start_setups;
  { TestWorld run; }
  EXPECT_EQ(g_run_start_setups, before + 1);
  EXPECT_TRUE(g_engine_at_setup) << "made inside the run, where its frame hooks can go";
  TestWorld next;
  EXPECT_EQ(g_run_start_setups, before + 2);
  ASSERT_NE(g_run_start_list.ifMade(), nullptr);
  EXPECT_EQ(*g_run_start_list, std::vector<int>{before + 2}) << "the earlier run's entries are gone";
}

// A value whose destruction reaches its own holder, as a manager's tear-down may.
struct ReachesItsHolder;
RunResetValue<ReachesItsHolder>& ReachingOfRun();
std::optional<bool> g_found_itself;
struct ReachesItsHolder {
  bool old = false;
  ~ReachesItsHolder() {
    if (old) g_found_itself = ReachingOfRun().ifMade() == this;
  }
};
RunResetValue<ReachesItsHolder>& ReachingOfRun() {
  static RunResetValue<ReachesItsHolder> v;
  return v;
}

TEST(RunResetValue, WhatTheOldValueReachesWhileItGoesIsNeverTheValueBeingDestroyed) {
  {
    TestWorld run;
    ReachingOfRun()->old = true;
  }
  TestWorld next;
  ASSERT_TRUE(g_found_itself.has_value());
  EXPECT_FALSE(*g_found_itself);
}

// Values first reached on several threads at once, as a background load reaches its path cache
// while the main thread reaches another value: each is entered and reset with the next run.
RunResetValue<int> g_reached_together[8][32];

TEST(RunResetValue, ValuesFirstReachedOnSeveralThreadsAtOnceAreResetWithTheNextRun) {
  {
    TestWorld run;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (auto& own : g_reached_together)
      threads.emplace_back([&go, &own] {
        while (!go) std::this_thread::yield();
        for (auto& v : own) *v = 7;
      });
    go = true;
    for (auto& t : threads) t.join();
  }
  TestWorld next;
  for (auto& own : g_reached_together)
    for (auto& v : own) {
      EXPECT_EQ(v.ifMade(), nullptr);
      EXPECT_EQ(*v, 0);
    }
}

// One fresh holder reached on many threads at once: they all get one value, the others made
// meanwhile are dropped (before, each thread could keep a value of its own and write the holder
// unguarded).
RunResetValue<std::atomic<int>> g_reached_by_all;

TEST(RunResetValue, AFreshValueReachedOnManyThreadsAtOnceIsOneValue) {
  for (int round = 0; round < 20; ++round) {
    TestWorld run;
    std::atomic<bool> go{false};
    std::vector<std::atomic<int>*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (auto& s : seen)
      threads.emplace_back([&go, &s] {
        while (!go) std::this_thread::yield();
        s = &*g_reached_by_all;
        ++*s;
      });
    go = true;
    for (auto& t : threads) t.join();
    for (auto* s : seen) EXPECT_EQ(s, g_reached_by_all.ifMade());
    EXPECT_EQ(*g_reached_by_all, 8) << "no thread's count went to a dropped value";
  }
}

}  // namespace
}  // namespace engine
