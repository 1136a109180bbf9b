/*
 * Checks the choice of barrier on the model alone, then the whole effect in a ticking world. The
 * fixture publishes small effect assets under the view's own keys, builds a holder with view and
 * presenter, and lets the templates load before a test begins. One shared helper drives an update
 * through start, loop and end, measures each phase and leaves the loop showing, so many tests use
 * it as their starting point. Templates have to be published before the barrier is made, since
 * loading begins when the presenter starts. The field tests run at two frame rates.
 */
#include "client/battle/presentation/effects/barrier_effect.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/battle/presentation/effects/battle_effect_templates.h"
#include "client/characters3d/testing/effect_test_fixture.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/component_describer.h"
#include "engine/time.h"

namespace Ludra {
namespace {

using AT = SkillEnum::AdvantageType;
using Size = BarrierEffectView::Size;
using State = BarrierEffectView::State;

// Only the advantage type differs between the statuses made here, so the results depend on the
// types and their order in the list.
UnitStatusPtr Advantage(AT type) {
  return std::make_shared<UnitStatusData>(UnitStatusType::Advantage, static_cast<int32_t>(type), 0.0f, 3, 0, 0, 0, 0, 0);
}

// ---- which barrier is shown ----

TEST(BattlePresentationEffects, BarrierViewStatusShowsTheLastBarrierOfTheList) {
  engine::TestWorld world;
  BarrierViewStatusModel model;
  std::vector<AT> seen;
  // Subscribed before the first update, so the list records every notice the model gives in this
  // test.
  auto sub = model.LatestAppliedBarrierTypeObservable().Subscribe([&](const AT& t) { seen.push_back(t); });
  ASSERT_EQ(seen, std::vector<AT>{AT::None});  // the current value at once

  // An empty list on a fresh model changes nothing and tells nobody.
  EXPECT_FALSE(model.UpdateBarrierViewStatus({}));
  // Magic then physics, with a non-barrier around them: the last barrier wins.
  EXPECT_TRUE(model.UpdateBarrierViewStatus(
      {Advantage(AT::NoEffectMagic), Advantage(AT::Regene), Advantage(AT::NoEffectPhysics), Advantage(AT::DamageCutAll)}));
  // Physics stands third of four and DamageCutAll last, so this also shows that a non-barrier
  // after the last barrier does not displace it.
  EXPECT_EQ(model.LatestAppliedBarrierType(), AT::NoEffectPhysics);
  // The same barrier again: false, no second notice.
  EXPECT_FALSE(model.UpdateBarrierViewStatus({Advantage(AT::NoEffectPhysics)}));
  // Only non-barrier advantages take the barrier away; again, nothing changes.
  EXPECT_TRUE(model.UpdateBarrierViewStatus({Advantage(AT::Regene)}));
  EXPECT_FALSE(model.UpdateBarrierViewStatus({Advantage(AT::Regene)}));
  EXPECT_TRUE(model.UpdateBarrierViewStatus({Advantage(AT::NoEffectAbnormal)}));
  // A reset tells the subscribers once; a second reset nobody.
  model.ResetLatestAppliedBarrierType();
  model.ResetLatestAppliedBarrierType();
  // The five entries are the value on subscribing, physics, its removal, abnormal and the first
  // reset. The three updates that returned false and the second reset added none.
  EXPECT_EQ(seen, (std::vector<AT>{AT::None, AT::NoEffectPhysics, AT::None, AT::NoEffectAbnormal, AT::None}));
}

// ---- the effect on the field ----

struct Durations {
  // The loop has no entry, because the change shows it for a fixed second.
  float start, end;
};
// The kinds have different times, so playing another kind's template would show up in the measured
// phases as well as in the names.
Durations DurationsOf(AT type) {
  switch (type) {
    case AT::NoEffectPhysics: return {0.5f, 0.3f};
    case AT::NoEffectMagic: return {0.4f, 0.2f};
    default: return {0.6f, 0.1f};
  }
}
const char* Tag(AT type) {
  switch (type) {
    case AT::NoEffectPhysics: return "phys";
    case AT::NoEffectMagic: return "magic";
    default: return "abn";
  }
}
// Builds names such as magic_S_loop. The published assets carry them and their instances are
// looked up by them, so a name identifies kind, size and state.
std::string NodeName(AT type, Size size, State state) {
  static const char* states[] = {"start", "loop", "end"};
  return std::string(Tag(type)) + (size == Size::S ? "_S_" : "_M_") + states[static_cast<int>(state)];
}

// The parameter is the frame rate. Waits end on a frame, so running at two rates checks that the
// timing follows seconds and not a number of frames.
class BarrierField : public ::testing::TestWithParam<int> {
 protected:
  // One frame in seconds: about 0.0167 at 60 and 0.0333 at 30.
  double dt() const { return 1.0 / GetParam(); }

