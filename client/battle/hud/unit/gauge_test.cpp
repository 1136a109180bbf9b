// The HP/SP gauge: the model-first presenter and its view, built from the unit gauge template on a
// frame-stepped world.
#include <gtest/gtest.h>

#include <cmath>

#include "client/battle/hud/unit/battle_hud_unit_templates.h"
#include "client/battle/hud/unit/testing/hud_unit_test_util.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_view.h"
#include "client/battle/rules/battle_result.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using FontType = EffectNumberFontTable::FontType;

// Takes channels as 0–255 bytes and returns the 0–1 floats the engine's colours use, so 229
// becomes about 0.898.
engine::Color Rgba(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// The tolerance of 1e-4 is far below one byte step (1/255, about 0.0039), so a channel that is off
// by a single step still fails.
void ExpectColor(const engine::Color& a, const engine::Color& b) {
  EXPECT_NEAR(a.r, b.r, 1e-4f);
  EXPECT_NEAR(a.g, b.g, 1e-4f);
  EXPECT_NEAR(a.b, b.b, 1e-4f);
  EXPECT_NEAR(a.a, b.a, 1e-4f);
}

float Width(const engine::Component* c) { return c->gameObject()->rectTransform()->sizeDelta().x; }
bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }
// Rounds instead of truncating: a quotient such as 0.2 / (1/60) can land just under 12, and a
// plain cast would then lose a frame.
int Frames(double seconds, double dt) { return static_cast<int>(std::lround(seconds / dt)); }

// The unit gauge's editor values: HP bar 200 wide, 10 at no HP; MP bar 100; one SP gauge 200.
class BattleHudGauge : public ::testing::Test {
 protected:
  // The templates are registered here because Make instantiates UnitGauge from them under this
  // canvas.
  void SetUp() override {
    RegisterBattleHudUnitTemplates();
    world.Tick();
    canvas = engine::testing::MakeCanvas("Canvas");
  }
  // The time scale is static state, so a speed set by one test would carry over into the next
  // without this reset.
  void TearDown() override { engine::Time::SetTimeScale(1); }

  // Builds a fresh gauge under the shared canvas and points presenter and view at it. Tests that
  // loop call it once per case; the earlier gauge is not destroyed here, only no longer
  // referenced. The texts get their font before Initialize writes the first values into them.
  void Make(int64_t hp, int64_t hpLimit, int32_t sp, int32_t spLimit, int32_t mp) {
    auto* root = engine::InstantiateTemplate(BattleHudUnitTemplates::UnitGauge, canvas->transform());
    testing::GiveTextsAFont(root);
    presenter = root->GetComponent<InGameHpSpGaugePresenter>();
    view = root->GetComponent<InGameHpSpGaugeView>();
    presenter->Initialize(std::make_shared<InGameHpSpGaugeModel>(1, 1, hp, hpLimit, sp, spLimit, mp));
  }
  // The number the HP digits spell (ones first) and the font their sprites come from.
  int64_t HpShown() const {
    // Walks the digit images from the ones upwards and adds each digit times its place, reading
    // the digit from the last character of the sprite name. For 750 that is 0 + 50 + 700. The
    // first hidden image ends the number, so unused places have to be hidden, not just blank.
    int64_t value = 0, place = 1;
    for (LudraImageCustom* digit : view->_hpText->_view->_numberList) {
      if (!Shown(digit)) break;
      value += place * (digit->SpriteName().back() - '0');
      place *= 10;
    }
    return value;
  }
  bool HpDigitsIn(FontType font) const {
    // Only the ones digit is looked at. Searching backwards from position 0 matches the font's
    // prefix at the very start of the sprite name and nowhere else.
    const std::string& prefix = EffectNumberFontTable::FontNumberSpriteNameDic().at(font);
    return view->_hpText->_view->_numberList[0]->SpriteName().rfind(prefix, 0) == 0;
  }
  float MaxGaugeAlpha() const { return view->_spBarMaxGauge->color().a; }
  // The steps run as a coroutine of the presenter, and the returned handle tells a test whether
  // they have finished.
  engine::Coroutine Run(engine::Steps steps) { return presenter->StartCoroutine(std::move(steps)); }

