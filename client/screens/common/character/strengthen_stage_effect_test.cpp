// The character stage effect: flights that start together and land at their set's time plus
// their added time, the glow at the mean start, an absorption at each landing, the caller's
// completion two seconds after the last one, the skip screen from the start, and the skip.
#include "client/screens/common/character/strengthen_stage_effect.h"

#include <gtest/gtest.h>

#include "client/core/util/collection_helpers.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/time.h"
#include "engine/ui/ui_test_util.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// The tests' clock and results live here. `Play` notes the start and its callback fills in
// `doneAt` and `doneStatus`, so a test adds flights, calls `Play`, ticks `world` and then reads
// when and with what response the caller was told.
class StrengthenStageEffect : public ::testing::Test {
 protected:
  // One tick. The landings the tests expect fall on whole ticks (0.5 s is 10, 0.65 s is 13, 0.8 s
  // is 16), so they can be checked to within a single tick.
  static constexpr double kDt = 0.05;
  void SetUp() override {
    world.Tick();
    engine::Templates::Register("StrengthenStageEffectUnderTest", [] {
      // The arguments are the target's place, then the material area's place and its size.
      return StrengthenStageEffectPresenter::MakeTemplate(nullptr, {300, 0}, {0, -300}, {800, 300})->gameObject();
    });
    canvas = engine::testing::MakeCanvas("Canvas");
    stage = engine::InstantiateTemplate("StrengthenStageEffectUnderTest", canvas->transform())
                ->GetComponent<StrengthenStageEffectPresenter>();
    view = stage->_view.get();
    // Loaded already, so the play loads nothing.
    for (auto* field : {&view->_effectLight, &view->_glowEffect, &view->_absorptionEffect}) {
      engine::GameObject* g = engine::GameObject::CreateUI("Effect");
      g->SetActive(false);
      *field = g;
    }
    // The time belongs to the set, not to a curve, so whichever of the three curves a flight
    // picks, it takes 0.5 s and the landing times stay predictable.
    path.Time = 0.5f;
    path.BezierKeyList = {{{0, 100, 0}, {100, 100, 0}}, {{0, -100, 0}, {100, -100, 0}}, {{50, 50, 0}, {50, -50, 0}}};
    // The record of sounds is shared by the whole process. Without clearing it, an earlier test's
    // sounds would add to the exact count of light balls checked below.
    LudraSoundManager::ClearRecordedSystemSe();
  }
  // Only meaningful after `Play`. Before it `started` is 0 and this is the engine's absolute time.
  double Now() const { return engine::Time::time() - started; }
  // The response carries status 2, which differs from `doneStatus`'s initial 0, so a test can tell
  // that the callback received this response and not an empty one.
  void Play() {
    started = engine::Time::time();
    ResponseUnitUpgrade response;
    response.SuccessStatus = 2;
    stage->PlayGatherEffect(response, [this](const ResponseUnitUpgrade& r) {
      doneAt = Now();
      doneStatus = r.SuccessStatus;
    });
  }
  Zel::UI::testing::FrameworkWorld world;
  engine::Canvas* canvas = nullptr;
  StrengthenStageEffectPresenter* stage = nullptr;
  StrengthenStageEffectView* view = nullptr;
  BezierPathScriptableObject path;
  // A `doneAt` of -1 means the caller was not told yet. A real completion is never negative, so
  // the tests wait for `doneAt >= 0`.
  double started = 0, doneAt = -1;
  int32_t doneStatus = 0;
};

