// The battle fader frame by frame: the tween, preset and curve forms, duration 0, `Unset`, a
// closed curtain swallowing a tap, and the HUD names the battle plays on it.
#include <gtest/gtest.h>

#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/director/cinema_director_companions.h"
#include "engine/anim/animation_curve.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

class BattleHudFader : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = engine::testing::MakeCanvas("Canvas");
    button = engine::testing::MakeButton("Behind", canvas->transform(), {0, 0}, {200, 200});
    button->onClick.AddListener([this] { ++clicks; });
    auto* root = engine::GameObject::CreateUI("FaderRoot", canvas->transform());
    engine::RectTransformUtility::StretchToParent(root->rectTransform());
    battle.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>();
    table = std::make_shared<InGameHudSequenceTable>();
    BattleHudRoots roots;
    roots.FaderRoot = root->transform();
    fader = CreateBattleHudPresenters(roots, battle, table.get()).Fader;
    ASSERT_NE(fader, nullptr);
    world.Tick(0.25);
  }
  float Alpha() const { return fader->view->canvasGroup->alpha(); }
  bool ImageShown() const { return fader->view->image->gameObject()->activeSelf(); }
  // The alpha seen at each frame of 0.25 s while `steps` runs (the first read at its start).
  std::vector<float> Frames(engine::Steps steps, bool* hiddenAtEnd = nullptr) {
    std::vector<float> seen;
    engine::Coroutine c = fader->StartCoroutine(std::move(steps));
    for (int i = 0; i < 20 && c.IsRunning(); ++i) {
      seen.push_back(Alpha());
      world.Tick(0.25);
    }
    seen.push_back(Alpha());
    if (hiddenAtEnd) *hiddenAtEnd = !ImageShown() && !fader->view->canvasGroup->blocksRaycasts();
    return seen;
  }

  engine::TestWorld world;
  engine::Canvas* canvas = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
  InGameBattleModel battle;
  std::shared_ptr<InGameHudSequenceTable> table;
  InGameFaderPresenter* fader = nullptr;
};

TEST_F(BattleHudFader, PresetAndCurveFormsFrameByFrame) {
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(ImageShown());
  const auto linear = static_cast<int32_t>(Zel::Common::PresetEase::Linear);
  const auto inQuad = static_cast<int32_t>(Zel::Common::PresetEase::InQuad);
  EXPECT_EQ(Frames(fader->FadeOutEnumerator(1, linear)), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  EXPECT_TRUE(ImageShown());
  EXPECT_TRUE(fader->view->canvasGroup->blocksRaycasts());
  bool hidden = false;
  // 1 - t^2 at t = 0, 0.25, 0.5, 0.75; the last step opens the curtain: alpha 0, image hidden.
  EXPECT_EQ(Frames(fader->FadeInEnumerator(1, inQuad), &hidden), (std::vector<float>{1, 0.9375f, 0.75f, 0.4375f, 0}));
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(fader->view->IsShowing());
  // A curve: its value at each step, then its value at 1.
  auto curve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 0.8f));
  EXPECT_EQ(Frames(fader->FadeOutEnumerator(0.5f, curve)), (std::vector<float>{0, 0.4f, 0.8f}));
}

TEST_F(BattleHudFader, DurationZeroAndUnset) {
  const auto linear = static_cast<int32_t>(Zel::Common::PresetEase::Linear);
  const auto unset = static_cast<int32_t>(Zel::Common::PresetEase::Unset);
  // Duration 0 ends in the same step.
  engine::Coroutine close = fader->StartCoroutine(fader->FadeOutEnumerator(0, linear));
  EXPECT_FALSE(close.IsRunning());
  EXPECT_EQ(Alpha(), 1);
  engine::Coroutine open = fader->StartCoroutine(fader->FadeInEnumerator(0, linear));
  EXPECT_FALSE(open.IsRunning());
  EXPECT_FALSE(ImageShown());
  // Unset is 0 throughout: a close shows nothing until it ends at 1, an open stays covered.
  EXPECT_EQ(Frames(fader->FadeOutEnumerator(0.5f, unset)), (std::vector<float>{0, 0, 1}));
  bool hidden = false;
  EXPECT_EQ(Frames(fader->FadeInEnumerator(0.5f, unset), &hidden), (std::vector<float>{1, 1, 0}));
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(fader->view->IsShowing());
}

TEST_F(BattleHudFader, TheBattlesNamesAndAClosedCurtainSwallowsATap) {
  auto play = [this](const std::string& name) {
    engine::Coroutine c = fader->StartCoroutine(table->PlayEnumerator(name));
    for (int i = 0; i < 40 && c.IsRunning(); ++i) world.Tick(0.05);
    return !c.IsRunning();
  };
  ASSERT_TRUE(play("Fader.FadeImmediate"));
  EXPECT_EQ(Alpha(), 1);
  engine::InputSimulator::Tap(button->gameObject());
  world.Ticks(2);
  EXPECT_EQ(clicks, 0) << "the curtain takes the tap";
  ASSERT_TRUE(play("Fader.SetColor(white)"));
  EXPECT_EQ(fader->view->image->color(), (engine::Color{1, 1, 1, 1}));
  ASSERT_TRUE(play("Fader.FadeIn(0.4)"));
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(ImageShown());
  engine::InputSimulator::Tap(button->gameObject());
  world.Ticks(2);
  EXPECT_EQ(clicks, 1);
  // The co-op root's close: 0.2 s.
  engine::Coroutine c = fader->StartCoroutine(table->PlayEnumerator("FaderOut"));
  world.Ticks(3, 0.05);
  EXPECT_TRUE(c.IsRunning());
  world.Ticks(2, 0.05);
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(Alpha(), 1);
  ASSERT_TRUE(play("Fader.HideImmediate(black)"));
  EXPECT_EQ(Alpha(), 0);
  EXPECT_EQ(fader->view->image->color(), (engine::Color{0, 0, 0, 1}));
  ASSERT_TRUE(play("Fader.ShowImmediate(black)"));
  EXPECT_EQ(Alpha(), 1);
}

}  // namespace
}  // namespace Ludra