  engine::TestWorld world;
  engine::Canvas* canvas = nullptr;
  InGameHpSpGaugePresenter* presenter = nullptr;
  InGameHpSpGaugeView* view = nullptr;
};

// 750 of 1000 HP gives 0.05 + 0.95 x 0.75 = 0.7625 of the 200 wide bar, or 152.5. SP 137 lies 37
// past the first 100; one whole segment of 25 comes off, which leaves 12 of 25. A limit of 200
// allows (2 - 1) x 4 + 1 = 5 levels.
TEST_F(BattleHudGauge, InitializeShowsTheModelsValues) {
  Make(750, 1000, 137, 200, 4);
  EXPECT_EQ(HpShown(), 750);
  EXPECT_FLOAT_EQ(Width(view->_hpBar), (0.05f + 0.95f * 0.75f) * 200);
  EXPECT_EQ(view->_spText->text(), "137");
  EXPECT_EQ(view->_spPointLabel->text(), "12");
  EXPECT_EQ(view->_maxSpPointLabel->text(), "25");
  EXPECT_EQ(view->_mpText->text(), "4");
  EXPECT_FLOAT_EQ(Width(view->_mpBar), 40);
  EXPECT_EQ(view->_spLvMaxValueText->text(), "5");
}

// The first level costs 100 SP and each further one 25. SP 137 has the rate 0.37 x 4 + 1 = 2.48,
// so the level reads 2 and the front bar is 0.48 x 200 = 96 wide. A whole rate such as 3 at SP 150
// draws a full front bar, not an empty one.
TEST_F(BattleHudGauge, SpValuesGiveRatesPointsAndLevelMaxima) {
  struct Case {
    int32_t sp, limit;
    const char* point;
    const char* segment;
    float frontWidth;
    const char* level;
    const char* levelMax;
    bool atMax;
  } cases[] = {
      // rate = sp / 100 below 100, else (sp / 100 - 1) x 4 + 1; front = (1 - (ceil(r) - r)) x 200
      {50, 200, "50", "100", 100, "Lv.0", "5", false}, {99, 200, "99", "100", 198, "Lv.0", "5", false},
      {100, 200, "0", "25", 200, "Lv.1", "5", false},  {137, 200, "12", "25", 96, "Lv.2", "5", false},
      {150, 200, "0", "25", 200, "Lv.3", "5", false},  {200, 200, "0", "25", 200, "Lv.5", "5", true},
      {99, 99, "99", "100", 198, "Lv.0", "0", true},   {150, 150, "0", "25", 200, "Lv.3", "3", true},
      {60, 100, "60", "100", 120, "Lv.0", "1", false},
  };
  Make(1000, 1000, 0, 200, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sp);
    presenter->SetSp(c.sp, c.limit);
    EXPECT_EQ(view->_spPointLabel->text(), c.point);
    EXPECT_EQ(view->_maxSpPointLabel->text(), c.segment);
    EXPECT_NEAR(Width(view->_frontSpBar), c.frontWidth, 1e-3f);
    EXPECT_EQ(view->_spLvText->text(), c.level);
    EXPECT_EQ(view->_spLvMaxValueText->text(), c.levelMax);
    // Being at the maximum means SP equals its limit, whatever the level: 99 of 99 shows the max
    // image at Lv.0, while 150 of 200 does not at Lv.3.
    EXPECT_EQ(Shown(view->_spBarMaxImage), c.atMax);
    // At the maximum the point labels and their slash are switched off as components; their texts
    // are still set, as the checks above show for 200 of 200.
    for (auto* label : {view->_spPointLabel, view->_spSlashLabel, view->_maxSpPointLabel}) EXPECT_EQ(label->enabled(), !c.atMax);
  }
}

