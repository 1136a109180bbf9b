#include "client/core/util/scene_components.h"
#include "engine/game_object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/test_world.h"
#include "engine/camera/camera.h"

namespace Zel::Common {
namespace {

class Alpha : public engine::MonoBehaviour {};
class AlphaChild : public Alpha {};
class Beta : public engine::MonoBehaviour {};

class AlphaField : public Zel_MultipleBehaviourField {
 public:
  std::vector<std::function<bool(const engine::MonoBehaviour*)>> TargetTypes() const override { return {TypeOf<Alpha>()}; }
};

TEST(SceneComponents, FieldKeepsOnlyAcceptedTypes) {
  engine::TestWorld w;
  engine::GameObject* g = engine::GameObject::Create("g");
  auto* child = g->AddComponent<AlphaChild>();
  auto* beta = g->AddComponent<Beta>();
  AlphaField field;
  field.SetValue(child);
  field.SetValue(beta);  // refused: the field is unchanged
  EXPECT_EQ(field.GetValue<Alpha>(), child);
  EXPECT_EQ(field.GetValue<Beta>(), nullptr);
  field.SetValue(nullptr);
  EXPECT_EQ(field.GetValue<Alpha>(), nullptr);
}

TEST(SceneComponents, BillboardYawFollowsTheCameraAndEffectsEndOnce) {
  engine::TestWorld w;
  auto* cam = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
  cam->transform()->SetPosition({0, 10, 10});
  auto* board = engine::GameObject::Create("board")->AddComponent<BillboardUtility>();
  board->aimType = 1;
  board->Initialize(cam);
  w.Tick();
  const engine::Vector3 f = board->transform()->forward();
  EXPECT_NEAR(f.y, 0, 1e-4f);  // only yaw: no tilt towards the raised camera
  EXPECT_NEAR(f.z, 1, 1e-4f);

  int ends = 0;
  auto* effect = engine::GameObject::Create("effect")->AddComponent<DestroyEffect>();
  effect->OnEffectEndListener = [&] { ++ends; };
  w.Ticks(3);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(w.Find("effect"), nullptr);
}

}  // namespace
}  // namespace Zel::Common
