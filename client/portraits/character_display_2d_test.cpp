// Showing a character as a 2D model through the utility: two shows of a character not yet loaded
// load it once and only the newer one runs; a show whose character goes before its fade-in ends
// without its callback; a second show of a kept (even hidden) character neither fades nor waits.
#include <gtest/gtest.h>

#include "client/characters3d/testing/portrait_test_fixture.h"

namespace Ludra {
namespace {

class CharacterDisplay2D : public portrait_testing::PortraitFixture {
 protected:
  void SetUp() override {
    PortraitFixture::SetUp();
    InstallPortrait(25, 1);
  }
  CharacterCubismManager* M() { return CharacterCubismManager::Instance(); }
  void Show(engine::Vector2 at, int* calls, engine::Ref<CharacterCubismManagePresenter>* shown) {
    CubismCharacterUtility::ShowCubismCharacterAndPlayAnim({25, 1, at}, {101, 11, 11, false}, std::nullopt,
                                                           [calls, shown](CharacterCubismManagePresenter* m) {
                                                             ++*calls;
                                                             if (shown) *shown = m;
                                                           });
  }
};

TEST_F(CharacterDisplay2D, TwoShowsOfANewCharacterLoadItOnceAndRunTheNewerOnly) {
  int first = 0, second = 0;
  engine::Ref<CharacterCubismManagePresenter> shown;
  Show({100, 0}, &first, nullptr);
  Show({-200, 30}, &second, &shown);
  EXPECT_EQ(M()->Characters().size(), 1u) << "one load";
  ASSERT_TRUE(world_->TickUntil([&] { return second > 0; }, 30));
  world_->Ticks(5);
  EXPECT_EQ(first, 0) << "the older task was replaced";
  EXPECT_EQ(second, 1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->_view->CharacterRoot()->anchoredPosition(), (engine::Vector2{-200, 30}));
  EXPECT_FLOAT_EQ(shown->Character()->Alpha(), 1.0f);
}

TEST_F(CharacterDisplay2D, AShowWhoseCharacterGoesBeforeItsFadeInNeverCallsBack) {
  int calls = 0;
  Show({0, 0}, &calls, nullptr);
  // The task has run (the new model transparent) and waits its frame: the character goes now,
  // before that frame.
  CharacterCubismManagePresenter* arrived = nullptr;
  ASSERT_TRUE(world_->TickUntil(
      [&] {
        auto cached = M()->CachedCharacters();
        arrived = cached.empty() ? nullptr : cached.front();
        return arrived && arrived->IsActive() && arrived->Character() && arrived->Character()->Alpha() == 0.0f;
      },
      30));
  ASSERT_EQ(calls, 0);
  engine::Object::DestroyImmediate(arrived->gameObject());
  world_->Ticks(10);
  EXPECT_EQ(calls, 0);
}

TEST_F(CharacterDisplay2D, ASecondShowOfAKeptHiddenCharacterShowsItAtOnceWithoutAFade) {
  int first = 0, second = 0;
  engine::Ref<CharacterCubismManagePresenter> shown;
  Show({0, 0}, &first, &shown);
  ASSERT_TRUE(world_->TickUntil([&] { return first > 0; }, 30));
  M()->AllHideCubismCharacter();
  ASSERT_FALSE(shown->IsActive());
  shown->SetOpacity(0.5f);
  Show({40, 8}, &second, nullptr);
  EXPECT_EQ(second, 1) << "called back within the request, no frame waited";
  EXPECT_TRUE(shown->IsActive());
  EXPECT_EQ(shown->_view->CharacterRoot()->anchoredPosition(), (engine::Vector2{40, 8}));
  world_->Ticks(3);
  EXPECT_FLOAT_EQ(shown->Character()->Alpha(), 0.5f) << "a kept character is not faded";
}

}  // namespace
}  // namespace Ludra