// Drives the view directly with rates. The back layer shows the last full level and the front
// layer the one being filled: at 2.4 the back is full in the level 2 colour and the front is 0.4 x
// 200 = 80 wide in the level 3 colour. At 0 the width formula still gives a full front bar, so it
// is the transparent colour that hides it; a negative rate draws the same. The max gauge appears
// from rate 1 on.
TEST_F(BattleHudGauge, SpBarLayersAndColoursByRate) {
  struct Case {
    float rate;
    float backWidth, frontWidth;
    engine::Color back, front;
    bool maxGauge;
  } cases[] = {
      {0, 0, 200, Rgba(0, 0, 0, 0), Rgba(0, 0, 0, 0), false},
      {0.5f, 0, 100, Rgba(0, 0, 0, 0), Rgba(229, 120, 11, 255), false},
      {1.0f, 200, 200, Rgba(0, 0, 0, 0), Rgba(229, 120, 11, 255), true},
      {1.5f, 200, 100, Rgba(229, 120, 11, 255), Rgba(229, 148, 34, 255), true},
      {2.4f, 200, 80, Rgba(229, 148, 34, 255), Rgba(235, 176, 59, 255), true},
      {-1.0f, 0, 200, Rgba(0, 0, 0, 0), Rgba(0, 0, 0, 0), false},
  };
  Make(1000, 1000, 0, 200, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    view->SetSpBarWidth(c.rate);
    EXPECT_NEAR(Width(view->_baseSpBar), c.backWidth, 1e-3f);
    EXPECT_NEAR(Width(view->_frontSpBar), c.frontWidth, 1e-3f);
    ExpectColor(view->_baseSpBar->color(), c.back);
    ExpectColor(view->_frontSpBar->color(), c.front);
    EXPECT_EQ(Shown(view->_spBarMaxGauge), c.maxGauge);
  }
  // The rates 0 and -1 are drawn without a level colour and must not be reported as a missing one.
  EXPECT_FALSE(world.LogContains("no SP bar colour"));
}

// At 5.5 the back stands for level 5 and the front for a sixth level that has no colour of its
// own, so both layers end up in the same colour. The front is still half filled: (1 - (6 - 5.5)) x
// 200 = 100.
TEST_F(BattleHudGauge, ARateAboveFiveDrawsInTheLevelFiveColourAndLogsOnce) {
  Make(1000, 1000, 0, 200, 0);
  view->SetSpBarWidth(6.0f);
  view->SetSpBarWidth(5.5f);
  ExpectColor(view->_frontSpBar->color(), Rgba(242, 222, 121, 255));
  ExpectColor(view->_baseSpBar->color(), Rgba(242, 222, 121, 255));
  EXPECT_NEAR(Width(view->_frontSpBar), 100, 1e-3f);
  // Two rates above five were set, yet the message may appear only once in the world's log.
  int logged = 0;
  for (const auto& entry : world.logs()) logged += entry.text.find("no SP bar colour") != std::string::npos;
  EXPECT_EQ(logged, 1);
}