  void SetUp() override {
    fx = std::make_unique<effects_testing::EffectWorld>(dt());
    RegisterBattleEffectTemplates();
    unit = engine::GameObject::Create("Unit");
    // Away from the origin and turned by 90 degrees, so that an effect left at the presenter's
    // default pose would fail the pose checks.
    unit->transform()->SetPosition({2, 0, 3});
    unit->transform()->SetRotation(engine::Quaternion::Euler({0, 90, 0}));
  }
  void TearDown() override { fx.reset(); }

  // Every template published, except those `skip` names.
  void PublishAll(const std::function<bool(AT, Size, State)>& skip = {}) {
    // Three kinds, two sizes and three states give the eighteen assets. A skipped one is simply
    // not published, and its load then answers null.
    for (AT type : {AT::NoEffectPhysics, AT::NoEffectMagic, AT::NoEffectAbnormal})
      for (Size size : {Size::S, Size::M})
        for (State state : {State::Start, State::Loop, State::End}) {
          if (skip && skip(type, size, state)) continue;
          Durations d = DurationsOf(type);
          // The loop's 2.0 is longer than the second for which the change shows it, so the two
          // times cannot be mistaken for each other.
          float duration = state == State::Start ? d.start : state == State::End ? d.end : 2.0f;
          fx->Publish(BarrierEffectView::TemplatePath(type, size, state),
                      effects_testing::EffectDocument(NodeName(type, size, state), duration, state == State::Loop));
        }
  }

  // The barrier object of the unit, started, with its templates loaded.
  void MakeBarrier() {
    // The presenter starts during the ticks below. Its subscription then delivers None, and that
    // change loads the templates through the view, so the view has to be set before the first
    // tick.
    engine::GameObject* holder = engine::GameObject::Create("Barrier");
    view = holder->AddComponent<BarrierEffectView>();
    presenter = holder->AddComponent<BarrierEffectPresenter>();
    presenter->_view = view;
    presenter->SetCharacter(unit->transform(), [this] { return isPlayDirection; });
    ASSERT_TRUE(fx->Until([&] { return Loaded(); }, 2000));
    // Loaded turns true as soon as the last asset is stored; one more frame lets the loading
    // coroutine get past its wait and finish.
    fx->Tick();
  }
  bool Loaded() const {
    // The last template asked for: abnormal, size M, end (published in every test).
    return view->_noEffectAbnormalTemplates && (*view->_noEffectAbnormalTemplates)[1][2];
  }

  engine::GameObject* Instance(const std::string& name) const {
    // Searches the view's direct children, where MakeInstance puts the instances, and finds
    // inactive ones too. The first match is returned, or null if there is none.
    for (engine::Transform* child : view->transform()->children())
      if (child->gameObject()->name() == name) return child->gameObject();
    return nullptr;
  }
  // The reference is tested first, so a destroyed or missing loop counts as not active.
  bool LoopActive() const { return view->_barrierLoopObject && view->_barrierLoopObject->activeSelf(); }

  // Ticks until `done`; the time it took.
  double Phase(const std::function<bool()>& done, double& clock) {
    // Moves the caller's clock on to the moment the condition held, so consecutive calls measure
    // consecutive phases without a gap.
    EXPECT_TRUE(fx->world.TickUntil(done, 2000, dt()));
    double now = engine::Time::timeAsDouble();
    double took = now - clock;
    clock = now;
    return took;
  }
  // A phase may not end early but may end late by a frame, or by more where the caller allows it.
  // For example, 0.3 seconds at 30 frames with two extra frames may take up to 0.3 + 3/30 = 0.4;
  // the 1e-4 absorbs rounding.
  void ExpectTook(double took, double seconds, int extraFrames = 0) const {
    EXPECT_GE(took, seconds - 1e-4);
    EXPECT_LE(took, seconds + (1 + extraFrames) * dt() + 1e-4);
  }

