// The effect pool over the resource layer: registration answers, hand-out order, reuse after an
// instance is deactivated, skipping destroyed instances, and the clears.
#include <gtest/gtest.h>

#include "client/characters3d/effects/effect_pool_manager.h"
#include "client/characters3d/testing/effect_test_fixture.h"
#include "engine/component_describer.h"

namespace Ludra {
namespace {

using effects_testing::EffectDocument;
using effects_testing::EffectWorld;

constexpr const char* kSpark = "3d/effect/skill/prefab/eff_skill_pre_0012_03";
constexpr const char* kFlash = "3d/effect/normal/prefab/eff_normal_pre_0302_31";
constexpr const char* kMissing = "3d/effect/skill/prefab/eff_skill_pre_0099_00";

class Character3dEffectPool : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Publish(kSpark, EffectDocument("spark", 0.5f, false));
    w.Publish(kFlash, EffectDocument("flash", 0.5f, false));
  }
  EffectPoolManager* Pool() { return EffectPoolManager::Instance(); }
  // Registers and waits for the answers; the answers given so far.
  std::vector<bool> Register(const std::vector<std::string>& keys) {
    auto answers = std::make_shared<std::vector<bool>>();
    Pool()->RegisterEffectObject(keys, [answers](bool ok) { answers->push_back(ok); });
    w.Until([&] { return !answers->empty(); }, 300);
    for (int i = 0; i < 40; ++i) w.Until([] { return false; }, 1);  // the other loads, and any late answer
    return *answers;
  }
  EffectWorld w;
};

TEST_F(Character3dEffectPool, ListRegistrationAnswersExactlyOnce) {
  struct Case {
    std::vector<std::string> keys;
    std::vector<bool> answers;
    size_t pooled;
  } cases[] = {
      {{}, {true}, 0},
      {{kSpark, kFlash}, {true}, 2},
      // Missing keys answer false once at the first failure and never true.
      {{kSpark, kMissing, kFlash}, {false}, 2},
      {{kMissing, kMissing, kSpark}, {false}, 1},
  };
  for (const Case& c : cases) {
    Pool()->ClearAllPoolEffect();
    w.world.ClearLogs();
    EXPECT_EQ(Register(c.keys), c.answers) << c.keys.size() << " keys";
    EXPECT_EQ(Pool()->EffectObjPoolList().size(), c.pooled);
  }
  EXPECT_EQ(w.Errors("エフェクトオブジェクトのロードに失敗しました。　assetKey:3d/effect/skill/prefab/eff_skill_pre_0099_00"),
            2u);
}

TEST_F(Character3dEffectPool, InstancesAreHandedOutInOrderAndReusedOnceInactive) {
  // One at a time, so that the pool's order is known (loads side by side land as they arrive).
  for (const char* key : {kSpark, kSpark, kFlash}) ASSERT_EQ(Register({key}), std::vector<bool>{true});
  for (const auto& [key, instance] : Pool()->EffectObjPoolList()) {
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(instance->transform()->parent(), Pool()->transform());
  }
  engine::GameObject* first = Pool()->GetEffectInstance(kSpark);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first, Pool()->EffectObjPoolList()[0].second.get());
  engine::GameObject* second = Pool()->GetEffectInstance(kSpark);
  EXPECT_EQ(second, Pool()->EffectObjPoolList()[1].second.get());
  EXPECT_EQ(Pool()->GetEffectInstance(kSpark), nullptr) << "both handed out";
  EXPECT_EQ(Pool()->GetEffectInstance(kMissing), nullptr);
  EXPECT_EQ(engine::DescribeComponent(*Pool()), "EffectPoolManager(pooled=3 ready=1)");

  second->SetActive(false);
  EXPECT_EQ(Pool()->GetEffectInstance(kSpark), second) << "inactive again: handed out again";

  // A played effect's life end destroys it; its pair is passed over from then on.
  first->SetActive(false);
  engine::Object::Destroy(first);
  w.Tick();
  EXPECT_EQ(Pool()->EffectObjPoolList().size(), 3u) << "the pair stays listed";
  second->SetActive(false);
  EXPECT_EQ(Pool()->GetEffectInstance(kSpark), second);
}

TEST_F(Character3dEffectPool, ClearsDestroyTheFirstInstanceOfAKeyOrAll) {
  for (const char* key : {kSpark, kFlash, kSpark}) ASSERT_EQ(Register({key}), std::vector<bool>{true});
  engine::Ref<engine::GameObject> firstSpark = Pool()->EffectObjPoolList()[0].second;
  engine::Ref<engine::GameObject> secondSpark = Pool()->EffectObjPoolList()[2].second;
  Pool()->ClearPoolEffect(kSpark);
  w.Tick();
  EXPECT_FALSE(firstSpark);
  EXPECT_TRUE(secondSpark);
  ASSERT_EQ(Pool()->EffectObjPoolList().size(), 2u);
  EXPECT_EQ(Pool()->EffectObjPoolList()[0].first, kFlash);
  EXPECT_EQ(Pool()->EffectObjPoolList()[1].second, secondSpark);

  Pool()->ClearPoolEffect(std::vector<std::string>{kFlash, kMissing});
  EXPECT_EQ(Pool()->EffectObjPoolList().size(), 1u);

  ASSERT_EQ(Register({kFlash}), std::vector<bool>{true});
  engine::Ref<engine::GameObject> flash = Pool()->EffectObjPoolList().back().second;
  // Finalising the singleton clears the pool.
  EffectPoolManager::RemoveInstance();
  w.Tick();
  EXPECT_FALSE(secondSpark);
  EXPECT_FALSE(flash);
  EXPECT_TRUE(Pool()->EffectObjPoolList().empty()) << "a new pool starts empty";
}

}  // namespace
}  // namespace Ludra
