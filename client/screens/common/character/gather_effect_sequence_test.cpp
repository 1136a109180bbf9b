// The gather sequence: flights start one after another after their waits, each reports its start
// and landing, the list completes once all have landed; a second play, an empty list and a flight
// with nothing to fly.
#include "client/screens/common/character/gather_effect_sequence.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"
#include "engine/time.h"

namespace Ludra {
namespace {

class StrengthenStageEffectSequence : public ::testing::Test {
 protected:
  struct Runner : engine::MonoBehaviour {};
  void SetUp() override {
    world.Tick();
    runner = engine::GameObject::CreateUI("Runner")->AddComponent<Runner>();
    light = engine::GameObject::CreateUI("Light");
    light->SetActive(false);
    sequence.OnStart = [this](int32_t i) { events.push_back("start " + std::to_string(i) + " at " + Now()); };
    sequence.OnEnd = [this](int32_t i) { events.push_back("end " + std::to_string(i)); };
    sequence.OnComplete = [this] { events.push_back("complete"); };
  }
  std::string Now() const {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", engine::Time::time() - started);
    return text;
  }
  GatherEffect* Flight(engine::GameObject* prefab, float time) {
    auto* g = engine::GameObject::CreateUI("Flight")->AddComponent<GatherEffect>();
    g->Initialize(prefab, {0, 0, 0}, {100, 0, 0}, time, false, nullptr);
    return g;
  }
  void Play() {
    started = engine::Time::time();
    runner->StartCoroutine(sequence.Play(false));
  }
  engine::TestWorld world;
  Runner* runner = nullptr;
  engine::GameObject* light = nullptr;
  GatherEffectSequence sequence;
  std::vector<std::string> events;
  float started = 0;
};

TEST_F(StrengthenStageEffectSequence, FlightsStartAfterTheirWaitsAndCompleteAfterTheLastLanding) {
  for (int i = 0; i < 3; ++i) sequence.Add(Flight(light, 0.5f), i == 0 ? 0.0f : 0.25f);
  Play();
  EXPECT_TRUE(sequence.IsPlay());
  runner->StartCoroutine(sequence.Play(false));  // a second play while one runs does nothing
  world.TickUntil([&] { return !sequence.IsPlay(); }, 200, 0.05);
  // Starts 0.25 s apart; each lands 0.5 s after its start; the list completes after the last.
  EXPECT_EQ(events, (std::vector<std::string>{"start 0 at 0.00", "start 1 at 0.25", "start 2 at 0.50", "end 0", "end 1", "end 2",
                                              "complete"}));
  sequence.Clear();
  EXPECT_TRUE(sequence.EffectList().empty());
}

TEST_F(StrengthenStageEffectSequence, AnEmptyListCompletesAtOnceAndAFlightWithNothingToFlyCountsAsLanded) {
  Play();
  EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
  EXPECT_FALSE(sequence.IsPlay());

  events.clear();
  sequence.Add(Flight(nullptr, 0.5f), 0.0f);  // its light did not load
  sequence.Add(Flight(light, 0.2f), 0.0f);
  Play();
  world.TickUntil([&] { return !sequence.IsPlay(); }, 100, 0.05);
  EXPECT_EQ(events, (std::vector<std::string>{"start 0 at 0.00", "start 1 at 0.00", "end 1", "complete"}));
}

}  // namespace
}  // namespace Ludra