// SP 100 and 135 are the rates 1 and 2.4 and blink slowly; 150 and 200 are the rates 3 and 5 and
// blink four times as fast.
TEST_F(BattleHudGauge, MaxGaugeBlinksWithTheRatesHalfPeriod) {
  struct Case {
    int32_t sp;
    float halfPeriod;
  } cases[] = {{100, 1.0f}, {135, 1.0f}, {150, 0.25f}, {200, 0.25f}};
  // Both frame rates must reach the same alpha after the same time: a half period of 0.25 s is 15
  // frames at 60 fps and 5 at 20 fps.
  for (double dt : {1.0 / 60.0, 1.0 / 20.0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << "dt " << dt << " sp " << c.sp);
      Make(1000, 1000, 0, 200, 0);
      presenter->SetSp(c.sp);
      EXPECT_FLOAT_EQ(view->SpLightHalfPeriod(), c.halfPeriod);
      EXPECT_FLOAT_EQ(MaxGaugeAlpha(), 0.2f);
      // Up to 1 in one half period, back to 0.2 in the next, and round again (the half periods
      // fall on whole frames here).
      for (float target : {1.0f, 0.2f, 1.0f}) {
        world.Ticks(Frames(c.halfPeriod, dt), dt);
        EXPECT_NEAR(MaxGaugeAlpha(), target, 1e-4f);
      }
      // SP 99 is the rate 0.99, just under the first full level, so the blink has to stop and
      // leave neither alpha nor period behind.
      presenter->SetSp(99);
      EXPECT_FALSE(Shown(view->_spBarMaxGauge));
      EXPECT_FLOAT_EQ(MaxGaugeAlpha(), 0);
      EXPECT_FLOAT_EQ(view->SpLightHalfPeriod(), 0);
    }
  }
}

TEST_F(BattleHudGauge, HpBarWidthPinchAndFont) {
  struct Case {
    int64_t hp, limit;
    float width;
    bool pinch;
  } cases[] = {
      {0, 200, 10, true},          // 0 HP keeps the bar's minimum
      {200, 200, 200, false},      //
      {2500, 10000, 57.5f, true},  // exactly a quarter is a pinch
      {2501, 10000, 57.519f, false},
  };
  Make(1000, 1000, 0, 200, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hp);
    presenter->SetHp(c.hp, c.limit);
    // The normal and the pinch bar are separate objects, and just one of them may be visible.
    const auto* shownBar = c.pinch ? view->_hpPinchBar : view->_hpBar;
    EXPECT_TRUE(Shown(shownBar));
    EXPECT_FALSE(Shown(c.pinch ? view->_hpBar : view->_hpPinchBar));
    EXPECT_NEAR(Width(shownBar), c.width, 1e-3f);
    EXPECT_TRUE(HpDigitsIn(c.pinch ? FontType::HpPinch : FontType::Hp));
    EXPECT_EQ(HpShown(), c.hp);
  }
  // The font changes with the width and shows at the next number.
  presenter->SetHp(1000, 1000);
  // Only the width is set here, so the digits already drawn keep their old sprites until SetHpText
  // draws again. This is why the presenter sets the width before the text.
  view->SetHpBarWidth(0.25f);
  EXPECT_EQ(view->HpFontType(), FontType::HpPinch);
  EXPECT_TRUE(HpDigitsIn(FontType::Hp));
  view->SetHpText(250);
  EXPECT_TRUE(HpDigitsIn(FontType::HpPinch));
}

// Limit and HP change in one call. A ratio taken against the old limit of 100 could not give the
// half-full bar expected here.
TEST_F(BattleHudGauge, ALimitIsStoredBeforeTheRatioIsTaken) {
  Make(100, 100, 0, 200, 0);
  presenter->SetHp(500, 1000);
  EXPECT_EQ(presenter->Model()->HpLimit, 1000);
  EXPECT_FLOAT_EQ(Width(view->_hpBar), (0.05f + 0.95f * 0.5f) * 200);
  EXPECT_EQ(HpShown(), 500);
  std::ostringstream dump;
  engine::DumpUiTree(dump, presenter->gameObject());
  // The dump lists widths beside values: hpWidth is 0.525 x 200 = 105, and spFront is 200 at 0 SP
  // because the rate 0 draws a full but transparent front bar.
  EXPECT_NE(dump.str().find("HpSpGauge(hp=500/1000 sp=0/200 mp=0 hpWidth=105 spFront=200 spBack=0 mpWidth=0)"), std::string::npos)
      << dump.str();
}

