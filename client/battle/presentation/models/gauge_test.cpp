// The digit-sprite number, on a frame-stepped world.
#include <gtest/gtest.h>

#include "client/battle/presentation/models/effect_number_font.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

// Presenter and view sit on one UI object and are linked by hand, with six digit images, so
// numbers up to 999999 fit.
class BattlePresentationModelsNumberFont : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* root = engine::GameObject::CreateUI("Number");
    presenter = root->AddComponent<InGameEffectNumberFontPresenter>();
    view = root->AddComponent<InGameEffectNumberFontView>();
    presenter->_view = view;
    view->_rectTransform = root->rectTransform();
    // The width starts at 0 and the height at 40, so a test can tell that the view sets the width
    // from the digit count and leaves the height alone.
    root->rectTransform()->SetSizeDelta({0, 40});
    for (int32_t i = 0; i < 6; ++i)
      view->_numberList.push_back(
          engine::GameObject::CreateUI("Digit" + std::to_string(i), root->transform())->AddComponent<LudraImageCustom>());
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    // A hidden image reads as "-" whatever sprite it still holds, so leftovers of a longer number
    // don't affect the comparison.
    for (auto* image : view->_numberList) out.push_back(image->gameObject()->activeSelf() ? image->SpriteName() : "-");
    return out;
  }
  float Width() const { return view->_rectTransform->sizeDelta().x; }

  // As a member, the world is constructed before SetUp runs and so exists when the objects are
  // created.
  engine::TestWorld world;
  InGameEffectNumberFontPresenter* presenter = nullptr;
  InGameEffectNumberFontView* view = nullptr;
};

TEST_F(BattlePresentationModelsNumberFont, OneSpritePerDigitOnesFirst) {
  using F = EffectNumberFontTable::FontType;
  const std::string n = EffectNumberFontTable::FontNumberSpriteNameDic().at(F::Normal);
  const std::string c = EffectNumberFontTable::FontNumberSpriteNameDic().at(F::Critical);
  // Zero still takes one digit, so image 0 stays shown and the width is 84 rather than 0.
  presenter->ChangeEffectNumberFont(0, F::Normal);
  EXPECT_EQ(Shown(), (std::vector<std::string>{n + "0", "-", "-", "-", "-", "-"}));
  EXPECT_FLOAT_EQ(Width(), 84);
  presenter->ChangeEffectNumberFont(10, F::Normal);
  EXPECT_EQ(Shown(), (std::vector<std::string>{n + "0", n + "1", "-", "-", "-", "-"}));
  EXPECT_FLOAT_EQ(Width(), 168);
  // Image 0 gets the 2 and image 5 the 9; the zero inside the number keeps its sprite, and six
  // digits give a width of 504.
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
  // Seven digits don't fit six images, so the call must change nothing: the two digits of 42 and
  // their width of 168 stay.
  presenter->ChangeEffectNumberFont(1234567, F::Heal);
  EXPECT_EQ(Shown(), before);
  EXPECT_FLOAT_EQ(Width(), 168);
  EXPECT_TRUE(world.LogContains("not enough digit images"));
}

}  // namespace
}  // namespace Ludra
