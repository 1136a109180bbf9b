/*
 * Checks the digit views and the focus light in a simulated world that moves only when ticked.
 * Each test builds its objects under a fresh canvas, calls the component and compares sprite
 * names, child counts or animated values. Ticks matter for two reasons: destroyed objects are
 * counted only after one, and the animation advances by the time passed to them. Error logs are
 * cleared before the calls that should produce them.
 */
#include <gtest/gtest.h>

#include "client/ui/framework/image/image_focus_animation.h"
#include "client/ui/framework/image/number_images.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/tween/ease.h"

using namespace Ludra;
using namespace engine;
using namespace engine::testing;
using Zel::UI::testing::MakeContainer;

namespace {

// A missing image or one without a sprite shows up as "-", so a gap fails the comparison instead
// of crashing it.
std::vector<std::string> SpriteNames(const std::vector<Ref<LudraImageCustom>>& list) {
  std::vector<std::string> out;
  for (auto& im : list) out.push_back(im && im->sprite() ? im->sprite()->name() : "-");
  return out;
}

class NumberImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
  }
  TestWorld world;
  Canvas* canvas = nullptr;
};

TEST_F(NumberImagesTest, ImageNumberViewDrawsOneImagePerDigitAndClearsTheLastCall) {
  std::vector<std::string> names;
  // The names must match those SpriteNameUtility builds for gold digits, as SetNum looks the
  // sprites up by them.
  for (int i = 0; i < 10; ++i) names.push_back("num_gold_" + std::to_string(i));
  GameObject* row = MakeRect("Row", canvas->transform(), {}, {400, 50});
  auto* view = row->AddComponent<ImageNumberView>();
  auto* base = MakeRect("Digit", row->transform())->AddComponent<LudraImageCustom>();
  base->SetSprite(MakeContainer(names), "num_gold_0");
  view->baseImg = base;
  view->imgParent = row->transform();
  // Zero still needs one image.
  view->SetNum(0, ImageNumberView::ImgType::Gold);
  EXPECT_EQ(SpriteNames(view->ImageNumberList()), (std::vector<std::string>{"num_gold_0"}));
  // 1205 has a zero in the middle, which must be drawn like any other digit, and it follows a call
  // whose image has to go.
  view->SetNum(1205, ImageNumberView::ImgType::Gold);
  EXPECT_EQ(SpriteNames(view->ImageNumberList()),
            (std::vector<std::string>{"num_gold_1", "num_gold_2", "num_gold_0", "num_gold_5"}));
  EXPECT_FALSE(base->gameObject()->activeSelf());
  // The image of the first call is destroyed, and the tick lets that take effect before the
  // children are counted.
  world.Tick();
  EXPECT_EQ(row->transform()->childCount(), 1 + 4);  // the template and the second call's images
  world.ClearLogs();
  view->SetNum(-3, ImageNumberView::ImgType::Gold);
  // 9 is outside the enum, so DrawNum takes its default branch and logs without changing the
  // sprite.
  view->DrawNum(base, 1, static_cast<ImageNumberView::ImgType>(9));
  world.Tick();
  // Only the template is left, because SetNum clears the row before it refuses the negative
  // number.
  EXPECT_EQ(row->transform()->childCount(), 1);
  EXPECT_TRUE(world.LogContains("negative number"));
  EXPECT_TRUE(world.LogContains("unknown image type 9"));
  // 99 and 100 sit on either side of a power of ten, where an off-by-one in the loop would show.
  EXPECT_EQ(ImageNumberView::GetDigit(99), 2);
  EXPECT_EQ(ImageNumberView::GetDigit(100), 3);
}