  // Runs a fresh barrier of `type` from its update to its loop shown again, checking each step.
  void ExpectBarrierPlays(AT type, const std::function<void()>& afterUpdate = {}) {
    const Durations d = DurationsOf(type);
    const std::string start = NodeName(type, Size::S, State::Start), end = NodeName(type, Size::S, State::End);
    // Taken before the update, because the change already starts inside that call. Any ticks made
    // by afterUpdate therefore count towards the start phase.
    double clock = engine::Time::timeAsDouble();
    const AT before = view->CurrentBarrierType();
    presenter->UpdateBarrierViewStatus({Advantage(type)});
    if (afterUpdate) afterUpdate();
    // The start effect plays at once, at the unit; loop and end wait inactive.
    engine::GameObject* startObj = Instance(start);
    ASSERT_NE(startObj, nullptr);
    EXPECT_TRUE(startObj->GetComponentInChildren<engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(startObj->transform()->position(), unit->transform()->position());
    ASSERT_TRUE(view->_barrierLoopObject);
    EXPECT_FALSE(LoopActive());
    EXPECT_FALSE(Instance(end)->activeSelf());
    EXPECT_FALSE(view->_barrierLoopObject->GetComponentInChildren<engine::ParticleSystem>(true)->main.playOnAwake);
    // Kept to prove at the end that the loop shown again is this same instance and not a new one.
    engine::Ref<engine::GameObject> loop = view->_barrierLoopObject;
    engine::Ref<engine::GameObject> startRef(startObj);

    ExpectTook(Phase([&] { return LoopActive(); }, clock), d.start);
    fx->world.Tick(dt());
    EXPECT_FALSE(startRef) << "the start effect is destroyed at the end of its duration";
    EXPECT_TRUE(loop->GetComponentInChildren<engine::ParticleSystem>()->isPlaying());

    // The change keeps the loop on for one second, not for the 2.0 of its asset.
    ExpectTook(Phase([&] { return !LoopActive(); }, clock), 1.0, 1);
    engine::GameObject* endObj = Instance(end);
    ASSERT_NE(endObj, nullptr);
    EXPECT_TRUE(endObj->activeSelf());
    EXPECT_TRUE(endObj->GetComponentInChildren<engine::ParticleSystem>()->isPlaying());
    // At this point the end effect is still playing, and the view writes the type after that wait.
    EXPECT_EQ(view->CurrentBarrierType(), before) << "the type is the one whose change finished last";
    engine::Ref<engine::GameObject> endRef(endObj);

    // After the end effect the update shows the loop again, where the unit stood at the update.
    ExpectTook(Phase([&] { return LoopActive(); }, clock), d.end, 2);
    EXPECT_EQ(view->CurrentBarrierType(), type);
    EXPECT_EQ(loop.get(), view->_barrierLoopObject.get());
    EXPECT_EQ(loop->transform()->position(), unit->transform()->position());
    // Compared with a tolerance, since the angles are converted from a rotation in floating point.
    EXPECT_LT(engine::Vector3::Distance(loop->transform()->rotation().eulerAngles(), unit->transform()->rotation().eulerAngles()),
              1e-3f);
    EXPECT_TRUE(loop->GetComponentInChildren<engine::ParticleSystem>()->isPlaying());
    fx->world.Ticks(2, dt());
    EXPECT_FALSE(endRef) << "the end effect is destroyed at the end of its duration";
    EXPECT_FALSE(presenter->isUpdateBarrierWaiting);
  }

  std::unique_ptr<effects_testing::EffectWorld> fx;
  engine::GameObject* unit = nullptr;
  bool isPlayDirection = true;
  BarrierEffectView* view = nullptr;
  BarrierEffectPresenter* presenter = nullptr;
};

TEST_P(BarrierField, EighteenTemplatesLoadIntoTheirSlotsWhenThePresenterStarts) {
  PublishAll();
  MakeBarrier();
  EXPECT_EQ(view->UseSize(), Size::S);
  for (AT type : {AT::NoEffectPhysics, AT::NoEffectMagic, AT::NoEffectAbnormal}) {
    // Picks the set by hand, because the view's own lookup by type is private.
    const auto& set = type == AT::NoEffectPhysics ? view->_noEffectPhysicsTemplates
                      : type == AT::NoEffectMagic ? view->_noEffectMagicTemplates
                                                  : view->_noEffectAbnormalTemplates;
    for (Size size : {Size::S, Size::M})
      for (State state : {State::Start, State::Loop, State::End}) {
        engine::GameObject* t = (*set)[static_cast<int>(size)][static_cast<int>(state)].get();
        ASSERT_NE(t, nullptr);
        // The name proves that an asset landed in the slot of its own kind, size and state and not
        // merely that the slot is filled.
        EXPECT_EQ(t->name(), NodeName(type, size, state));
      }
  }
  // The asset keys: the kind's id for the size, variation 10 + 10 × size + state.
  EXPECT_EQ(BarrierEffectView::TemplatePath(AT::NoEffectPhysics, Size::S, State::Start),
            ResourcePathUtility::Get3dNormalEffectPath(187, 10));
  // Magic at size M in the end state: 10 + 10 × 1 + 2 = 22.
  EXPECT_EQ(BarrierEffectView::TemplatePath(AT::NoEffectMagic, Size::M, State::End),
            ResourcePathUtility::Get3dNormalEffectPath(190, 22));
  EXPECT_EQ(BarrierEffectView::TemplatePath(AT::NoEffectAbnormal, Size::S, State::Loop),
            ResourcePathUtility::Get3dNormalEffectPath(185, 11));
  EXPECT_EQ(BarrierEffectView::TemplatePath(AT::DamageCutAll, Size::S, State::Loop), "");

  // Without a loop instance the show, hide and stop operations leave the view as it is.
  presenter->SetBarrierVisible();
  presenter->SetBarrierInvisible();
  presenter->HydeBarrierEffect();
  presenter->StopBarrierEffect(false);
  EXPECT_FALSE(view->_barrierLoopObject);
  EXPECT_EQ(view->transform()->childCount(), 0);
  view->SetParticleInActive(nullptr);
  // A count of exactly one shows that the calls made above without a loop did not log this error
  // themselves.
  EXPECT_EQ(fx->Errors(BarrierEffectView::kMissingObject), 1u);
}

TEST_P(BarrierField, AnUpdateWhileTheTemplatesLoadWaitsForThem) {
  PublishAll();
  engine::GameObject* holder = engine::GameObject::Create("Barrier");
  view = holder->AddComponent<BarrierEffectView>();
  presenter = holder->AddComponent<BarrierEffectPresenter>();
  presenter->_view = view;
  presenter->SetCharacter(unit->transform(), [this] { return isPlayDirection; });
  // A resumed unit's statuses, before the engine started the presenter.
  presenter->UpdateBarrierViewStatus({Advantage(AT::NoEffectAbnormal)});
  // The update starts the presenter itself, and the subscription's first change begins loading
  // within the same call, so the flag is already up here.
  EXPECT_TRUE(view->IsLoading());
  ASSERT_TRUE(fx->Until([&] { return !view->IsLoading(); }, 2000));
  ASSERT_TRUE(fx->world.TickUntil([&] { return !presenter->_updateBarrierViewStatusTask.IsRunning(); }, 2000, dt()));
  // No error means that the change looked up its templates after they had arrived.
  EXPECT_EQ(fx->Errors(BarrierEffectView::kNullError), 0u);
  EXPECT_EQ(view->CurrentBarrierType(), AT::NoEffectAbnormal);
  EXPECT_TRUE(LoopActive());
  EXPECT_EQ(view->_barrierLoopObject->name(), NodeName(AT::NoEffectAbnormal, Size::S, State::Loop));
}

TEST_P(BarrierField, BarrierPlaysStartLoopEndThenLoopsAfterItsUpdate) {
  PublishAll();
  MakeBarrier();
  ExpectBarrierPlays(AT::NoEffectPhysics);
  EXPECT_EQ(engine::DescribeComponent(*view), "current=NoEffectPhysics loop=on size=S");

  // Hidden and shown again by the unit presenter; hidden renderers and shown particles.
  presenter->HydeBarrierEffect();
  // Fetched once and kept, so that the same renderer is seen going off and coming on again.
  auto* renderer = view->_barrierLoopObject->GetComponentInChildren<engine::ParticleSystemRenderer>(true);
  EXPECT_FALSE(renderer->enabled());
  presenter->UnhydeBarrierEffect();
  EXPECT_TRUE(renderer->enabled());
  presenter->SetBarrierInvisible();
  EXPECT_FALSE(LoopActive());
  EXPECT_FALSE(view->_barrierLoopObject->GetComponentInChildren<engine::ParticleSystem>(true)->isEmitting());
  // Moved while the loop is hidden, so the last check passes only if showing takes the unit's new
  // position instead of the recorded one.
  unit->transform()->SetPosition({-1, 0, 5});
  presenter->SetBarrierVisible();
  EXPECT_TRUE(LoopActive());
  EXPECT_EQ(view->_barrierLoopObject->transform()->position(), (engine::Vector3{-1, 0, 5}));
}

TEST_P(BarrierField, AChangeOfBarrierDestroysTheShownLoopFirst) {
  PublishAll();
  MakeBarrier();
  ExpectBarrierPlays(AT::NoEffectPhysics);
  engine::Ref<engine::GameObject> physicsLoop = view->_barrierLoopObject;
  ExpectBarrierPlays(AT::NoEffectMagic, [&] {
    // The new loop is in place as soon as the update returns. The old one is checked after a tick,
    // which gives its destruction a frame to take effect.
    EXPECT_NE(view->_barrierLoopObject.get(), physicsLoop.get());
    fx->world.Tick(dt());
    EXPECT_FALSE(physicsLoop);
  });
  EXPECT_EQ(view->_barrierLoopObject->name(), NodeName(AT::NoEffectMagic, Size::S, State::Loop));
}

TEST_P(BarrierField, TwoUpdatesInOneFrameRunOnlyTheSecondToItsEnd) {
  PublishAll();
  MakeBarrier();
  presenter->UpdateBarrierViewStatus({Advantage(AT::NoEffectPhysics)});
  // A copy of the handle, because the next update overwrites the member and the first coroutine
  // could no longer be asked.
  engine::Coroutine first = presenter->_updateBarrierViewStatusTask;
  presenter->UpdateBarrierViewStatus({Advantage(AT::NoEffectPhysics), Advantage(AT::Regene)});
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(presenter->_updateBarrierViewStatusTask.IsRunning());
  // The model reports no change for the second list, whose last barrier is physics again, so the
  // flag keeps the true value the first update gave it.
  EXPECT_TRUE(presenter->isUpdateBarrierWaiting) << "the second waits for the change the first set off";
  int starts = 0;
  for (engine::Transform* c : view->transform()->children())
    if (c->gameObject()->name() == NodeName(AT::NoEffectPhysics, Size::S, State::Start)) ++starts;
  // Stopping the first update did not stop its change, and the second set off none, so a single
  // start effect exists.
  EXPECT_EQ(starts, 1);
  ASSERT_TRUE(fx->world.TickUntil([&] { return !presenter->_updateBarrierViewStatusTask.IsRunning(); }, 2000, dt()));
  EXPECT_TRUE(LoopActive());
  EXPECT_EQ(view->CurrentBarrierType(), AT::NoEffectPhysics);
}

TEST_P(BarrierField, ARemovedBarrierLeavesNoUpdateWaitingAndPlaysAgainFromItsStart) {
  PublishAll();
  MakeBarrier();
  ExpectBarrierPlays(AT::NoEffectPhysics);
  engine::Ref<engine::GameObject> loop = view->_barrierLoopObject;
  // Taking the barrier away ends its change inside the update.
  presenter->UpdateBarrierViewStatus({Advantage(AT::Regene)});
  // The end effect of the finished barrier was already let go, so taking it down needs no wait and
  // the flag is cleared before the call returns.
  EXPECT_FALSE(presenter->isUpdateBarrierWaiting);
  fx->world.Tick(dt());
  EXPECT_FALSE(loop);
  EXPECT_FALSE(presenter->_updateBarrierViewStatusTask.IsRunning());
  EXPECT_EQ(view->CurrentBarrierType(), AT::None);
  // The model went through none in between, so physics counts as a new barrier and begins with its
  // start effect.
  ExpectBarrierPlays(AT::NoEffectPhysics);
}

TEST_P(BarrierField, StopWithRestartPlaysTheSameBarrierAgainFromItsStart) {
  PublishAll();
  MakeBarrier();
  ExpectBarrierPlays(AT::NoEffectMagic);
  // The statuses are not sent again here; the reset of the model alone has to bring about the
  // take-down.
  presenter->StopBarrierEffect(true);
  // The model's reset plays the change to none: the loop goes.
  fx->world.Tick(dt());
  EXPECT_FALSE(view->_barrierLoopObject);
  EXPECT_EQ(view->CurrentBarrierType(), AT::None);
  ExpectBarrierPlays(AT::NoEffectMagic);

  // Without the restart flag only the loop stops, particles cleared.
  presenter->StopBarrierEffect(false);
  // The instance survives this kind of stop, inactive, where the restart above removed it.
  ASSERT_TRUE(view->_barrierLoopObject);
  EXPECT_FALSE(LoopActive());
  EXPECT_EQ(view->_barrierLoopObject->GetComponentInChildren<engine::ParticleSystem>(true)->particleCount(), 0);
}

TEST_P(BarrierField, ADeadUnitStopsItsLoopAndShowsNothing) {
  PublishAll();
  MakeBarrier();
  ExpectBarrierPlays(AT::NoEffectPhysics);
  // Switched off after the barrier is up, so the next update finds a running loop to stop.
  isPlayDirection = false;
  presenter->UpdateBarrierViewStatus({Advantage(AT::NoEffectMagic)});
  EXPECT_FALSE(LoopActive());
  // Two seconds of frames at either rate, longer than the 0.4 + 1.0 + 0.2 = 1.6 a magic barrier
  // would need, so a change that had started would have shown itself.
  fx->world.Ticks(GetParam() * 2, dt());
  EXPECT_FALSE(LoopActive());
  EXPECT_EQ(Instance(NodeName(AT::NoEffectMagic, Size::S, State::Start)), nullptr);
  // The type is unchanged because the update returned before the model or the view was asked for
  // magic.
  EXPECT_EQ(view->CurrentBarrierType(), AT::NoEffectPhysics);
}

TEST_P(BarrierField, ATypeWithoutTemplatesIsAnErrorAndKeepsTheBarrier) {
  PublishAll();
  MakeBarrier();
  ExpectBarrierPlays(AT::NoEffectPhysics);
  // Run on the view directly, since the model treats DamageCutAll as no barrier and would never
  // pass it on.
  view->StartCoroutine(view->ChangeBarrierViewEnumerator(AT::DamageCutAll, {}, engine::Quaternion::identity()));
  fx->world.Tick(dt());
  EXPECT_EQ(fx->Errors(BarrierEffectView::kMissingTemplateArray), 1u);
  // The shown barrier was taken down first (as for any change), and its type is kept.
  EXPECT_EQ(view->CurrentBarrierType(), AT::NoEffectPhysics);
}

TEST_P(BarrierField, AFailedTemplateLoadCountsAsDeliveredAndItsBarrierReportsNullError) {
  // The magic barrier's small loop is not on the server: its load answers null.
  PublishAll(
      [](AT type, Size size, State state) { return type == AT::NoEffectMagic && size == Size::S && state == State::Loop; });
  // This wait ends on the last abnormal template, which is published, so it also needs the loading
  // to get past the missing one.
  MakeBarrier();
  // Loading went on past the failed one, to the last template.
  EXPECT_TRUE((*view->_noEffectAbnormalTemplates)[1][2]);
  // Index 0 is size S and index 1 the loop state, the one asset left out.
  EXPECT_FALSE((*view->_noEffectMagicTemplates)[0][1]);

  presenter->UpdateBarrierViewStatus({Advantage(AT::NoEffectMagic)});
  // With the templates loaded and no barrier up, the change reaches its check without a wait, so
  // the error is logged before the update returns.
  EXPECT_EQ(fx->Errors(BarrierEffectView::kNullError), 1u);
  EXPECT_EQ(view->CurrentBarrierType(), AT::None);
  // The start and end templates were there, but nothing is created unless all three are.
  EXPECT_FALSE(view->_barrierLoopObject);
  // The update did not wait for a change that ended at once.
  fx->world.Tick(dt());
  EXPECT_FALSE(presenter->_updateBarrierViewStatusTask.IsRunning());
  // The other barriers are untouched.
  ExpectBarrierPlays(AT::NoEffectPhysics);
}

// The suffix gives test names ending in 60fps and 30fps.
INSTANTIATE_TEST_SUITE_P(BattlePresentationEffects, BarrierField, ::testing::Values(60, 30),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace Ludra
