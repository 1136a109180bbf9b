#include "engine/clone_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"

namespace engine {
namespace {

struct CloneCheckParts {
  int count = 0;
  Ref<GameObject> part;
};

// Copies four references and remaps only the first: `prototype` (a field of its own) and
// `parts.part` (inside a member held by value) lead into its own tree and are left out; `outside`
// leads out of the tree and needs no remap. `onTap` captured a handle into the tree: a callback
// is bound again, not remapped.
class CloneCheckHolder : public MonoBehaviour {
 public:
  CloneCheckHolder() = default;
  CloneCheckHolder(const CloneCheckHolder& o)
      : MonoBehaviour(o), root(o.root), prototype(o.prototype), parts(o.parts), outside(o.outside), onTap(o.onTap) {}
  void RemapReferences(const CloneMap& map) override { map.Remap(root); }
  void Awake() override { ++awakes; }

  Ref<Transform> root;
  Ref<GameObject> prototype;
  CloneCheckParts parts;
  Ref<GameObject> outside;
  std::function<void()> onTap;
  static inline int awakes = 0;
};

size_t CloneCheckOffsetOf(const CloneCheckHolder* h, const void* field) {
  return static_cast<size_t>(static_cast<const char*>(field) - static_cast<const char*>(dynamic_cast<const void*>(h)));
}

GameObject* CloneCheckTree(GameObject* outside) {
  GameObject* g = GameObject::Create("Holder");
  auto* h = g->AddComponent<CloneCheckHolder>();
  h->root = GameObject::Create("Root", g->transform())->transform();
  h->prototype = GameObject::Create("Prototype", g->transform());
  h->parts.part = GameObject::Create("Part", h->root->transform());
  h->outside = outside;
  h->onTap = [root = h->root] {
    if (root) root->SetLocalPosition({1, 0, 0});
  };
  return g;
}

TEST(CloneCheck, ACloneNamesEachReferenceItsComponentLeftPointingIntoTheOriginal) {
  TestWorld world;
  GameObject* outside = GameObject::Create("Outside");
  GameObject* original = CloneCheckTree(outside);
  auto* h = original->GetComponent<CloneCheckHolder>();

  const std::vector<KeptReference> kept = CheckCloneOf(original);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].component, "engine::(anonymous namespace)::CloneCheckHolder");
  EXPECT_EQ(kept[0].object, "Holder");
  EXPECT_EQ(kept[0].offset, CloneCheckOffsetOf(h, &h->prototype));
  EXPECT_EQ(kept[0].target, "'Prototype' (engine::GameObject)");
  EXPECT_EQ(kept[1].offset, CloneCheckOffsetOf(h, &h->parts.part));
  EXPECT_EQ(kept[1].target, "'Part' (engine::GameObject)");

  // Instantiate makes the same check and says so in an error line.
  ASSERT_TRUE(CloneChecksRun()) << "the test builds check every clone";
  GameObject* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(world.LogContains("CloneCheckHolder on 'Holder' keeps the reference at byte " +
                                std::to_string(CloneCheckOffsetOf(h, &h->prototype)) + " on 'Prototype'"));
  EXPECT_TRUE(world.LogContains("on 'Part' (engine::GameObject) of the original after a clone"));
  EXPECT_EQ(copy->GetComponent<CloneCheckHolder>()->outside.get(), outside);
}

TEST(CloneCheck, AllRemappedOrDestroyedReferencesPassAndTheCheckedCloneNeverWakes) {
  TestWorld world;
  GameObject* original = CloneCheckTree(nullptr);
  auto* h = original->GetComponent<CloneCheckHolder>();
  Object::DestroyImmediate(h->prototype.get());
  Object::DestroyImmediate(h->parts.part.get());  // a handle to a destroyed object reads as null

  const int awakes = CloneCheckHolder::awakes;
  EXPECT_TRUE(CheckCloneOf(original).empty());
  world.Tick();
  EXPECT_EQ(CloneCheckHolder::awakes, awakes) << "the checked clone is destroyed before it wakes";
  EXPECT_EQ(FindObjectsOfType<CloneCheckHolder>(true).size(), 1u);
}

TEST(CloneCheck, ATemplateAssetIsCheckedAsItStandsWithoutRunningItsFactoryAgain) {
  TestWorld world;
  int built = 0;
  Templates::Register("Test/CloneCheck", [&built] {
    ++built;
    return CloneCheckTree(nullptr);
  });
  GameObject* asset = Resources::LoadTemplate("Test/CloneCheck");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(CheckCloneOf(asset).size(), 2u);
  EXPECT_EQ(built, 1);
  const std::vector<std::string> paths = Templates::Paths();
  EXPECT_NE(std::find(paths.begin(), paths.end(), "Test/CloneCheck"), paths.end());
  Templates::Unregister("Test/CloneCheck");
}

}  // namespace
}  // namespace engine