TEST_F(StrengthenStageEffect, FlightsLandAtTheirTimePlusTheAddedTimeAndTheCallerFollowsTwoSecondsLater) {
  // Fixes the random choice of curves so that each run flies the same ones.
  Zel::Common::RandomUtility::Seed(3);
  for (int i = 0; i < 3; ++i) stage->AddGatherEffect(&path, {-100.0f * static_cast<float>(i), -300, 0}, 0.0f, 0.15f * i);
  ASSERT_EQ(view->_gatherEffectList.EffectList().size(), 3u);
  Play();
  world.Tick(kDt);
  EXPECT_TRUE(view->IsSkipScreenEnable()) << "up as the flights start";
  EXPECT_FALSE(view->IsScreenMove());
  EXPECT_EQ(view->FlashCount(), 1u) << "one glow";
  // Added mid-play, so it must be refused. Were it accepted, the list would hold four flights and
  // a fourth landing would upset the counts below.
  stage->AddGatherEffect(&path, {0, 0, 0}, 0.0f, 0.0f);
  EXPECT_EQ(view->_gatherEffectList.EffectList().size(), 3u) << "no flight joins a play";
  // Landings at 0.5, 0.65 and 0.8 s: an absorption each.
  std::vector<double> landed;
  // The glow is already one flash, so each one beyond `1 + landed.size()` is a new landing. The
  // inner loop is a `while` so that two landings within one tick are both noted: with 3 flashes
  // and none noted, it pushes the same time twice.
  world.TickUntil(
      [&] {
        while (view->FlashCount() > 1 + landed.size()) landed.push_back(Now());
        return landed.size() == 3;
      },
      100, kDt);
  // Stops here when the wait ran out early, since the lines below index three entries.
  ASSERT_EQ(landed.size(), 3u);
  // A landing is only seen at the end of a tick, hence up to one tick late. The 1e-6 absorbs
  // rounding in the summed times.
  EXPECT_NEAR(landed[0], 0.5, kDt + 1e-6);
  EXPECT_NEAR(landed[1], 0.65, kDt + 1e-6);
  EXPECT_NEAR(landed[2], 0.8, kDt + 1e-6);
  world.TickUntil([&] { return doneAt >= 0; }, 100, kDt);
  // Two ticks of slack, because the last landing and the two-second wait can each be rounded to a
  // tick.
  EXPECT_NEAR(doneAt, landed[2] + StrengthenStageEffectView::EffectRemainSeconds, 2 * kDt + 1e-6);
  EXPECT_EQ(doneStatus, 2) << "the kept response";
  EXPECT_EQ(view->FlashCount(), 0u);
  EXPECT_TRUE(view->_gatherEffectList.EffectList().empty());
  EXPECT_TRUE(view->IsScreenMove());
  // Each start: the light ball at once, its absorption sound 0.2 s later.
  using S = SeDefine::System;
  EXPECT_EQ(std::count_if(LudraSoundManager::RecordedSystemSe().begin(), LudraSoundManager::RecordedSystemSe().end(),
                          [](const auto& r) { return r.se == S::MaterialLightBall; }),
            3);
  EXPECT_EQ(LudraSoundManager::RecordedSystemSe().back().se, S::MaterialAbsorption);
}

// The flights are set up as the pieces are counted, before the first play loads the light: the
// play gives them the light it loaded (the templates under the effects' asset paths), so they fly.
TEST_F(StrengthenStageEffect, FlightsSetUpBeforeTheLightLoadedFlyTheLoadedLight) {
  StageEffectViewBase::RegisterEffectTemplates();
  for (auto* field : {&view->_effectLight, &view->_glowEffect, &view->_absorptionEffect}) {
    // The objects made by `SetUp` are destroyed through the references before these are emptied,
    // so that the play finds nothing loaded and has to load for itself.
    engine::Object::DestroyImmediate(field->get());
    *field = nullptr;
  }
  for (int i = 0; i < 2; ++i) stage->AddGatherEffect(&path, {-100.0f * static_cast<float>(i), -300, 0}, 0.0f, 0.0f);
  Play();
  // Loading may take several ticks, so this waits for the light and for the first flash, the glow,
  // instead of a fixed time.
  ASSERT_TRUE(world.TickUntil([&] { return view->_effectLight && view->FlashCount() >= 1; }, 100, kDt));
  world.Tick(kDt);
  size_t flying = 0;
  // Adds 1 for a flight that has an effect object and is moving. The null check comes first
  // because a flight without a light may have none.
  for (const auto& f : view->_gatherEffectList.EffectList()) flying += f.Effect && f.Effect->IsTweening();
  EXPECT_EQ(flying, 2u) << "both flights carry the loaded light";
  // Both land (an absorption flash each beside the glow) before the caller follows.
  EXPECT_TRUE(world.TickUntil([&] { return view->FlashCount() == 3; }, 100, kDt));
  EXPECT_TRUE(world.TickUntil([&] { return doneAt >= 0; }, 100, kDt));
}

