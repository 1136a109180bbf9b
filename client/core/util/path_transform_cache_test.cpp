#include "client/core/util/path_transform_cache.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Zel::Common {
namespace {

std::string PathOf(engine::Transform* t) {
  std::string path = t->name();
  for (t = t->parent(); t; t = t->parent()) path = t->name() + "/" + path;
  return path;
}

TEST(CoreExtraPathTransformCache, CreatesMissingParentsAndRemembers) {
  engine::TestWorld world;
  size_t before = world.engine().objectCount();
  engine::Transform* c = PathTransformCache::Get("a/b/c");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(PathOf(c), "a/b/c");
  EXPECT_EQ(c->parent()->parent()->parent(), nullptr);
  EXPECT_EQ(world.engine().objectCount(), before + 3);
  EXPECT_EQ(PathTransformCache::Get("a/b/c"), c);
  EXPECT_EQ(PathTransformCache()["a/b"], c->parent());
  // A sibling reuses the parents; empty names are dropped.
  engine::Transform* d = PathTransformCache::Get("/a//b/d/");
  EXPECT_EQ(d->parent(), c->parent());
  EXPECT_EQ(world.engine().objectCount(), before + 4);
  EXPECT_EQ(PathTransformCache::Get(""), nullptr);
  EXPECT_EQ(PathTransformCache::Get("//"), nullptr);
  EXPECT_TRUE(world.LogContains("names no object"));
}

TEST(CoreExtraPathTransformCache, UsesExistingObjectsByRootPath) {
  engine::TestWorld world;
  auto* root = engine::GameObject::Create("ui");
  auto* deep = engine::GameObject::Create("panel", engine::GameObject::Create("x", root->transform())->transform());
  auto* other = engine::GameObject::Create("panel");  // a root of the same name as a deeper object
  EXPECT_EQ(PathTransformCache::Get("ui/x/panel"), deep->transform());
  EXPECT_EQ(PathTransformCache::Get("panel"), other->transform());
  // A remembered transform that was destroyed is made again, not answered.
  engine::Object::DestroyImmediate(deep);
  engine::Transform* again = PathTransformCache::Get("ui/x/panel");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->parent()->parent(), root->transform());
}

TEST(CoreExtraPathTransformCache, EachEngineRunStartsAfresh) {
  {
    engine::TestWorld world;
    PathTransformCache::Get("kept");
  }
  engine::TestWorld world;
  engine::Transform* t = PathTransformCache::Get("kept");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(world.Find("kept"), t->gameObject());
}

}  // namespace
}  // namespace Zel::Common
