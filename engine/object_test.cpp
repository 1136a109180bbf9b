/*
 * These tests pin down when a Ref handle starts to read as null. Each one builds its own
 * TestWorld, takes handles to objects or components, destroys the target directly, through its
 * parent or by ending the world, and then checks the handles. Raw pointers only create and destroy
 * objects; what is checked after destruction goes through Ref or the engine's object count.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/test_world.h"

namespace engine {
namespace {

class Plain : public MonoBehaviour {};

TEST(EngineRef, DeferredDestroyKeepsObjectUntilEndOfFrame) {
  TestWorld w;
  GameObject* g = GameObject::Create("a");
  Ref<GameObject> ref(g);
  Ref<Plain> comp(g->AddComponent<Plain>());
  Object::Destroy(g);
  EXPECT_TRUE(ref) << "Destroy takes effect at the end of the frame";
  w.Tick();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_THROW(ref->name(), MissingReferenceError);
}

TEST(EngineRef, ImmediateDestroyAndSlotReuseNeverResurrect) {
  TestWorld w;
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> old(a);
  Object::DestroyImmediate(a);
  EXPECT_FALSE(old);
  // A new object may take the freed slot; the old handle must still read as null.
  GameObject* b = GameObject::Create("b");
  EXPECT_FALSE(old);
  EXPECT_TRUE(Ref<GameObject>(b));
  EXPECT_NE(old, Ref<GameObject>(b));
  // Two dead handles compare equal, as null does.
  GameObject* c = GameObject::Create("c");
  Ref<GameObject> rc(c);
  Object::DestroyImmediate(c);
  EXPECT_EQ(old, rc);
}

TEST(EngineRef, DestroyingParentDestroysChildrenAndComponents) {
  TestWorld w;
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", p->transform());
  Ref<Plain> comp(c->AddComponent<Plain>());
  Ref<Transform> ct(c->transform());
  Object::DestroyImmediate(p);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(ct);
  // Zero objects left proves that the child object itself went too, not just the two components
  // checked above.
  EXPECT_EQ(w.engine().objectCount(), 0u);
}

TEST(EngineRef, HandlesOutliveTheEngine) {
  // Declared outside the block so that it is still there after the first world ends.
  Ref<GameObject> ref;
  {
    TestWorld w;
    ref = GameObject::Create("x");
    EXPECT_TRUE(ref);
  }
  EXPECT_FALSE(ref);
  TestWorld w2;
  GameObject::Create("y");
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine
