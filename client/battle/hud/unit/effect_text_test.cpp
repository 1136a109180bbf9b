// A unit's status texts and number pop-ups: the pools, the timelines and the reuse of busy members.
#include <gtest/gtest.h>

#include <cmath>

#include "client/battle/hud/unit/battle_hud_unit_templates.h"
#include "client/battle/hud/unit/testing/hud_unit_test_util.h"
#include "client/battle/hud/unit/in_game_effect_text.h"
#include "client/battle/hud/unit/unit_effect_text.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using FontType = EffectNumberFontTable::FontType;
using Material = InGameTextEffectParamTable::TextMaterialType;
// Rounds to the nearest whole frame, so the result can fall short of the time asked for: 0.04 s at
// 60 frames per second is 2.4 and gives 2. Tests that must pass an end time add a frame.
int TextFrames(double seconds, double dt) { return static_cast<int>(std::lround(seconds / dt)); }

class BattleHudEffectText : public ::testing::Test {
 protected:
  // Also called by tests at the end of a loop pass, to point the members at a fresh container
  // whose pools are still empty. Pointers to pop-ups or texts taken before that call belong to the
  // earlier container.
  void SetUp() override {
    RegisterBattleHudUnitTemplates();
    world.Tick();
    canvas = engine::testing::MakeCanvas("Canvas");
    root = engine::InstantiateTemplate(BattleHudUnitTemplates::EffectTextContainer, canvas->transform());
    presenter = root->GetComponent<UnitEffectTextPresenter>();
    view = root->GetComponent<UnitEffectTextView>();
    presenter->Initialize(20);
  }
  // The time scale is global and would otherwise carry over into the next test.
  void TearDown() override { engine::Time::SetTimeScale(1); }
  // The pools are filled during this tick, so the font can only be handed out afterwards. Tests
  // that change a prefab path have to do so before calling it.
  void FirstFrame() {
    world.Tick();
    testing::GiveTextsAFont(root);
  }
  // With these fades a move shorter than 0.1 + 0.25 = 0.35 s is stretched to 0.35. Without a delay
  // the text then lasts the move plus the wait.
  std::shared_ptr<InGameTextEffectParam> Param(float move, float wait, float delay = 0) {
    // fade in 0.1, fade out 0.25, rise 20 from 50, linear, size 30, the buff material
    return std::make_shared<InGameTextEffectParam>(0.1f, 0.25f, move, wait, delay, 20.0f, 50.0f, 0, engine::tween::Ease::Linear,
                                                   30, Material::Buff);
  }
  // Whole frames of dt, then what is left as one shorter frame, to land on the time exactly.
  void Advance(double seconds, double dt = 1.0 / 60.0) {
    // The small epsilon keeps a quotient such as 5.9999999 from losing a frame. For 0.25 s at 30
    // frames per second this gives 7 frames and a rest of about 0.0167 s.
    const int frames = static_cast<int>(std::floor(seconds / dt + 1e-9));
    world.Ticks(frames, dt);
    const double rest = seconds - frames * dt;
    if (rest > 1e-9) world.Tick(rest);
  }
  // The first step runs inside this call, which is why the tests can check the start values before
  // any tick.
  engine::Coroutine Run(engine::Steps steps) { return presenter->StartCoroutine(std::move(steps)); }
  static float Alpha(const LudraTextMeshProText* t) { return t->color().a; }
  static float Y(const engine::Component* c) { return c->transform()->localPosition().y; }
  static float Scale(const InGameEffectTextPresenter* p) { return p->_view->_rootRectTransform->localScale().x; }
  static float RootAlpha(const InGameEffectTextPresenter* p) { return p->_view->_rootCanvasGroup->alpha(); }
  static bool Active(const engine::Component* c) { return c->gameObject()->activeSelf(); }
  // The list starts with the ones digit: 1204 has 4 at index 0.
  static std::string FirstDigit(const InGameEffectNumberFontPresenter* number) {
    return number->_view->_numberList[0]->SpriteName();
  }
  static std::string Digit(FontType font, int d) {
    return EffectNumberFontTable::FontNumberSpriteNameDic().at(font) + std::to_string(d);
  }
  // Counts log entries that contain the fragment, so an entry that has it twice still counts once.
  int CountLogs(const std::string& fragment) const {
    int n = 0;
    for (const auto& e : world.logs()) n += e.text.find(fragment) != std::string::npos;
    return n;
  }