// MP is held between 0 and 10. The MP bar shrinks to 0 width, unlike the HP bar with its minimum
// of 10.
TEST_F(BattleHudGauge, SetMpShowsTheClampedValueBesideTheBar) {
  Make(1000, 1000, 0, 200, 3);
  presenter->SetMp(12);
  EXPECT_EQ(view->_mpText->text(), "10");
  EXPECT_FLOAT_EQ(Width(view->_mpBar), 100);
  presenter->SetMp(-2);
  EXPECT_EQ(view->_mpText->text(), "0");
  EXPECT_FLOAT_EQ(Width(view->_mpBar), 0);
}

TEST_F(BattleHudGauge, HpAnimationIsLinearOverTheAnimationTime) {
  // 60 and 30 fps, and speed 2 halving the 0.4 s.
  struct Case {
    double dt;
    float speed;
  } cases[] = {{1.0 / 60.0, 1}, {1.0 / 30.0, 1}, {1.0 / 60.0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dt " << c.dt << " speed " << c.speed);
    // The scale is set before the run starts; at speed 2 each half of the animation takes 0.1 s,
    // which is 6 frames at 60 fps.
    engine::Time::SetTimeScale(c.speed);
    Make(1000, 1000, 0, 200, 0);
    engine::Coroutine run = Run(presenter->DamageEnumerator(500));
    // The model has the final value as soon as the enumerator is made, before any tick; only the
    // view catches up, counting from PrevHp.
    EXPECT_EQ(presenter->Model()->Hp, 500);
    EXPECT_EQ(presenter->Model()->PrevHp, 1000);
    world.Ticks(Frames(0.2 / c.speed, c.dt), c.dt);
    // Half-way: ratio 0.75 and HP 750.
    EXPECT_NEAR(Width(view->_hpBar), (0.05f + 0.95f * 0.75f) * 200, 0.01f);
    EXPECT_EQ(HpShown(), 750);
    EXPECT_TRUE(run.IsRunning());
    world.Ticks(Frames(0.2 / c.speed, c.dt), c.dt);
    EXPECT_NEAR(Width(view->_hpBar), 105, 0.01f);
    EXPECT_EQ(HpShown(), 500);
    // The last values are already drawn; the waiting coroutine gets one more frame to notice that
    // its parts have ended.
    world.Tick(c.dt);
    EXPECT_FALSE(run.IsRunning());
    engine::Time::SetTimeScale(1);
  }
}

// With nothing to move, the steps still last 0.4 s, so whoever waits on them keeps the same
// timing. 21 frames (0.35 s) are too few and 27 (0.45 s) are enough.
TEST_F(BattleHudGauge, UpdateWithoutChangeStillTakesTheFullTime) {
  Make(800, 1000, 0, 200, 0);
  engine::Coroutine run = Run(presenter->UpdateHpEnumerator());
  world.Ticks(Frames(0.35, 1.0 / 60.0));
  EXPECT_TRUE(run.IsRunning());
  EXPECT_EQ(HpShown(), 800);
  world.Ticks(Frames(0.1, 1.0 / 60.0));
  EXPECT_FALSE(run.IsRunning());
}

// 5000 damage on 300 HP stops at 0, and 5000 healing stops at the limit of 1000.
TEST_F(BattleHudGauge, DamageAndHealStayInsideTheLimits) {
  Make(300, 1000, 0, 200, 0);
  engine::Coroutine run = Run(presenter->DamageEnumerator(int64_t{5000}));
  world.Ticks(30);
  EXPECT_EQ(presenter->Model()->Hp, 0);
  EXPECT_EQ(HpShown(), 0);
  // The normal bar is measured although 0 HP lies in the pinch range, so it has to follow the
  // width there too.
  EXPECT_FLOAT_EQ(Width(view->_hpBar), 10);
  run = Run(presenter->HealEnumerator(5000));
  world.Ticks(30);
  EXPECT_EQ(HpShown(), 1000);
  EXPECT_FLOAT_EQ(Width(view->_hpBar), 200);
}

// The first two hits add up to 300 and the third is skipped as already shown, which leaves 700 of
// 1000.
TEST_F(BattleHudGauge, AHitListIsAppliedOnce) {
  auto hit = [](int64_t damage, bool shown) {
    HitDamageData h;
    h.DamageData = std::make_shared<OneDamageDetailData>();
    h.DamageData->Damage = damage;
    h.DamageData->HasShowed = shown;
    return h;
  };
  std::vector<HitDamageData> hits{hit(100, false), hit(200, false), hit(50, true)};
  Make(1000, 1000, 0, 200, 0);
  engine::Coroutine run = Run(presenter->DamageEnumerator(hits));
  EXPECT_EQ(presenter->Model()->Hp, 700);
  // The list is passed as const, but the flags sit behind shared pointers, so the marks are
  // visible in the caller's hits.
  for (const auto& h : hits) EXPECT_TRUE(h.DamageData->HasShowed);
  world.Ticks(30);
  EXPECT_EQ(HpShown(), 700);
  run = Run(presenter->DamageEnumerator(hits));
  EXPECT_EQ(presenter->Model()->Hp, 700);
  // The second pass adds up to 0 damage but still records a previous value, so PrevHp moves from
  // 1000 to 700 and the number stands still.
  EXPECT_EQ(presenter->Model()->PrevHp, 700);
  world.Ticks(Frames(0.3, 1.0 / 60.0));
  EXPECT_TRUE(run.IsRunning());  // a damage of 0 still animates
}

TEST_F(BattleHudGauge, SpAnimationMovesLevelsAndBlinkButNotThePointLabels) {
  for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    SCOPED_TRACE(dt);
    Make(1000, 1000, 50, 200, 0);
    // The integer argument picks the overload that sets the SP; a float would be taken as a start
    // rate. The rate moves linearly by 1.5 in 0.4 s, so a quarter of the time adds 0.375.
    engine::Coroutine run = Run(presenter->UpdateSpEnumerator(125));  // rate 0.5 -> 2.0
    world.Ticks(Frames(0.1, dt), dt);
    // A quarter: rate 0.875, still level 1 without the max gauge.
    EXPECT_NEAR(Width(view->_frontSpBar), 0.875f * 200, 0.01f);
    ExpectColor(view->_frontSpBar->color(), Rgba(229, 120, 11, 255));
    EXPECT_FALSE(Shown(view->_spBarMaxGauge));
    world.Ticks(Frames(0.2, dt), dt);
    // Three quarters: rate 1.625, level 2 over a full level-1 back, blinking with the slow period.
    EXPECT_NEAR(Width(view->_frontSpBar), 0.625f * 200, 0.01f);
    ExpectColor(view->_frontSpBar->color(), Rgba(229, 148, 34, 255));
    ExpectColor(view->_baseSpBar->color(), Rgba(229, 120, 11, 255));
    EXPECT_TRUE(Shown(view->_spBarMaxGauge));
    EXPECT_FLOAT_EQ(view->SpLightHalfPeriod(), 1.0f);
    // The point labels still read as they did for SP 50: they are written by SetSp and not by the
    // animation.
    EXPECT_EQ(view->_spPointLabel->text(), "50");
    EXPECT_EQ(view->_maxSpPointLabel->text(), "100");
    world.Ticks(Frames(0.1, dt) + 1, dt);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(view->_spText->text(), "125");
    EXPECT_EQ(view->_spPointLabel->text(), "50");
    EXPECT_FALSE(Shown(view->_spBarMaxImage));
  }
}

