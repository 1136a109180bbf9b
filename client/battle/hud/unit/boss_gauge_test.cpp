// The world-raid boss's stacked HP bars, a gauge view of its own under the HP/SP gauge presenter.
#include <gtest/gtest.h>

#include "client/battle/hud/unit/battle_hud_unit_templates.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/in_game_world_raid_boss_hp_gauge.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"

namespace Ludra {
namespace {

using Gauge = InGameWorldRaidBossHpGauge;
// The literal cases below put one bar at 200,000,000 HP, so 1,050,000,000 is five full bars and a
// quarter of the next. Cases built from kBar follow a change of that size; those with literal HP
// do not.
constexpr int64_t kBar = Gauge::HpPerBar;

// Dividing the current HP by the bar size gives the zero-based front bar, and the remainder gives
// its width. The topmost bar is measured against its own smaller capacity: 1,300,000,000 leaves it
// 100,000,000, so full HP draws it at 1.0 rather than 0.5.
TEST(BattleHudBossGaugeLayout, StackedBars) {
  struct Case {
    const char* name;
    int64_t maxHp, currentHp;
    int32_t images;
    // These index the image list and are not bar numbers. Bars 0 to 4 take their own image; higher
    // ones cycle through the images from 5 on. With eight images bar 8 gives 5 + (8 - 5) % 3 = 5,
    // over bar 7 with image 7. A back index of -1 means nothing lies behind.
    int32_t front, back;
    double width;
  } cases[] = {
      {"full, topmost bar of 100,000,000", 1'300'000'000, 1'300'000'000, 8, 6, 5, 1.0},
      {"five full bars and a quarter", 1'300'000'000, 1'050'000'000, 8, 5, 4, 0.25},
      {"lowest bar, no back bar", 1'300'000'000, 150'000'000, 8, 0, -1, 0.75},
      {"no HP", 1'000'000'000, 0, 8, 0, -1, 0.0},
      {"one bar exactly, below the top", 1'000'000'001, kBar, 8, 1, 0, 0.0},
      {"seven bars with seven images cycle back", 2'000'000'000, 7 * kBar, 7, 5, 6, 0.0},
      {"cycling image behind its predecessor", 3'000'000'000, 7 * kBar + kBar / 2, 8, 7, 6, 0.5},
      {"cycle restarts behind the last image", 3'000'000'000, 8 * kBar + kBar / 2, 8, 5, 7, 0.5},
      // Full HP on an exact multiple: the top bar has no capacity and shows empty over a full one.
      {"exact multiple at full HP", 1'000'000'000, 1'000'000'000, 8, 5, 4, 0.0},
      {"exact multiple, one bar", kBar, kBar, 8, 1, 0, 0.0},
      // Five images hold the five lowest bars only; beyond them the last image is used.
      {"five images, sixth bar", 2'000'000'000, 6 * kBar, 5, 4, 4, 0.0},
      {"five images, fifth bar", 2'000'000'000, 5 * kBar + kBar / 4, 5, 4, 4, 0.25},
      // Too few images (an error at set-up): the indexes stay inside the list.
      {"three images", 1'000'000'000, 4 * kBar + kBar / 2, 3, 2, 2, 0.5},
      {"no images", 1'000'000'000, kBar / 2, 0, -1, -1, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto layout = Gauge::CalculateLayout(c.maxHp, c.currentHp, c.images);
    EXPECT_EQ(layout.frontIndex, c.front);
    EXPECT_EQ(layout.backIndex, c.back);
    EXPECT_DOUBLE_EQ(layout.widthRate, c.width);
  }
}

class BattleHudBossGauge : public ::testing::Test {
 protected:
  // Wires the gauge by hand and must run before Initialize. The front bar's 300 x 20 is the full
  // size that the width checks scale from, and each sprite name ends in its list index, so a name
  // check is an index check.
  void Build(int32_t images) {
    auto* root = engine::GameObject::CreateUI("BossGauge");
    gauge = root->AddComponent<Gauge>();
    group = root->AddComponent<engine::CanvasGroup>();
    gauge->_canvasGroup = group;
    auto* front = engine::GameObject::CreateUI("Front", root->transform());
    front->rectTransform()->SetSizeDelta({300, 20});
    gauge->_frontHpBar = front->AddComponent<LudraImageCustom>();
    gauge->_backHpBar = engine::GameObject::CreateUI("Back", root->transform())->AddComponent<LudraImageCustom>();
    for (int32_t i = 0; i < images; ++i) gauge->_barImages.push_back("boss_bar_" + std::to_string(i));
  }
  std::string Front() const { return gauge->_frontHpBar->SpriteName(); }
  float FrontWidth() const { return gauge->_frontHpBar->gameObject()->rectTransform()->sizeDelta().x; }
  bool BackShown() const { return gauge->_backHpBar->gameObject()->activeSelf(); }

  engine::TestWorld world;
  // Not owned: the objects live in the world, and a test that destroys the gauge must call Build
  // again before using these pointers.
  Gauge* gauge = nullptr;
  engine::CanvasGroup* group = nullptr;
};

TEST_F(BattleHudBossGauge, InitializeDrawsTheStoredHpAndARatioAloneChangesNothing) {
  Build(8);
  gauge->Initialize(1'300'000'000, 1'050'000'000);
  EXPECT_EQ(Front(), "boss_bar_5");
  EXPECT_FLOAT_EQ(FrontWidth(), 75);
  EXPECT_FLOAT_EQ(gauge->_frontHpBar->gameObject()->rectTransform()->sizeDelta().y, 20);
  EXPECT_TRUE(BackShown());
  EXPECT_EQ(gauge->_backHpBar->SpriteName(), "boss_bar_4");
  EXPECT_FALSE(world.LogContains("bar images"));

  // The ratio is kept for CurrentRatio only. The bars are drawn from the stored HP, so 0.1 leaves
  // the quarter-full bar at 75 of 300.
  gauge->SetHpBarWidth(0.1f);  // a ratio that does not match the stored HP
  EXPECT_EQ(Front(), "boss_bar_5");
  EXPECT_FLOAT_EQ(FrontWidth(), 75);
  EXPECT_FLOAT_EQ(gauge->CurrentRatio(), 0.1f);
}

// The error is logged but drawing goes on. 1,000,000,000 HP is exactly five bars, so the front bar
// is number 5 while the last of the four images is 3.
TEST_F(BattleHudBossGauge, FourImagesOrFewerAreAnError) {
  Build(4);
  gauge->Initialize(1'000'000'000, 1'000'000'000);
  EXPECT_TRUE(world.LogContains("[InGameWorldRaidBossHpGauge.Initialize]"));
  EXPECT_EQ(Front(), "boss_bar_3");  // bar 5 clamps to the last image
}

TEST_F(BattleHudBossGauge, AnimationShowsTheNewHpAtOnceTweensTheRatioAndFadesOutAtZero) {
  // Both frame rates must give the same timeline, so the tick counts below are derived from dt.
  for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    SCOPED_TRACE(dt);
    Build(8);
    gauge->Initialize(1'300'000'000, 1'300'000'000);
    EXPECT_EQ(Front(), "boss_bar_6");
    EXPECT_FLOAT_EQ(FrontWidth(), 300);
    EXPECT_FLOAT_EQ(gauge->CurrentRatio(), 1);

    // The arguments are the target ratio, the maximum HP and the new current HP. The bars use the
    // HP values, the tween uses the ratio.
    engine::Coroutine run = gauge->StartCoroutine(gauge->HpBarAnimationEnumerator(0, 1'300'000'000, 0));
    world.Tick(dt);
    EXPECT_EQ(Front(), "boss_bar_0");
    EXPECT_FLOAT_EQ(FrontWidth(), 0);
    EXPECT_FALSE(BackShown());
    // Linear over the 0.4 s animation time.
    world.Ticks(static_cast<int>(0.2 / dt + 0.5) - 1, dt);
    // The tolerance covers a frame of error: at 30 frames per second one frame moves the ratio by
    // 1/12, about 0.083.
    EXPECT_NEAR(gauge->CurrentRatio(), 0.5f, 0.09f);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // Then the 0.2 s fade-out.
    world.Ticks(static_cast<int>(0.25 / dt + 0.5), dt);
    // About 0.45 s have passed, so the ratio tween is over and the fade, which runs from 0.4 to
    // 0.6 s, is under way. The coroutine has to outlive both.
    EXPECT_FLOAT_EQ(gauge->CurrentRatio(), 0);
    EXPECT_LT(group->alpha(), 1);
    EXPECT_TRUE(run.IsRunning());
    world.Ticks(static_cast<int>(0.25 / dt + 0.5), dt);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FALSE(run.IsRunning());
    engine::Object::Destroy(gauge->gameObject());
    world.Tick(dt);
  }
}

// 650,000,000 HP is three full bars and a quarter, hence image 3 at 75 of 300 over image 2. Forty
// frames outlast the tween and a possible fade together, so an alpha still at 1 shows that no fade
// was started.
TEST_F(BattleHudBossGauge, AnUpdateAboveZeroKeepsTheGaugeShown) {
  Build(8);
  gauge->Initialize(1'300'000'000, 1'300'000'000);
  engine::Coroutine run = gauge->StartCoroutine(gauge->HpBarAnimationEnumerator(0.5f, 1'300'000'000, 650'000'000));
  world.Ticks(40);
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(Front(), "boss_bar_3");
  EXPECT_FLOAT_EQ(FrontWidth(), 75);
  EXPECT_EQ(gauge->_backHpBar->SpriteName(), "boss_bar_2");
  EXPECT_FLOAT_EQ(gauge->CurrentRatio(), 0.5f);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

// Through the presenter the animation is the boss gauge's: the virtual width and animation run.
TEST(BattleHudBossGaugePresenter, DrivesTheBossBars) {
  engine::TestWorld world;
  RegisterBattleHudUnitTemplates();
  auto* root = engine::InstantiateTemplate(BattleHudUnitTemplates::WorldRaidBossGauge);
  auto* presenter = root->GetComponent<InGameHpSpGaugePresenter>();
  auto* gauge = root->GetComponent<Gauge>();
  presenter->Initialize(std::make_shared<InGameHpSpGaugeModel>(0, 0, 1'300'000'000, 1'300'000'000, 0, 0, 0));
  EXPECT_EQ(gauge->_frontHpBar->SpriteName(), "ingame_gauge_boss_hp_6");
  engine::Coroutine run = presenter->StartCoroutine(presenter->DamageEnumerator(int64_t{250'000'000}));
  world.Tick();
  // 1,050,000,000 left: the sixth bar a quarter full over the fifth.
  EXPECT_EQ(gauge->_frontHpBar->SpriteName(), "ingame_gauge_boss_hp_5");
  EXPECT_EQ(gauge->_backHpBar->SpriteName(), "ingame_gauge_boss_hp_4");
  // A quarter of the template's front bar, which is 600 wide here, unlike the 300 of the
  // hand-built gauge.
  EXPECT_FLOAT_EQ(gauge->_frontHpBar->gameObject()->rectTransform()->sizeDelta().x, 150);
  world.Ticks(12);
  EXPECT_NEAR(gauge->CurrentRatio(), 1 - 0.5f * 250.0f / 1300.0f, 0.01f);  // linear, half-way at 0.2 s
  world.Ticks(13);
  EXPECT_FALSE(run.IsRunning());
  EXPECT_NEAR(gauge->CurrentRatio(), 1050.0f / 1300.0f, 1e-5f);
}

}  // namespace
}  // namespace Ludra