  engine::TestWorld world;
  engine::Canvas* canvas = nullptr;
  engine::GameObject* root = nullptr;
  UnitEffectTextPresenter* presenter = nullptr;
  UnitEffectTextView* view = nullptr;
};

TEST_F(BattleHudEffectText, PoolsAreMadeOnTheFirstFrameAndNeverAgain) {
  EXPECT_TRUE(view->_commonTextCacheList.empty());
  EXPECT_TRUE(view->_effectTextCacheList.empty());
  FirstFrame();
  ASSERT_EQ(view->_commonTextCacheList.size(), 5u);
  ASSERT_EQ(view->_effectTextCacheList.size(), 10u);
  for (auto* text : view->_commonTextCacheList) EXPECT_FALSE(text->enabled());
  for (auto* popUp : view->_effectTextCacheList) {
    EXPECT_FALSE(Active(popUp));
    EXPECT_FLOAT_EQ(RootAlpha(popUp), 0);
  }
  ASSERT_NE(view->_effectTextRootCanvas, nullptr);
  // The pop-ups are sorted one above the order passed to Initialize. Calling Initialize again
  // after the pools exist has to move that canvas too, here from 21 to 31.
  EXPECT_EQ(view->_effectTextRootCanvas->sortingOrder(), 21);
  presenter->Initialize(30);
  EXPECT_EQ(view->_effectTextRootCanvas->sortingOrder(), 31);

  // More requests than the pools hold, 12 for 10 pop-ups and 7 for 5 texts, force reuse. The
  // counts after 1.5 s include inactive objects, so an extra member would show up even when
  // hidden.
  for (int i = 0; i < 12; ++i) Run(presenter->ShowHealAnimationEnumerator(i + 1));
  for (int i = 0; i < 7; ++i) Run(presenter->StartTextAnimationEnumerator(Param(0.2f, 0.1f)));
  world.Ticks(90);
  EXPECT_EQ(root->GetComponentsInChildren<InGameEffectTextPresenter>(true).size(), 10u);
  EXPECT_EQ(root->GetComponentsInChildren<LudraTextMeshProText>(true).size(), 5u);
}

TEST_F(BattleHudEffectText, StatusTextTimelineWithTheMoveStretchedOverBothFades) {
  for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    SCOPED_TRACE(dt);
    FirstFrame();
    // The move of 0.2 s is shorter than both fades and becomes 0.35. The whole text lasts 0.35 +
    // 0.5 = 0.85 s, and the fade-out takes the last 0.25 of it.
    auto param = Param(0.2f, 0.5f);
    param->Text = "MISS";
    engine::Coroutine run = Run(presenter->StartTextAnimationEnumerator(param));
    EXPECT_FLOAT_EQ(param->MoveDuration, 0.35f);  // the caller's parameters keep it
    LudraTextMeshProText* text = view->_commonTextCacheList[0];
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(text->text(), "MISS");
    EXPECT_FLOAT_EQ(text->fontSize(), 30);
    EXPECT_EQ(text->FontMaterial(), view->_buffTextMaterial);
    EXPECT_FLOAT_EQ(Alpha(text), 0);
    EXPECT_FLOAT_EQ(Y(text), 50);
    Advance(0.1, dt);
    EXPECT_NEAR(Alpha(text), 1, 1e-4f);
    Advance(0.25, dt);  // the rise lasts 0.35 s, linear here
    EXPECT_NEAR(Y(text), 70, 1e-3f);
    Advance(0.25, dt);  // the fade-out starts at 0.35 + 0.5 - 0.25 = 0.6
    EXPECT_NEAR(Alpha(text), 1, 1e-4f);
    EXPECT_TRUE(run.IsRunning());
    Advance(0.25, dt);
    EXPECT_FALSE(text->enabled());
    EXPECT_FLOAT_EQ(Alpha(text), 0);
    // The text is already off at 0.85 s; the coroutine gets one more frame to notice and finish.
    world.Tick(dt);
    EXPECT_FALSE(run.IsRunning());
    SetUp();
  }
}

