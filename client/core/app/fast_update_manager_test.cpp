/*
 * Runs the dispatcher through engine ticks and compares the order of calls, collected in one
 * global list, with what the stores should produce. The components used implement all three kinds
 * of update, so one object can be registered for any pass. Besides the calls, the tests look at
 * lengths, capacity and slots to check that records move correctly between blocks and during
 * compaction.
 */
#include "client/core/app/fast_update_manager.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Zel::Common {
namespace {

std::vector<std::string> g_calls;

// The prefixes tell the passes apart in the shared list, while a plain label stands for the normal
// update.
class Ticker : public engine::MonoBehaviour, public IFastUpdate, public IFastFixedUpdate, public IFastLateUpdate {
 public:
  std::string label;
  engine::Component* FastUpdateTarget() override { return this; }
  void FastUpdate() override { g_calls.push_back(label); }
  void FastFixedUpdate() override { g_calls.push_back("fixed:" + label); }
  void FastLateUpdate() override { g_calls.push_back("late:" + label); }
};

// Each ticker gets an engine object of its own, so destroying that object ends the registrations
// of this ticker alone.
Ticker* Make(const std::string& label) {
  auto* t = engine::GameObject::Create(label)->AddComponent<Ticker>();
  t->label = label;
  return t;
}

class FastUpdate : public ::testing::Test {
 protected:
  // The list is global and would otherwise carry calls over from the test before.
  void SetUp() override { g_calls.clear(); }
  engine::TestWorld w;
};

TEST_F(FastUpdate, HighestOrderFirstEqualOrdersByRegistrationAcrossBlocks) {
  auto* m = Zel_FastUpdateManager::Instance();
  m->AddUpdate(Make("a5"), 5);
  m->AddUpdate(Make("b9"), 9);
  m->AddUpdate(Make("c5"), 5);
  m->AddUpdate(Make("d1"), 1);
  w.Tick();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b9", "a5", "c5", "d1"}));

  // Eleven records: a second block; the order holds across the border.
  for (int i = 0; i < 7; ++i) m->AddUpdate(Make("e" + std::to_string(i)), 3);
  // Four records and seven more make eleven: the first block of ten is full, a second raises the
  // capacity to 20, and it holds a single record.
  EXPECT_EQ(m->updateContainer.maxLength(), 20);
  EXPECT_EQ(m->updateContainer.parentCount(), 2);
  EXPECT_EQ(m->updateContainer.lastChildCount(), 1);
  g_calls.clear();
  w.Tick();
  // The record of order 1 is shifted one slot by each insertion of order 3 and ends up in the
  // second block.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b9", "a5", "c5", "e0", "e1", "e2", "e3", "e4", "e5", "e6", "d1"}));
}

TEST_F(FastUpdate, DeadAndRemovedRecordsAreSkippedThenCompacted) {
  auto* m = Zel_FastUpdateManager::Instance();
  std::vector<Ticker*> t;
  for (int i = 0; i < 10; ++i) t.push_back(Make("t" + std::to_string(i)));
  // Orders fall from 10 to 1, so every record lands in the slot that equals its id, which the
  // checks below count on.
  for (int i = 0; i < 10; ++i) m->AddUpdate(t[static_cast<size_t>(i)], 10 - i);
  // With no empty slot left, the pass has to stop by its count.
  ASSERT_EQ(m->updateContainer.maxLength(), 10);         // exactly full
  engine::Object::DestroyImmediate(t[9]->gameObject());  // the last record's object
  const int32_t id3 = 3;
  m->RemoveUpdate(id3, false);
  m->RemoveUpdate(id3, false);  // twice: nothing more
  m->RemoveUpdate(999, true);   // never given: nothing
  w.Tick();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"t0", "t1", "t2", "t4", "t5", "t6", "t7", "t8"}));
  EXPECT_EQ(m->updateContainer.nowLength(), 8);
  EXPECT_EQ(m->updateContainer.maxLength(), 10);  // capacity never shrinks
  EXPECT_EQ(m->updateContainer.At(8), nullptr);
  EXPECT_EQ(m->updateContainer.At(9), nullptr);
  // Record 8 moves down by one slot, because only record 3 was dropped below it.
  EXPECT_EQ(m->updateContainer.At(7)->Id, 8);
}

TEST_F(FastUpdate, KindsCountIdsApartAndRunInTheirOwnPasses) {
  auto* m = Zel_FastUpdateManager::Instance();
  Ticker* a = Make("a");
  // The same object may be registered repeatedly; each registration has its own id and its own
  // call.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m->AddUpdate(a, 0), i);
  EXPECT_EQ(m->AddFixedUpdate(a, 0), 0);
  EXPECT_EQ(m->AddLateUpdate(a, 0), 0);
  // Of the ids 0 to 4 only this one ends, which leaves four calls in the update pass.
  m->RemoveUpdate(2, true);
  w.Tick(0.001);  // Start runs; no fixed step is due yet
  g_calls.clear();
  w.Tick(0.02);  // one fixed step, then the frame's update and late passes
  EXPECT_EQ(g_calls, (std::vector<std::string>{"fixed:a", "a", "a", "a", "a", "late:a"}));
}

// A registration made from inside a pass is kept, not cleared by that pass's compaction.
class Registrar : public Ticker {
 public:
  Ticker* newcomer = nullptr;
  void FastUpdate() override {
    Ticker::FastUpdate();
    // The exchange clears the pointer, so the newcomer is registered only once. Its order of -1
    // puts it behind the other records.
    if (newcomer) Zel_FastUpdateManager::Instance()->AddUpdate(std::exchange(newcomer, nullptr), -1);
  }
};

TEST_F(FastUpdate, RecordsAddedDuringAPassThatCompactsSurvive) {
  auto* m = Zel_FastUpdateManager::Instance();
  auto* r = engine::GameObject::Create("r")->AddComponent<Registrar>();
  r->label = "r";
  r->newcomer = Make("late-comer");
  Ticker* doomed = Make("doomed");
  m->AddUpdate(r, 5);
  m->AddUpdate(doomed, 1);
  // The dead record in slot 1 forces a compaction in the same pass that adds the newcomer in slot
  // 2, which must then move down to slot 1.
  engine::Object::DestroyImmediate(doomed->gameObject());
  w.Tick();
  g_calls.clear();
  w.Tick();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r", "late-comer"}));
}

}  // namespace
}  // namespace Zel::Common
