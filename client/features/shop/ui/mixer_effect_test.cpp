// The mixer's flying lights, frame-stepped: six at once (the seventh ignored) taking 0.4 to 0.9 s,
// one absorption sound 0.15 s after each flight starts, a start outside the range moved near it,
// nothing to fly ending at once, and the pool reused by a second mix.
#include "client/features/shop/ui/mixer_effect.h"

#include <gtest/gtest.h>

#include <map>

#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace Ludra {
namespace {

// Records the absorption sounds instead of playing them.
class RecordingMixerEffect : public DailyShopMixerEffect {
 public:
  std::vector<float> soundTimes;

 protected:
  void PlayAbsorptionSound() override { soundTimes.push_back(engine::Time::time()); }
};

class MixerEffect : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace PopupLayout;
    engine::GameObject* root = engine::GameObject::CreateUI("MixerView");
    effect = root->AddComponent<RecordingMixerEffect>();
    engine::GameObject* gather = engine::GameObject::Create("GatherEffect", root->transform());
    gather->AddComponent<GatherEffect>();
    gather->SetActive(false);
    effect->_gatherEffect = gather->GetComponent<GatherEffect>();
    effect->_endPoint = engine::GameObject::Create("EndPoint", root->transform())->transform();
    effect->_endPoint->SetPosition({0, 300, 0});
    effect->_rangePosition = MakeRect("Range", root->transform(), {0, 0}, {400, 200})->rectTransform();
    for (auto* slot : {&effect->_lightPrefab, &effect->_absorptionPrefab}) {
      engine::GameObject* g = engine::GameObject::Create("Template", root->transform());
      g->SetActive(false);
      *slot = g;
    }
    world.Tick();
  }
  static constexpr double kDt = 0.01;
  Zel::UI::testing::GameWorld world;
  RecordingMixerEffect* effect = nullptr;
  int completed = 0;
};

TEST_F(MixerEffect, SixFlightsAtMostEachLongerByATenthWithOneSoundEach) {
  for (int i = 0; i < 7; ++i) effect->Add({static_cast<float>(i * 10), 0, 0});
  EXPECT_EQ(effect->ActiveCount(), 6) << "the seventh is ignored";
  ASSERT_EQ(effect->_effectList.size(), 6u);
  effect->Complete([this] { ++completed; })->Play();
  const float start = engine::Time::time();
  // Each flight ends when its controller swaps the light for the absorption.
  std::map<size_t, engine::GameObject*> lights;
  std::map<size_t, float> landed;
  for (size_t i = 0; i < 6; ++i) lights[i] = effect->_effectList[i].Controller->Effect();
  ASSERT_TRUE(world.TickUntil(
      [&] {
        for (size_t i = 0; i < 6; ++i)
          if (!landed.count(i) && effect->_effectList[i].Controller->Effect() != lights[i])
            landed[i] = engine::Time::time() - start;
        return completed == 1;
      },
      400, kDt));
  ASSERT_EQ(landed.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(landed[i], 0.4f + 0.1f * static_cast<float>(i), 0.03f) << i;
  ASSERT_EQ(effect->soundTimes.size(), 6u);
  for (float t : effect->soundTimes) EXPECT_NEAR(t - start, 0.15f, 0.02f);
  EXPECT_EQ(effect->ActiveCount(), 0);

  // A second mix takes the pooled slots.
  effect->Add({0, 0, 0})->Add({0, 0, 0});
  EXPECT_EQ(effect->_effectList.size(), 6u);
  EXPECT_EQ(effect->ActiveCount(), 2);
}

TEST_F(MixerEffect, AStartOutsideTheRangeStartsNearTheRangesPosition) {
  effect->Add({5000, 5000, 7});
  effect->Add({10, 20, 0});
  const engine::Vector3 moved = effect->_effectList[0].Controller->GetInitPosition();
  const engine::Vector3 centre = effect->_rangePosition->position();
  EXPECT_LE(std::abs(moved.x - centre.x), 4.0f);
  EXPECT_LE(std::abs(moved.y - centre.y), 2.0f);
  EXPECT_EQ(moved.z, 7.0f) << "z stays";
  const engine::Vector3 inside = effect->_effectList[1].Controller->GetInitPosition();
  EXPECT_EQ(inside.x, 10.0f);
  EXPECT_EQ(inside.y, 20.0f);
}

TEST_F(MixerEffect, NothingToFlyCompletesInTheFirstFrame) {
  effect->Complete([this] { ++completed; })->Play();
  EXPECT_EQ(completed, 1) << "no chosen material: the result opens at once";

  // A light template that did not load: the flights end at once instead of never.
  effect->_lightPrefab = nullptr;
  effect->Add({0, 0, 0});
  effect->Play();
  world.Tick();
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(effect->ActiveCount(), 0);
}

TEST_F(MixerEffect, SetTemplatesAreNotLoadedAgain) {
  engine::GameObject* light = effect->_lightPrefab.get();
  bool loaded = false;
  effect->Load([&] { loaded = true; });
  EXPECT_TRUE(loaded) << "both set: the callback comes at once";
  EXPECT_EQ(effect->_lightPrefab.get(), light);
}

}  // namespace
}  // namespace Ludra