// During the delay the text is already enabled and placed at its start height, with only its alpha
// keeping it from view. The pool member is therefore taken from the first moment, not from when
// the text appears.
TEST_F(BattleHudEffectText, ADelayKeepsTheTextInvisible) {
  FirstFrame();
  engine::Coroutine run = Run(presenter->StartTextAnimationEnumerator(Param(0.5f, 0.5f, 0.5f)));
  LudraTextMeshProText* text = view->_commonTextCacheList[0];
  world.Ticks(TextFrames(0.5, 1.0 / 60.0));
  EXPECT_TRUE(text->enabled());
  EXPECT_FLOAT_EQ(Alpha(text), 0);
  EXPECT_FLOAT_EQ(Y(text), 50);
  world.Ticks(3);
  EXPECT_GT(Alpha(text), 0);
}

TEST_F(BattleHudEffectText, MaterialByType) {
  FirstFrame();
  // The pointer to member names the view field each type must return. The last case, 42, matches
  // no type and falls back to the same material as type 0.
  struct Case {
    int32_t type;
    std::shared_ptr<engine::Material> UnitEffectTextView::*material;
  } cases[] = {
      {0, &UnitEffectTextView::_noramlOutlineTextMaterial}, {1, &UnitEffectTextView::_criticalTextMaterial},
      {2, &UnitEffectTextView::_weakTextMaterial},          {3, &UnitEffectTextView::_healTextMaterial},
      {4, &UnitEffectTextView::_debuffTextMaterial},        {5, &UnitEffectTextView::_buffTextMaterial},
      {6, &UnitEffectTextView::_abnormalTextMaterial},      {7, &UnitEffectTextView::_advantageTextMaterial},
      {8, &UnitEffectTextView::_missTextMaterial},          {42, &UnitEffectTextView::_noramlOutlineTextMaterial},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(view->MaterialOf(static_cast<Material>(c.type)), view->*c.material);
  }
}

TEST_F(BattleHudEffectText, ASixthTextTakesTheFirstAndIsNotCutShortByItsOldEnd) {
  FirstFrame();
  // The move already equals both fades, so nothing is stretched. All five texts start together and
  // would end at 0.85 s, leaving no free member when the sixth arrives at 0.3 s.
  for (int i = 0; i < 5; ++i) Run(presenter->StartTextAnimationEnumerator(Param(0.35f, 0.5f)));  // 0.85 s each
  world.Ticks(TextFrames(0.3, 1.0 / 60.0));
  auto sixth = Param(0.35f, 0.5f);
  sixth->Text = "sixth";
  engine::Coroutine run = Run(presenter->StartTextAnimationEnumerator(sixth));
  LudraTextMeshProText* first = view->_commonTextCacheList[0];
  EXPECT_EQ(first->text(), "sixth");
  // The sixth text is 0.6 s into its own 0.85, just where its fade-out begins. If the replaced
  // sequence were still alive, it would have switched the shared text off at 0.85 s on the common
  // clock. The other four did end then.
  world.Ticks(TextFrames(0.6, 1.0 / 60.0));  // 0.9 s: the first text's old sequence would have ended
  EXPECT_TRUE(first->enabled());
  EXPECT_GT(Alpha(first), 0);
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(view->_commonTextCacheList[i]->enabled());
  world.Ticks(TextFrames(0.25, 1.0 / 60.0) + 1);
  EXPECT_FALSE(first->enabled());
  EXPECT_FALSE(run.IsRunning());
}

TEST_F(BattleHudEffectText, AnEmptyPoolShowsNothing) {
  // Neither path has a template, so the first frame leaves both pools empty. A request must then
  // end by itself instead of waiting for a member.
  view->_commonTextPrefab = "Battle/Hud/Unit/NoSuchText";
  view->_effectTextPrefab = "Battle/Hud/Unit/NoSuchPopUp";
  FirstFrame();
  engine::Coroutine text = Run(presenter->StartTextAnimationEnumerator(Param(0.2f, 0.1f)));
  engine::Coroutine number = Run(presenter->ShowHealAnimationEnumerator(5));
  world.Tick();
  EXPECT_FALSE(text.IsRunning());
  EXPECT_FALSE(number.IsRunning());
}

TEST_F(BattleHudEffectText, DamageShrinksWithOutQuadAndEndsAfterItsTime) {
  for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    SCOPED_TRACE(dt);
    FirstFrame();
    engine::Coroutine run = Run(presenter->ShowDamageAnimationEnumerator(1, 250, false, false));
    InGameEffectTextPresenter* popUp = view->_effectTextCacheList[0];
    EXPECT_TRUE(Active(popUp));
    EXPECT_FALSE(popUp->IsAvailable());
    EXPECT_FLOAT_EQ(Scale(popUp), 0.75f);
    EXPECT_FLOAT_EQ(RootAlpha(popUp), 1);
    // The number holds its size for 0.1 s before it shrinks. outQuad(0.5) is 0.75, so half-way the
    // scale is 0.75 - 0.25 x 0.75 = 0.5625.
    Advance(0.1, dt);
    world.Tick(0.0375);  // half-way through the 0.075 s shrink: 0.75 - 0.25 x outQuad(0.5)
    EXPECT_NEAR(Scale(popUp), 0.5625f, 1e-4f);
    world.Tick(0.0375);
    EXPECT_NEAR(Scale(popUp), 0.5f, 1e-4f);
    Advance(0.25, dt);
    EXPECT_FLOAT_EQ(RootAlpha(popUp), 1);  // the fade starts at 0.425
    // The fade runs from 0.425 to 0.675 s, so at 0.625 the coroutine must still be waiting. Only
    // when it ends is the pop-up deactivated and given back to the pool.
    Advance(0.2, dt);
    EXPECT_TRUE(run.IsRunning());
    Advance(0.05, dt);
    world.Tick(dt);  // 0.675 s
    EXPECT_FLOAT_EQ(RootAlpha(popUp), 0);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(Active(popUp));
    EXPECT_TRUE(popUp->IsAvailable());
    SetUp();
  }
}

TEST_F(BattleHudEffectText, ScaledTimeHalvesTheDamageTime) {
  FirstFrame();
  // Ticks are given in real time, so at double speed the 0.675 s of a damage number take 0.3375.
  // Eighteen frames stop short of that and three more, 0.35 s in all, pass it.
  engine::Time::SetTimeScale(2);
  engine::Coroutine run = Run(presenter->ShowDamageOnlyAnimationEnumerator(10, 1));
  world.Ticks(TextFrames(0.3, 1.0 / 60.0));
  EXPECT_TRUE(run.IsRunning());
  world.Ticks(TextFrames(0.04, 1.0 / 60.0) + 1);  // 0.3375 s of real time
  EXPECT_FALSE(run.IsRunning());
}