TEST_F(StrengthenStageEffect, NoFlightsStillShowTheSkipScreenAndASkipHidesItOnce) {
  stage->AddGatherEffect(nullptr, {0, 0, 0}, 0.0f, 0.0f);  // refused, logged
  EXPECT_TRUE(view->_gatherEffectList.EffectList().empty());
  int skips = 0;
  stage->SetSkipEvent([&](const ResponseUnitUpgrade&) { ++skips; });
  view->_skipScreen->onClick.Invoke();  // the handler alone: hidden, it only lets the listener go
  EXPECT_EQ(skips, 0);
  EXPECT_FALSE(view->OnSkipListener);

  Play();
  world.Tick(kDt);
  EXPECT_EQ(view->FlashCount(), 0u) << "no glow without flights";
  EXPECT_TRUE(view->IsSkipScreenEnable());
  // The listener adds the status instead of 1, so one call with the kept response gives 2. A
  // second call would give 4, and an empty response 0.
  stage->SetSkipEvent([&](const ResponseUnitUpgrade& r) { skips += r.SuccessStatus; });
  EXPECT_TRUE(engine::testing::Tap(view->_skipScreen));
  engine::InputSimulator::Tap(view->_skipScreen->gameObject());  // where the hidden screen lay
  EXPECT_EQ(skips, 2) << "once, with the kept response";
  EXPECT_FALSE(view->IsSkipScreenEnable());
  // A skip does not cancel the play. The completion still comes, and with no landing to wait for
  // it is due two seconds after the start.
  world.TickUntil([&] { return doneAt >= 0; }, 100, kDt);
  EXPECT_NEAR(doneAt, StrengthenStageEffectView::EffectRemainSeconds, 2 * kDt + 1e-6);
}

TEST_F(StrengthenStageEffect, AnEquipmentAnswerIsKeptForItsCompletionAndItsSkip) {
  UpgradeInfo info;
  info.UpLevel = 4;
  int32_t done = 0, skipped = 0;
  // Called on the view because the presenter only passes on the unit response's overload.
  view->PlayGatherEffect(info, [&](const UpgradeInfo& i) { done = i.UpLevel; });
  world.Tick(kDt);
  view->SetSkipEvent([&](const UpgradeInfo& i) { skipped = i.UpLevel; });
  EXPECT_TRUE(engine::testing::Tap(view->_skipScreen));
  EXPECT_EQ(skipped, 4);
  world.TickUntil([&] { return done != 0; }, 100, kDt);
  EXPECT_EQ(done, 4);
  int closed = 0;
  // `closed` is checked without a tick in between, so the callback has to run inside this call.
  view->ShowEquipLimitBreakResult(2, 3, [&] { ++closed; });
  EXPECT_EQ(closed, 1) << "no limit-break effect in the loader: closed at once";
}

TEST_F(StrengthenStageEffect, TheResultShowsTheGradeAndATapClosesIt) {
  using S = SeDefine::System;
  struct Case {
    int32_t status, before, after;
    S se;
    // Expected only when the level really rises: 3 to 4 and 1 to 9 do, 5 to 5 does not.
    bool levelUp;
  };
  for (const Case& c :
       {Case{1, 3, 4, S::Success, true}, Case{2, 5, 5, S::GreatSuccess, false}, Case{3, 1, 9, S::SuperSuccess, true}}) {
    // Cleared for each case, so the last sound recorded is this grade's and not the previous
    // one's.
    LudraSoundManager::ClearRecordedSystemSe();
    int closed = 0;
    stage->ShowStrengthenResult(c.status, c.before, c.after, [&] { ++closed; });
    world.Tick(kDt);
    auto views = engine::FindObjectsOfType<OutGameSuccessEffectView>();
    ASSERT_EQ(views.size(), 1u) << c.status;
    EXPECT_EQ(views[0]->_levelupView->activeSelf(), c.levelUp);
    EXPECT_TRUE(views[0]->_overlay->activeSelf());
    ASSERT_FALSE(LudraSoundManager::RecordedSystemSe().empty());
    EXPECT_EQ(LudraSoundManager::RecordedSystemSe().back().se, c.se);
    // 60 ticks of 0.05 s are three seconds, in which the result must not close by itself.
    world.Ticks(60, kDt);
    EXPECT_EQ(closed, 0) << "stays until tapped";
    EXPECT_TRUE(engine::testing::Tap(views[0]->_anyTapButton));
    EXPECT_EQ(closed, 1);
    // The callback comes with the tap, but the effect's object is only expected to be gone after
    // another tick.
    world.Tick(kDt);
    EXPECT_TRUE(engine::FindObjectsOfType<OutGameSuccessEffectView>().empty());
  }
}

