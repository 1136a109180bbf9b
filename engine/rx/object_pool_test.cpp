/*
 * Drives a component pool and the fixed-step streams through a test world, frame by frame, and
 * checks the counts along the way. `ItemPool` numbers what it creates, so an unchanged `created`
 * shows that an instance was reused. Pool entries refer to objects the engine owns, so objects and
 * pools are also destroyed while something still refers to them.
 */
#include "engine/game_object.h"
#include "engine/rx/object_pool.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

namespace engine::rx {
namespace {

class Item : public MonoBehaviour {};

class ItemPool : public ObjectPool<Item> {
 public:
  int created = 0;
  Item* CreateInstance() override {
    ++created;
    return GameObject::Create("item" + std::to_string(created))->AddComponent<Item>();
  }
};

TEST(EngineRxObjectPool, RentReusesReturnedInstancesAndRefusesBadReturns) {
  TestWorld w;
  ItemPool pool;
  Item* a = pool.Rent();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(pool.created, 1);
  pool.Return(a);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(pool.Rent(), a);  // reused, active again
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(pool.created, 1);

  pool.Return(a);
  EXPECT_THROW(pool.Return(a), std::logic_error);  // twice would hand it to two renters
  EXPECT_THROW(pool.Return(nullptr), std::invalid_argument);
  EXPECT_EQ(pool.Count(), 1);

  // An instance destroyed while pooled is skipped, not handed out.
  Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(pool.Count(), 0);
  // The dead entry still sits in the queue, though `Count` leaves it out. `Rent` pops it, gets
  // null from its reference, finds nothing else and creates the second item.
  Item* b = pool.Rent();
  EXPECT_TRUE(IsAlive(b));
  EXPECT_EQ(pool.created, 2);
}

TEST(EngineRxObjectPool, PreloadFillsOverFramesThenShrinkKeepsARatio) {
  TestWorld w;
  ItemPool pool;
  int done = 0;
  Disposable d = pool.PreloadAsync(10, 3).Subscribe([&](const Unit&) { ++done; });
  // Taken before any tick: subscribing already runs the first step, which makes 3. Three ticks add
  // 3, 3 and 1; the fourth finds nothing missing and completes.
  std::vector<int32_t> counts{pool.Count()};
  for (int f = 0; f < 4; ++f) {
    w.Tick();
    counts.push_back(pool.Count());
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{3, 6, 9, 10, 10}));
  EXPECT_EQ(done, 1);
  pool.PreloadAsync(5, 3).Subscribe([&](const Unit&) { ++done; });  // already full: at once
  EXPECT_EQ(done, 2);
  EXPECT_EQ(pool.created, 10);

  struct Case {
    float ratio;
    int32_t min_size;
    int32_t left;
  };
  // From 10: half is 5; a floor above the ratio wins; ratios outside 0..1 are clamped.
  for (const Case& c : {Case{0.5f, 2, 5}, Case{0.5f, 4, 4}, Case{2.0f, 0, 4}, Case{-1.0f, 1, 1}, Case{0.0f, 0, 0}}) {
    // Each case starts from what the last one left: 10 goes to 5, then half of 5 is 2 and the
    // floor of 4 wins, then ratio 2 counts as 1 and keeps all 4.
    pool.Shrink(c.ratio, c.min_size);
    EXPECT_EQ(pool.Count(), c.left) << c.ratio << " " << c.min_size;
  }
  w.Tick();  // cleared instances are destroyed at the end of the frame
  EXPECT_EQ(w.engine().objectCount(), 0u);
}

TEST(EngineRxObjectPool, ShrinkTimerRunsUntilDisposedOrThePoolIsGone) {
  TestWorld w;
  Disposable survivor;
  {
    auto pool = std::make_unique<ItemPool>();
    std::vector<Item*> items;
    for (int i = 0; i < 8; ++i) items.push_back(pool->Rent());
    for (Item* it : items) pool->Return(it);
    Disposable timer = pool->StartShrinkTimer(0.5f, 0.5f, 1);
    w.Ticks(29);
    EXPECT_EQ(pool->Count(), 8);
    w.Ticks(2);  // 0.5 s passed
    EXPECT_EQ(pool->Count(), 4);
    w.Ticks(30);
    EXPECT_EQ(pool->Count(), 2);
    timer.Dispose();
    w.Ticks(60);
    EXPECT_EQ(pool->Count(), 2);
    // Its callback holds only a weak reference to the pool's alive flag; after the block it finds
    // the flag gone and returns before touching the pool.
    survivor = pool->StartShrinkTimer(0.1f, 0.5f, 0);
  }
  w.Ticks(30);  // the pool is gone: the timer must not reach it
  survivor.Dispose();
}

class Host : public MonoBehaviour {};

TEST(EngineRxFixedUpdate, StreamsFollowTheFixedSteps) {
  TestWorld w;
  std::vector<int64_t> values;
  std::vector<int> per_frame;
  Disposable d = EveryFixedUpdate().Subscribe([&](const int64_t& v) { values.push_back(v); });
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  int host_steps = 0;
  Disposable d2 = FixedUpdateAsObservable(h).Subscribe([&](const Unit&) { ++host_steps; });
  for (int f = 0; f < 12; ++f) {
    const size_t before = values.size();
    w.Tick();
    per_frame.push_back(static_cast<int>(values.size() - before));
  }
  // A frame may hold no fixed step, as the first and seventh here, so 12 frames give 10 values,
  // numbered by step and not by frame.
  EXPECT_EQ(per_frame, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(values, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(host_steps, 10);
  bool completed = false;
  FixedUpdateAsObservable(h).Subscribe({}, {}, [&] { completed = true; });
  Object::DestroyImmediate(h->gameObject());
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace engine::rx