// 180 + 50 is cut to the limit of 200, so the rate runs from 4.2 to 5. The model is full at once,
// but the max image waits until the bar has arrived.
TEST_F(BattleHudGauge, SpGainPastTheLimitStopsThereAndShowsTheMaxImageAtTheEnd) {
  Make(1000, 1000, 180, 200, 0);
  engine::Coroutine run = Run(presenter->GetSpEnumerator(50));
  EXPECT_EQ(presenter->Model()->Sp, 200);
  world.Ticks(Frames(0.2, 1.0 / 60.0));
  EXPECT_FALSE(Shown(view->_spBarMaxImage));
  world.Ticks(Frames(0.2, 1.0 / 60.0) + 1);
  EXPECT_FALSE(run.IsRunning());
  EXPECT_TRUE(Shown(view->_spBarMaxImage));
  EXPECT_NEAR(Width(view->_frontSpBar), 200, 1e-3f);
  ExpectColor(view->_frontSpBar->color(), Rgba(242, 222, 121, 255));
}

// From 2 to 6 MP, half the time gives 4 in the number and 40 in the bar, so the two stay in step.
TEST_F(BattleHudGauge, MpAnimationRunsBarAndNumberTogether) {
  Make(1000, 1000, 0, 200, 2);
  engine::Coroutine run = Run(presenter->MpRecoverEnumerator(4));
  world.Ticks(Frames(0.2, 1.0 / 60.0));
  EXPECT_NEAR(Width(view->_mpBar), 40, 0.01f);
  EXPECT_EQ(view->_mpText->text(), "4");
  world.Ticks(Frames(0.2, 1.0 / 60.0) + 1);
  EXPECT_FALSE(run.IsRunning());
  EXPECT_NEAR(Width(view->_mpBar), 60, 0.01f);
  EXPECT_EQ(view->_mpText->text(), "6");
}

