/*
 * Drives the skill counter display in a test world and checks its text, colour, alpha, pulse and
 * timing. The parameterised tests build a group with Make and a count model with Group, then
 * alternate CountDown on the model with a CountEnumerator coroutine on the presenter. Time is the
 * world's simulated time, advanced in steps of dt(), so a measured duration is exact to a few
 * frames. Two plain tests at the end call the layout and text methods directly and advance no
 * frames.
 */
#include "client/battle/presentation/effects/count_skill_ui.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/effects/battle_effect_templates.h"
#include "engine/component_describer.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/time.h"

namespace Ludra {
namespace {

// Expected colour of a count other than zero, -1 included. Channels are 8-bit values over 255, so
// 238 becomes about 0.933.
const engine::Color kOneOver{255 / 255.0f, 238 / 255.0f, 180 / 255.0f, 1};
const engine::Color kZero{243 / 255.0f, 67 / 255.0f, 104 / 255.0f, 1};

// The tolerance of 1e-4 absorbs float rounding yet is far below one 8-bit step (1/255, about
// 0.0039), so a neighbouring colour still fails.
void ExpectColor(const engine::Color& a, const engine::Color& b) {
  EXPECT_NEAR(a.r, b.r, 1e-4f);
  EXPECT_NEAR(a.g, b.g, 1e-4f);
  EXPECT_NEAR(a.b, b.b, 1e-4f);
  EXPECT_NEAR(a.a, b.a, 1e-4f);
}

// Pairs the counts with null skills, since these tests look at numbers alone. The order is kept:
// {3, 2, 4} gives counter 1 the count 2.
UnitCountSkillGroupModel Group(std::vector<int32_t> counts) {
  std::vector<std::pair<BattleSkillPtr, int32_t>> skills;
  for (int32_t c : counts) skills.emplace_back(nullptr, c);
  return UnitCountSkillGroupModel(skills);
}

// The test parameter is the frame rate; dt() turns it into the length of a frame.
class CountSkillField : public ::testing::TestWithParam<int> {
 protected:
  double dt() const { return 1.0 / GetParam(); }
  void SetUp() override { RegisterBattleEffectTemplates(); }

  // Needs the templates that SetUp registers. ASSERT_NE leaves just this function, which has to
  // return void for it, and group is then still null.
  void Make(int32_t counters, ModelSize size = ModelSize::M) {
    engine::GameObject* g = engine::InstantiateTemplate(BattleEffectTemplates::CountSkillUiGroup);
    ASSERT_NE(g, nullptr);
    group = g->GetComponent<CountSkillUiGroupPresenter>();
    group->Initialize(counters, size);
  }
  CountSkillUiView* View(size_t i) const { return group->_countUiList.at(i)->_view.get(); }
  std::string Text(size_t i) const { return View(i)->_countText->text(); }
  float Alpha(size_t i) const { return View(i)->_canvasGroup->alpha(); }
  // The handle is tested before IsActive because a counter that has not pulsed yet may hold none.
  bool Pulsing(size_t i) const { return View(i)->_loopAnimation && View(i)->_loopAnimation.IsActive(); }
  float NumberScale(size_t i) const { return View(i)->_countText->transform()->localScale().x; }

  // Runs a step sequence on the group to its end; the time it took.
  double Run(engine::Steps steps) {
    // EXPECT_TRUE rather than ASSERT_TRUE below, as gtest's fatal checks cannot be used in a
    // function that returns a value.
    const double t0 = engine::Time::timeAsDouble();
    engine::Coroutine run = group->StartCoroutine(std::move(steps));
    EXPECT_TRUE(world.TickUntil([&] { return !run.IsRunning(); }, 1000, dt()));
    return engine::Time::timeAsDouble() - t0;
  }
  // Never early, apart from rounding, and at most three frames late: 0.4 s may take up to 0.45 s
  // at 60 fps and 0.5 s at 30 fps.
  void ExpectTook(double took, double seconds) const {
    EXPECT_GE(took, seconds - 1e-4);
    EXPECT_LE(took, seconds + 3 * dt() + 1e-4);
  }