TEST_F(BattleHudEffectText, LabelsAndFontsOfTheDamageKinds) {
  FirstFrame();
  const auto& Font = EffectNumberFontTable::GetFontType;
  InGameEffectTextPresenter* popUp = nullptr;
  // Gives the alphas of the hit group, the critical label and the total label, in that order.
  // popUp is captured by reference, so it has to be set to the new pop-up before each call.
  auto labels = [&] {
    auto* v = popUp->_view;
    return std::make_tuple(v->_hitGroupRootCanvasGroup->alpha(), v->_criticalImage->color().a, v->_totalImage->color().a);
  };
  // A critical curse hit: both numbers and the critical label in the curse-critical font.
  Run(presenter->ShowDamageAnimationEnumerator(3, 1204, true, true));
  // No time passes in this test, so every earlier pop-up stays busy and each request takes the
  // next list index.
  popUp = view->_effectTextCacheList[0];
  EXPECT_EQ(Font(true, true), FontType::CurseCritical);
  EXPECT_EQ(labels(), std::make_tuple(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(FirstDigit(popUp->_view->_numberFontPresenter), Digit(FontType::CurseCritical, 4));
  EXPECT_EQ(FirstDigit(popUp->_view->_hitNumberFontPresenter), Digit(FontType::CurseCritical, 3));
  EXPECT_EQ(popUp->_view->_criticalImage->SpriteName(), EffectNumberFontTable::GetCriticalSpriteName(FontType::CurseCritical));
  EXPECT_EQ(popUp->_view->_hitImage->SpriteName(), EffectNumberFontTable::GetHitSpriteName(FontType::CurseCritical));
  // A plain hit: the hit group only.
  Run(presenter->ShowDamageAnimationEnumerator(2, 17, false, false));
  popUp = view->_effectTextCacheList[1];
  EXPECT_EQ(labels(), std::make_tuple(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(FirstDigit(popUp->_view->_numberFontPresenter), Digit(FontType::Normal, 7));
  // A total that is not critical: the total label and the number, no hit group.
  Run(presenter->ShowTotalDamageAnimationEnumerator(905, false, true));
  popUp = view->_effectTextCacheList[2];
  EXPECT_EQ(labels(), std::make_tuple(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(popUp->_view->_totalImage->SpriteName(), EffectNumberFontTable::GetTotalSpriteName(FontType::Curse));
  EXPECT_EQ(FirstDigit(popUp->_view->_numberFontPresenter), Digit(FontType::Curse, 5));
  // Damage only: the normal font, no label.
  Run(presenter->ShowDamageOnlyAnimationEnumerator(88, 4));
  popUp = view->_effectTextCacheList[3];
  EXPECT_EQ(labels(), std::make_tuple(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(FirstDigit(popUp->_view->_numberFontPresenter), Digit(FontType::Normal, 8));
}

TEST_F(BattleHudEffectText, RisingNumbersComeUpFromBelowAndFade) {
  // The three amounts all end in 6, so one digit check serves them all and only the font differs.
  struct Case {
    const char* name;
    std::function<engine::Steps(UnitEffectTextPresenter*)> show;
    FontType font;
  } cases[] = {
      {"heal", [](UnitEffectTextPresenter* p) { return p->ShowHealAnimationEnumerator(36); }, FontType::Heal},
      {"mp", [](UnitEffectTextPresenter* p) { return p->ShowMpRecoverAnimationEnumerator(6); }, FontType::MpRecover},
      {"sp", [](UnitEffectTextPresenter* p) { return p->ShowSpBoostAnimationEnumerator(26); }, FontType::SpBoost},
  };
  for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " dt " << dt);
      FirstFrame();
      // The presenter is passed in at the call because SetUp replaces it after each pass; a lambda
      // holding the first one would drive an old container.
      engine::Coroutine run = Run(c.show(presenter));
      InGameEffectTextPresenter* popUp = view->_effectTextCacheList[0];
      EXPECT_EQ(FirstDigit(popUp->_view->_numberFontPresenter), Digit(c.font, 6));
      EXPECT_FLOAT_EQ(Y(popUp->_view->_rootCanvasGroup), -100);
      EXPECT_FLOAT_EQ(RootAlpha(popUp), 0);
      EXPECT_FLOAT_EQ(Scale(popUp), 0.5f);
      // Nothing moves for 0.1 s, then the number climbs from -100 to 0 in 0.25 s. It is fully
      // visible at 0.35 s, still so at 0.6, and gone by 0.85.
      Advance(0.1, dt);
      EXPECT_FLOAT_EQ(Y(popUp->_view->_rootCanvasGroup), -100);
      Advance(0.25, dt);
      EXPECT_NEAR(Y(popUp->_view->_rootCanvasGroup), 0, 1e-3f);
      EXPECT_NEAR(RootAlpha(popUp), 1, 1e-4f);
      Advance(0.25, dt);
      EXPECT_NEAR(RootAlpha(popUp), 1, 1e-4f);
      Advance(0.2, dt);
      EXPECT_TRUE(run.IsRunning());
      Advance(0.05, dt);
      world.Tick(dt);  // 0.85 s
      EXPECT_FALSE(run.IsRunning());
      EXPECT_FLOAT_EQ(RootAlpha(popUp), 0);
      SetUp();
    }
  }
}

TEST_F(BattleHudEffectText, AnEleventhNumberCancelsTheFirstsAndLogsOnce) {
  FirstFrame();
  std::vector<engine::Coroutine> runs;
  for (int i = 0; i < 10; ++i) runs.push_back(Run(presenter->ShowDamageOnlyAnimationEnumerator(100 + i, i)));
  // At 0.2 s the shrink, over at 0.175, is done, while all ten numbers still have most of their
  // 0.675 s left. The eleventh request therefore finds no free pop-up and takes the one at index
  // 0.
  world.Ticks(TextFrames(0.2, 1.0 / 60.0));
  InGameEffectTextPresenter* first = view->_effectTextCacheList[0];
  EXPECT_NEAR(Scale(first), 0.5f, 1e-4f);
  engine::Coroutine eleventh = Run(presenter->ShowHealAnimationEnumerator(7));
  EXPECT_EQ(CountLogs(InGameEffectTextPresenter::CancelledAnimationError), 1);
  // The new number plays from its start on the first pop-up.
  EXPECT_FLOAT_EQ(Scale(first), 0.5f);
  EXPECT_FLOAT_EQ(RootAlpha(first), 0);
  EXPECT_FLOAT_EQ(Y(first->_view->_rootCanvasGroup), -100);
  EXPECT_EQ(FirstDigit(first->_view->_numberFontPresenter), Digit(FontType::Heal, 7));
  // The first number would have ended at 0.675 s, which is 0.475 s into the heal. At 0.6 s the
  // pop-up must still belong to the heal, which runs to 0.85.
  world.Ticks(TextFrames(0.6, 1.0 / 60.0));
  EXPECT_TRUE(Active(first));  // the cancelled number's end leaves the new one alone
  EXPECT_TRUE(eleventh.IsRunning());
  world.Ticks(TextFrames(0.3, 1.0 / 60.0));
  EXPECT_FALSE(eleventh.IsRunning());
  EXPECT_EQ(CountLogs(InGameEffectTextPresenter::CancelledAnimationError), 1);
}

// Two numbers may share an id, and the dictionary then holds the newer. A number that ends may
// remove the entry only if it still names its own pop-up, or the newer one could no longer be
// hidden.
TEST_F(BattleHudEffectText, DamageOnlyNumbersByIdHideEarly) {
  FirstFrame();
  Run(presenter->ShowDamageOnlyAnimationEnumerator(10, 7));
  world.Ticks(TextFrames(0.2, 1.0 / 60.0));
  Run(presenter->ShowDamageOnlyAnimationEnumerator(20, 7));
  InGameEffectTextPresenter* earlier = view->_effectTextCacheList[0];
  InGameEffectTextPresenter* later = view->_effectTextCacheList[1];
  EXPECT_EQ(view->_effectTextPresenterDic.at(7), later);
  // The earlier one ends first; the id still names the later one, which a hide still finds.
  world.Ticks(TextFrames(0.5, 1.0 / 60.0));
  EXPECT_FALSE(Active(earlier));
  ASSERT_EQ(view->_effectTextPresenterDic.count(7), 1u);
  presenter->HideDamageOnlyAnimation(7);
  EXPECT_FALSE(Active(later));
  EXPECT_TRUE(later->IsAvailable());
  EXPECT_EQ(view->_effectTextPresenterDic.count(7), 0u);
  presenter->HideDamageOnlyAnimation(7);  // nothing left under the id
  presenter->HideDamageOnlyAnimation(99);
}

// Hiding frees the pop-up at once, before the hidden number's normal end. That end would fall
// about 0.51 s into the heal, so it must not deactivate a pop-up that has changed hands.
TEST_F(BattleHudEffectText, AHiddenPopUpIsTakenByTheNextNumberWhichPlaysToItsEnd) {
  FirstFrame();
  engine::Coroutine hidden = Run(presenter->ShowDamageOnlyAnimationEnumerator(10, 3));
  world.Ticks(10);
  presenter->HideDamageOnlyAnimation(3);
  InGameEffectTextPresenter* popUp = view->_effectTextCacheList[0];
  EXPECT_FALSE(Active(popUp));
  EXPECT_TRUE(popUp->IsAvailable());
  engine::Coroutine next = Run(presenter->ShowHealAnimationEnumerator(5));
  EXPECT_TRUE(Active(popUp));
  EXPECT_EQ(FirstDigit(popUp->_view->_numberFontPresenter), Digit(FontType::Heal, 5));
  // The heal needs 0.85 s. At 0.8 the hidden coroutine is finished and the heal is still playing
  // on the same pop-up.
  world.Ticks(TextFrames(0.8, 1.0 / 60.0));
  EXPECT_FALSE(hidden.IsRunning());
  EXPECT_TRUE(Active(popUp));
  EXPECT_TRUE(next.IsRunning());
  world.Ticks(TextFrames(0.05, 1.0 / 60.0) + 1);
  EXPECT_FALSE(next.IsRunning());
  EXPECT_FALSE(Active(popUp));
}

// The flag is set on the container's own group, and a pop-up requested afterwards must carry it on
// its root group as well.
TEST_F(BattleHudEffectText, IgnoreParentGroupsReachesLaterPopUps) {
  FirstFrame();
  presenter->SetCanvasIgnoreParentGroups(true);
  EXPECT_TRUE(view->_canvasGrounp->ignoreParentGroups());
  Run(presenter->ShowHealAnimationEnumerator(5));
  EXPECT_TRUE(view->_effectTextCacheList[0]->_view->_rootCanvasGroup->ignoreParentGroups());
}

}  // namespace
}  // namespace Ludra