TEST_F(NumberImagesTest, NumberSpriteReusesItsImagesAndRefusesCharactersWithoutASprite) {
  std::vector<std::string> names{NumberSprite::PireodSpriteName};
  for (int i = 0; i < 10; ++i) names.push_back("vip_" + std::to_string(i));
  // The component is set up inside a template so that its format and base image are already in
  // place when the instance wakes and builds its character table.
  Templates::Register("Vip", [names] {
    GameObject* g = GameObject::CreateUI("Vip");
    auto* ns = g->AddComponent<NumberSprite>();
    ns->_numberFormat = "vip_{0}";
    GameObject* base = GameObject::CreateUI("Char", g->transform());
    auto* im = base->AddComponent<LudraImageCustom>();
    im->SetSprite(MakeContainer(names), "");
    ns->_spriteBase = im;
    return g;
  });
  auto* ns = InstantiateTemplate("Vip", canvas->transform())->GetComponent<NumberSprite>();
  EXPECT_FALSE(ns->_spriteBase->gameObject()->activeSelf());
  ns->SetNumber(123);
  // This is a copy of the references, so it still names all three images after the component has
  // dropped one.
  std::vector<Ref<LudraImageCustom>> first = ns->Images();
  ns->SetValue(45);
  EXPECT_EQ(SpriteNames(ns->Images()), (std::vector<std::string>{"vip_4", "vip_5"}));
  // The same objects must come back, not merely equal sprites: shortening 123 to 45 reuses the
  // first two.
  EXPECT_EQ(ns->Images()[0].get(), first[0].get());
  EXPECT_EQ(ns->Images()[1].get(), first[1].get());
  world.Tick();
  EXPECT_FALSE(first[2]);  // the surplus image is destroyed
  ns->SetNumber(1234);
  EXPECT_EQ(ns->Images().size(), 4u);
  EXPECT_EQ(ns->Images()[0].get(), first[0].get());
  // The text is drawn as given, so the leading zeros get images of their own, which an int of 7
  // would not.
  ns->SetNumber(std::string("007"));
  EXPECT_EQ(SpriteNames(ns->Images()), (std::vector<std::string>{"vip_0", "vip_0", "vip_7"}));
  ns->SetNumber(2.5f);
  EXPECT_EQ(SpriteNames(ns->Images()), (std::vector<std::string>{"vip_2", NumberSprite::PireodSpriteName, "vip_5"}));
  // Values whose text has no sprite are refused before anything changes.
  for (auto bad : {std::function<void()>([&] { ns->SetNumber(-4); }), std::function<void()>([&] { ns->SetNumber(1e10f); }),
                   std::function<void()>([&] { ns->SetNumber(std::string("12a")); })}) {
    world.ClearLogs();
    bad();
    // The shortened tag matches the log of both SetNumber and CreateStringSprite.
    EXPECT_TRUE(world.LogContains("[NumberSprite"));
    EXPECT_EQ(SpriteNames(ns->Images()), (std::vector<std::string>{"vip_2", NumberSprite::PireodSpriteName, "vip_5"}));
  }
}

TEST_F(NumberImagesTest, FocusLightFadesInOneSecondWhateverTheGrowthTime) {
  Templates::Register("Focus", [] {
    GameObject* g = GameObject::CreateUI("Focus");
    auto* light = GameObject::CreateUI("Light", g->transform())->AddComponent<LudraImageCustom>();
    auto* focus = g->AddComponent<ImageFocusAnimation>();
    focus->_tutorialLight = light;
    // Two seconds of growth differ from the one-second fade, so the two timings can be told apart.
    focus->_duration = 2;
    return g;
  });
  auto* focus = InstantiateTemplate("Focus", canvas->transform())->GetComponent<ImageFocusAnimation>();
  Transform* light = focus->_tutorialLight->transform();
  auto alpha = [&] { return focus->_tutorialLight->color().a; };
  EXPECT_EQ(alpha(), 1.0f);
  world.Ticks(5, 0.1);                                                         // 0.5 s into the loop
  EXPECT_NEAR(alpha(), 1 - tween::Evaluate(tween::kDefaultEase, 0.5f), 1e-4);  // the library's default ease
  // The scale grows evenly by 0.1 per second: 0.5 s gives 1.05, 1.5 s gives 1.15, and 0.2 s into
  // the second loop gives 1.02.
  EXPECT_NEAR(light->localScale().x, 1.05f, 1e-4);
  world.Ticks(10, 0.1);  // 1.5 s: invisible for the rest of the growth
  EXPECT_NEAR(alpha(), 0.0f, 1e-6);
  EXPECT_NEAR(light->localScale().x, 1.15f, 1e-4);
  world.Ticks(7, 0.1);  // 2.2 s: started over
  EXPECT_NEAR(alpha(), 1 - tween::Evaluate(tween::kDefaultEase, 0.2f), 1e-4);
  EXPECT_NEAR(light->localScale().x, 1.02f, 1e-4);
  // Disabling has to leave a defined end state whatever the moment in the loop: transparent, scale
  // reset and the object inactive.
  focus->SetEnabled(false);
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_EQ(light->localScale(), (Vector3{1, 1, 0}));
  EXPECT_FALSE(focus->gameObject()->activeSelf());
}

}  // namespace
