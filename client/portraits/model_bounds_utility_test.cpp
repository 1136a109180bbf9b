/*
 * Checks the merged box with three meshless parts, whose bounds are single points, and a null
 * entry between them.
 */
#include "client/portraits/model_bounds_utility.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/render/renderers.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

engine::MeshRenderer* ModelBoundsPart(const char* name, engine::Vector3 position) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(position);
  // Without a mesh a renderer's bounds are the point where it stands.
  return go->AddComponent<engine::MeshRenderer>();
}

TEST(ModelBoundsUtility, SpansEveryPartInXAndYAndTakesTheFirstPartsDepth) {
  engine::TestWorld world;
  // Body gives depth 5, the null is skipped, Hand sets the right edge 2 and the lower edge -1, and
  // Hair the left edge -3 and the top 4; depths 9 and 1 leave no trace.
  std::vector<engine::MeshRenderer*> parts = {ModelBoundsPart("Body", {0, 0, 5}), nullptr, ModelBoundsPart("Hand", {2, -1, 9}),
                                              ModelBoundsPart("Hair", {-3, 4, 1})};
  const engine::Bounds b = ModelBoundsUtility::GetMeshRendererBounds(parts);
  EXPECT_EQ(b.min(), (engine::Vector3{-3, -1, 5}));
  EXPECT_EQ(b.max(), (engine::Vector3{2, 4, 5}));
  EXPECT_EQ(ModelBoundsUtility::GetMeshRendererBounds({}), engine::Bounds{});
}

}  // namespace
}  // namespace Ludra