TEST_F(BattleHudGauge, CommandTextSitsByItsReadingAndGreysWhenDone) {
  Make(1000, 1000, 0, 200, 0);
  EXPECT_FALSE(Shown(view->_commandTextBg));
  InGameCommandData command(nullptr, kCommandModeNone);
  command.SetUsedCommandName("Fire Lance");
  command.SetUsedCommandRuby("reading");
  presenter->SetCommandText(command);
  EXPECT_EQ(view->_commandText->text(), "Fire Lance");
  EXPECT_EQ(view->_commandRubyText->text(), "reading");
  EXPECT_FLOAT_EQ(view->_commandText->gameObject()->rectTransform()->anchoredPosition().y, 2);
  EXPECT_TRUE(Shown(view->_commandTextBg));
  // Without a reading the name moves from y 2 to y 8, and the old reading must be cleared, not
  // left standing.
  command.SetUsedCommandRuby("");
  presenter->SetCommandText(command);
  EXPECT_EQ(view->_commandRubyText->text(), "");
  EXPECT_FLOAT_EQ(view->_commandText->gameObject()->rectTransform()->anchoredPosition().y, 8);

  presenter->SetCommandTextEnableColor(false);
  ExpectColor(view->_commandText->color(), {0.5f, 0.5f, 0.5f, 1});
  ExpectColor(view->_commandRubyText->color(), {0.5f, 0.5f, 0.5f, 1});
  presenter->SetCommandTextEnableColor(true);
  ExpectColor(view->_commandText->color(), {1, 1, 1, 1});
}

TEST_F(BattleHudGauge, FadesTakeTheirTimeAndZeroIsImmediate) {
  Make(1000, 1000, 0, 200, 0);
  auto* group = view->_canvasGroup;
  // No tick follows, so a duration of 0 has to take effect while the coroutine is being started.
  Run(presenter->FadeOutEnumerator(0));
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  engine::Coroutine run = Run(presenter->FadeInEnumerator(0.2f));
  // Six frames are half of the 0.2 s fade; with seven more the total is 13, one past the 12 that
  // the fade itself needs.
  world.Ticks(6);
  EXPECT_GT(group->alpha(), 0);
  EXPECT_LT(group->alpha(), 1);
  world.Ticks(7);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_FALSE(run.IsRunning());
}

}  // namespace
}  // namespace Ludra