  engine::TestWorld world;
  CountSkillUiGroupPresenter* group = nullptr;
};

// Follows a count of 3 through a whole cycle. Five CountDown calls take it to 2, 1, 0, waiting and
// back to 3.
TEST_P(CountSkillField, OneSkillCountsDownPulsesAtZeroHidesAndComesBack) {
  Make(1);
  // The group and its counters have separate canvas groups: the group is visible from the start
  // while the counter stays hidden until the first count runs.
  EXPECT_EQ(group->_view->_canvasGroup->alpha(), 1.0f);
  EXPECT_EQ(Alpha(0), 0.0f);
  EXPECT_EQ(Text(0), "");

  UnitCountSkillGroupModel counts = Group({3});
  // Turn 1: all at their maximum, the counter slides in from 20 up.
  ExpectTook(Run(group->CountEnumerator(counts)), 0.4);
  EXPECT_EQ(Text(0), "3");
  ExpectColor(View(0)->_countText->color(), kOneOver);
  EXPECT_EQ(Alpha(0), 1.0f);
  // The slide-in has to leave _animationRoot at rest. The changes of number below are checked on
  // the text's own transform instead.
  EXPECT_EQ(View(0)->_animationRoot->localPosition().y, 0.0f);

  // Turns 2 and 3: fade out, new number from 20 up, fade in.
  for (const char* expected : {"2", "1"}) {
    counts.CountDown();
    const double t0 = engine::Time::timeAsDouble();
    engine::Coroutine run = group->StartCoroutine(group->CountEnumerator(counts));
    // Half-way the old number has faded out and the new one starts at 20.
    ASSERT_TRUE(world.TickUntil([&] { return Text(0) == expected; }, 1000, dt()));
    EXPECT_GE(engine::Time::timeAsDouble() - t0, 0.4 - 1e-4);
    // The frame that swaps the number may already contain the start of the fade in. At 30 fps a
    // frame is a twelfth of the 0.4 s, hence the slack for alpha and height.
    EXPECT_NEAR(Alpha(0), 0.0f, 0.15f);
    EXPECT_GT(View(0)->_countText->transform()->localPosition().y, 10.0f);
    ASSERT_TRUE(world.TickUntil([&] { return !run.IsRunning(); }, 1000, dt()));
    // t0 was taken before the start, so both halves count: 0.4 s out and 0.4 s in.
    ExpectTook(engine::Time::timeAsDouble() - t0, 0.8);
    EXPECT_EQ(Alpha(0), 1.0f);
    EXPECT_EQ(View(0)->_countText->transform()->localPosition().y, 0.0f);
    ExpectColor(View(0)->_countText->color(), kOneOver);
    EXPECT_FALSE(Pulsing(0));
  }

  // Turn 4: 1 → 0 in the zero colour; the pulse starts with the new number.
  counts.CountDown();
  // Started by hand instead of with Run, because the pulse has to be timed from the frame in which
  // the text changes.
  engine::Coroutine end = group->StartCoroutine(group->CountEnumerator(counts));
  ASSERT_TRUE(world.TickUntil([&] { return Text(0) == "0"; }, 1000, dt()));
  const double pulseStart = engine::Time::timeAsDouble();
  EXPECT_TRUE(Pulsing(0));
  ExpectColor(View(0)->_countText->color(), kZero);
  // The pulse: 1.4 times the size after 0.8 s, back to 1 after 1.6 s, again and again.
  float largest = 0;
  // The peak lies in the middle of the cycle, so the scale is sampled after every tick and the
  // largest kept.
  world.TickUntil(
      [&] {
        largest = std::max(largest, NumberScale(0));
        return engine::Time::timeAsDouble() - pulseStart >= 1.6;
      },
      1000, dt());
  // The count sequence does not wait for the pulse, which loops on after the coroutine has ended.
  EXPECT_FALSE(end.IsRunning());
  EXPECT_NEAR(largest, 1.4f, 0.02f);
  EXPECT_NEAR(NumberScale(0), 1.0f, 0.05f);
  EXPECT_TRUE(Pulsing(0));
  EXPECT_EQ(Alpha(0), 1.0f);
  EXPECT_EQ(engine::DescribeComponent(*View(0)), "text=\"0\" alpha=1 pulse");

  // Turn 5: waiting for the reset: hidden, the pulse stopped at the normal size.
  counts.CountDown();
  ExpectTook(Run(group->CountEnumerator(counts)), 0.4);
  EXPECT_EQ(Alpha(0), 0.0f);
  EXPECT_FALSE(Pulsing(0));
  // Compared exactly: stopping has to restore the scale, not leave it wherever the loop stood.
  EXPECT_EQ(NumberScale(0), 1.0f);

  // Turn 6: the count is reset: shown with its full count again.
  counts.CountDown();
  // Takes 0.4 s and not 0.8 s, as the counter is already hidden and has no old number to fade out.
  ExpectTook(Run(group->CountEnumerator(counts)), 0.4);
  EXPECT_EQ(Text(0), "3");
  EXPECT_EQ(Alpha(0), 1.0f);
  ExpectColor(View(0)->_countText->color(), kOneOver);
}

// Brings three counters into different states, then resets them together.
TEST_P(CountSkillField, AllAtMaximumShowsEveryCounterWhateverItShowed) {
  Make(3);
  UnitCountSkillGroupModel counts = Group({3, 2, 4});
  // The expectations below read a pair as the count before and the count now: (1, 0) pulses at 0,
  // (0, 0) hides, (4, 3) shows 3.
  counts.CountDataList[0].SetCountManually(1, 0);        // just ended
  counts.CountDataList[1].SetCountManually(0, 0);        // waiting for its reset
  counts.CountDataList[2].SetCountManually(4, 3);        // counting down
  ExpectTook(Run(group->CountEnumerator(counts)), 0.8);  // all side by side: the longest
  EXPECT_EQ(Text(0), "0");
  EXPECT_TRUE(Pulsing(0));
  EXPECT_EQ(Alpha(1), 0.0f);
  EXPECT_EQ(Text(2), "3");

  counts.CountReset();
  // A reset skips the fade out even for counters that are showing, so the whole group is done in
  // 0.4 s.
  ExpectTook(Run(group->CountEnumerator(counts)), 0.4);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Alpha(i), 1.0f);
  EXPECT_EQ(Text(0), "3");
  EXPECT_EQ(Text(1), "2");
  EXPECT_EQ(Text(2), "4");
  EXPECT_FALSE(Pulsing(0));
  EXPECT_EQ(NumberScale(0), 1.0f);
}

TEST_P(CountSkillField, ASuspendedGroupChangesNoCounter) {
  Make(1);
  UnitCountSkillGroupModel counts = Group({2});
  counts.CountSuspend();
  engine::Coroutine run = group->StartCoroutine(group->CountEnumerator(counts));
  // StartCoroutine runs up to the first yield, so a coroutine that has already ended here never
  // waited for a frame.
  EXPECT_FALSE(run.IsRunning());
  // As many ticks as the frame rate make one second, longer than the longest count change.
  world.Ticks(GetParam(), dt());
  EXPECT_EQ(Text(0), "");
  EXPECT_EQ(Alpha(0), 0.0f);
}

TEST_P(CountSkillField, DeathHidesAllCountersTogetherAndTheGroupFades) {
  Make(2);
  UnitCountSkillGroupModel counts = Group({2, 3});
  Run(group->CountEnumerator(counts));
  // Two counters hidden one after the other would need 0.8 s; 0.4 s shows that they fade together.
  ExpectTook(Run(group->DeadEnumerator()), 0.4);
  EXPECT_EQ(Alpha(0), 0.0f);
  EXPECT_EQ(Alpha(1), 0.0f);

  // Two different durations show that the argument sets the time: even at 30 fps, 0.25 s passes up
  // to 0.35 s, well short of 0.5 s.
  ExpectTook(Run(group->FadeEnumerator(false, 0.25f)), 0.25);
  EXPECT_EQ(group->_view->_canvasGroup->alpha(), 0.0f);
  ExpectTook(Run(group->FadeEnumerator(true, 0.5f)), 0.5);
  EXPECT_EQ(group->_view->_canvasGroup->alpha(), 1.0f);
}

// Gives names such as 60fps; gtest allows letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(BattlePresentationEffects, CountSkillField, ::testing::Values(60, 30),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

TEST(BattlePresentationEffects, CountSkillCountersSitAtTheirPositionsTwiceAsFarForXl) {
  struct Case {
    ModelSize size;
    float scale;
  };
  for (Case c : {Case{ModelSize::S, 1}, Case{ModelSize::LL, 1}, Case{ModelSize::XL, 2}}) {
    // A world per size, so LogContains below asks about this case alone.
    engine::TestWorld world;
    RegisterBattleEffectTemplates();
    auto* group =
        engine::InstantiateTemplate(BattleEffectTemplates::CountSkillUiGroup)->GetComponent<CountSkillUiGroupPresenter>();
    // Two positions for three counters, to reach the error path. For XL, (-30, 5) becomes (-60,
    // 10).
    group->_skillCountPostions = {{-30, 5}, {30, 5}};
    group->Initialize(3, c.size);
    group->SetCountInverval();
    EXPECT_EQ(group->_countUiList[0]->transform()->localPosition(), (engine::Vector3{-30 * c.scale, 5 * c.scale, 0}));
    EXPECT_EQ(group->_countUiList[1]->transform()->localPosition(), (engine::Vector3{30 * c.scale, 5 * c.scale, 0}));
    // A third counter has no position: an error, and it keeps its place.
    EXPECT_EQ(group->_countUiList[2]->transform()->localPosition(), engine::Vector3::zero());
    // The message ends with the index of the counter that has no position.
    EXPECT_TRUE(world.LogContains(std::string(CountSkillUiGroupPresenter::kPositionError) + "2"));
  }
}

TEST(BattlePresentationEffects, CountTextTakesTheZeroColourOnlyAtZero) {
  engine::TestWorld world;
  RegisterBattleEffectTemplates();
  auto* view = engine::InstantiateTemplate(BattleEffectTemplates::CountSkillUi)->GetComponent<CountSkillUiView>();
  struct Case {
    int32_t count;
    const char* text;
    engine::Color colour;
  };
  // One view takes the counts in turn, so 12 after 0 also checks that the normal colour returns.
  // With -1 it shows that the zero colour is not used for negative counts.
  for (const Case& c : {Case{1, "1", kOneOver}, Case{0, "0", kZero}, Case{12, "12", kOneOver}, Case{-1, "-1", kOneOver}}) {
    view->SetCountText(c.count);
    EXPECT_EQ(view->_countText->text(), c.text);
    ExpectColor(view->_countText->color(), c.colour);
  }
}

}  // namespace
}  // namespace Ludra