TEST(StrengthenStageEffectPath, ABundlesCurveSetKeepsItsKeysInOrder) {
  engine::TestWorld world;
  // `dynamic_cast` gives null if the factory made another kind of asset, which the assertion below
  // catches before the dereference.
  auto* asset = dynamic_cast<Zel::ResourceControl::BezierPathAsset*>(Zel::ResourceControl::MakeDataAsset(
      "bezier_path", "path_m", R"({"time":0.7,"bezierKeyList":[{"p1":[1,0,0],"p2":[2,0,0]},{"p1":[3,0,0],"p2":[4,0,0]}]})"));
  ASSERT_NE(asset, nullptr);
  const BezierPathScriptableObject path = BezierPathScriptableObject::From(*asset);
  EXPECT_FLOAT_EQ(path.Time, 0.7f);
  ASSERT_EQ(path.BezierKeyList.size(), 2u);
  EXPECT_EQ(path.BezierKeyList[1].P1, (engine::Vector3{3, 0, 0}));
  EXPECT_EQ(path.BezierKeyList[1].P2, (engine::Vector3{4, 0, 0}));
  // The JSON names no start position, so the flag keeps its default.
  EXPECT_FALSE(path.IsStartPosition);
}

// The skill stage effect: the set by the material's size, one glow a flight, the caller's
// completion as the last flight lands and the flashes two seconds after.
TEST(StrengthenStageEffectSkill, TheCallerGoesOnAtTheLastLandingAndTheFlashesTwoSecondsLater) {
  Zel::UI::testing::FrameworkWorld world;
  world.Tick();
  engine::Templates::Register("SkillStageEffectUnderTest", [] {
    engine::GameObject* root = engine::GameObject::CreateUI("SkillStageEffect");
    auto* view = root->AddComponent<CharacterSkillStrengthenStageEffectView>();
    view->_skipScreen = engine::testing::MakeButton<LudraButton>("SkipScreen", root->transform());
    return root;
  });
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  auto* view = engine::InstantiateTemplate("SkillStageEffectUnderTest", canvas->transform())
                   ->GetComponent<CharacterSkillStrengthenStageEffectView>();
  for (auto* field : {&view->_effectLight, &view->_glowEffect, &view->_absorptionEffect}) {
    engine::GameObject* g = engine::GameObject::CreateUI("Effect");
    g->SetActive(false);
    *field = g;
  }
  // Each size gets its own time, so the completion time shows which set was used. A large flight
  // on the medium set would finish at 0.5 s, outside the 0.11 s tolerance around 0.7.
  auto set = [](float time) {
    BezierPathScriptableObject p;
    p.Time = time;
    p.BezierKeyList = {{{0, 50, 0}, {50, 50, 0}}};
    return p;
  };
  view->_effectBezierPathS = set(0.3f);
  view->_effectBezierPathM = set(0.5f);
  view->_effectBezierPathL = set(0.7f);
  using T = CharacterSkillStrengthenStageEffectView::MaterialType;
  view->AddGatherEffect(T::MaterialS, {0, 0, 0}, {100, 0, 0}, 0.0f);
  view->AddGatherEffect(T::MaterialL, {10, 0, 0}, {100, 0, 0}, 0.0f);
  const double start = engine::Time::time();
  double doneAt = -1;
  view->PlayGatherEffect([&] { doneAt = engine::Time::time() - start; });
  world.Tick(0.05);
  EXPECT_EQ(view->FlashCount(), 2u) << "a glow at each start";
  EXPECT_TRUE(view->IsActiveSkipScreen());
  world.TickUntil([&] { return doneAt >= 0; }, 100, 0.05);
  EXPECT_NEAR(doneAt, 0.7, 0.11) << "the large set's 0.7 s";
  // Two glows and two absorptions. The small flight's flashes from 0.3 s are still counted, since
  // the flashes outlast the last landing.
  EXPECT_EQ(view->FlashCount(), 4u) << "an absorption at each landing";
  // 1.5 s after the completion the flashes must still be there. The 12 ticks that follow bring it
  // to 2.1 s, just past the two seconds they stay.
  world.Ticks(30, 0.05);
  EXPECT_EQ(view->FlashCount(), 4u);
  world.Ticks(12, 0.05);
  EXPECT_EQ(view->FlashCount(), 0u);
  EXPECT_TRUE(view->_gatherEffectList.EffectList().empty());
  int skips = 0;
  // Nothing has hidden the skip screen: the end of the play leaves it up, so a listener set only
  // now still gets its tap.
  view->SetSkipEvent([&] { ++skips; });
  EXPECT_TRUE(engine::testing::Tap(view->_skipScreen));
  engine::InputSimulator::Tap(view->_skipScreen->gameObject());  // where the hidden screen lay
  EXPECT_EQ(skips, 1);
  EXPECT_FALSE(view->IsActiveSkipScreen());
}

}  // namespace
}  // namespace Ludra
