// The world-raid boss's stacked HP bars and the digit-sprite number, on a frame-stepped world.
#include <gtest/gtest.h>

#include "client/battle/presentation/models/effect_number_font.h"
#include "client/battle/presentation/models/in_game_world_raid_boss_hp_gauge.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"

namespace Ludra {
namespace {

using Gauge = InGameWorldRaidBossHpGauge;
constexpr int64_t kBar = Gauge::HpPerBar;

TEST(BattlePresentationModels, BossGaugeLayoutOfStackedBars) {
  struct Case {
    const char* name;
    int64_t maxHp, currentHp;
    int32_t images;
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

class BattlePresentationModelsGauge : public ::testing::Test {
 protected:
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
  Gauge* gauge = nullptr;
  engine::CanvasGroup* group = nullptr;
};

TEST_F(BattlePresentationModelsGauge, InitializeDrawsTheStoredHpAndARatioAloneChangesNothing) {
  Build(8);
  gauge->Initialize(1'300'000'000, 1'050'000'000);
  EXPECT_EQ(Front(), "boss_bar_5");
  EXPECT_FLOAT_EQ(FrontWidth(), 75);
  EXPECT_FLOAT_EQ(gauge->_frontHpBar->gameObject()->rectTransform()->sizeDelta().y, 20);
  EXPECT_TRUE(BackShown());
  EXPECT_EQ(gauge->_backHpBar->SpriteName(), "boss_bar_4");
  EXPECT_FALSE(world.LogContains("bar images"));

  gauge->SetHpBarWidth(0.1f);  // a ratio that does not match the stored HP
  EXPECT_EQ(Front(), "boss_bar_5");
  EXPECT_FLOAT_EQ(FrontWidth(), 75);
  EXPECT_FLOAT_EQ(gauge->CurrentRatio(), 0.1f);
}

TEST_F(BattlePresentationModelsGauge, FourImagesOrFewerAreAnError) {
  Build(4);
  gauge->Initialize(1'000'000'000, 1'000'000'000);
  EXPECT_TRUE(world.LogContains("[InGameWorldRaidBossHpGauge.Initialize]"));
  EXPECT_EQ(Front(), "boss_bar_3");  // bar 5 clamps to the last image
}

TEST_F(BattlePresentationModelsGauge, AnimationShowsTheNewHpAtOnceTweensTheRatioAndFadesOutAtZero) {
  for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    SCOPED_TRACE(dt);
    Build(8);
    gauge->Initialize(1'300'000'000, 1'300'000'000);
    EXPECT_EQ(Front(), "boss_bar_6");
    EXPECT_FLOAT_EQ(FrontWidth(), 300);
    EXPECT_FLOAT_EQ(gauge->CurrentRatio(), 1);

    engine::Coroutine run = gauge->StartCoroutine(gauge->HpBarAnimationEnumerator(0, 1'300'000'000, 0));
    world.Tick(dt);
    EXPECT_EQ(Front(), "boss_bar_0");
    EXPECT_FLOAT_EQ(FrontWidth(), 0);
    EXPECT_FALSE(BackShown());
    // Linear over the 0.4 s animation time.
    world.Ticks(static_cast<int>(0.2 / dt + 0.5) - 1, dt);
    EXPECT_NEAR(gauge->CurrentRatio(), 0.5f, 0.09f);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // Then the 0.2 s fade-out.
    world.Ticks(static_cast<int>(0.25 / dt + 0.5), dt);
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

TEST_F(BattlePresentationModelsGauge, AnUpdateAboveZeroKeepsTheGaugeShown) {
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

class BattlePresentationModelsNumberFont : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* root = engine::GameObject::CreateUI("Number");
    presenter = root->AddComponent<InGameEffectNumberFontPresenter>();
    view = root->AddComponent<InGameEffectNumberFontView>();
    presenter->_view = view;
    view->_rectTransform = root->rectTransform();
    root->rectTransform()->SetSizeDelta({0, 40});
    for (int32_t i = 0; i < 6; ++i)
      view->_numberList.push_back(
          engine::GameObject::CreateUI("Digit" + std::to_string(i), root->transform())->AddComponent<LudraImageCustom>());
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (auto* image : view->_numberList) out.push_back(image->gameObject()->activeSelf() ? image->SpriteName() : "-");
    return out;
  }
  float Width() const { return view->_rectTransform->sizeDelta().x; }

  engine::TestWorld world;
  InGameEffectNumberFontPresenter* presenter = nullptr;
  InGameEffectNumberFontView* view = nullptr;
};

TEST_F(BattlePresentationModelsNumberFont, OneSpritePerDigitOnesFirst) {
  using F = EffectNumberFontTable::FontType;
  const std::string n = EffectNumberFontTable::FontNumberSpriteNameDic().at(F::Normal);
  const std::string c = EffectNumberFontTable::FontNumberSpriteNameDic().at(F::Critical);
  presenter->ChangeEffectNumberFont(0, F::Normal);
  EXPECT_EQ(Shown(), (std::vector<std::string>{n + "0", "-", "-", "-", "-", "-"}));
  EXPECT_FLOAT_EQ(Width(), 84);
  presenter->ChangeEffectNumberFont(10, F::Normal);
  EXPECT_EQ(Shown(), (std::vector<std::string>{n + "0", n + "1", "-", "-", "-", "-"}));
  EXPECT_FLOAT_EQ(Width(), 168);
  presenter->ChangeEffectNumberFont(905312, F::Critical);
  EXPECT_EQ(Shown(), (std::vector<std::string>{c + "2", c + "1", c + "3", c + "5", c + "0", c + "9"}));
  EXPECT_FLOAT_EQ(Width(), 6 * 84);
  EXPECT_FLOAT_EQ(view->_rectTransform->sizeDelta().y, 40);
  presenter->ChangeEffectNumberFont(7, F::Normal);  // fewer digits hide the images left over
  EXPECT_EQ(Shown(), (std::vector<std::string>{n + "7", "-", "-", "-", "-", "-"}));
}

TEST_F(BattlePresentationModelsNumberFont, MoreDigitsThanImagesLogsAndKeepsTheDisplay) {
  using F = EffectNumberFontTable::FontType;
  presenter->ChangeEffectNumberFont(42, F::Heal);
  auto before = Shown();
  presenter->ChangeEffectNumberFont(1234567, F::Heal);
  EXPECT_EQ(Shown(), before);
  EXPECT_FLOAT_EQ(Width(), 168);
  EXPECT_TRUE(world.LogContains("not enough digit images"));
}

}  // namespace
}  // namespace Ludra
