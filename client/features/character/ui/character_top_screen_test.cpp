// The character top screen: each menu type leads to its screen, any other type to none, and
// the formation button takes the player to the party formation screen, keeping the top below.
#include "client/features/character/ui/character_top_screen.h"

#include <gtest/gtest.h>

#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// Besides the four valid types it tries 0 and 5, the values just outside the range. The type is
// printed on failure to tell the cases apart.
TEST(CharacterTopMenu, EachTypeLeadsToItsScreen) {
  struct Case {
    int32_t type;
    std::optional<ScreenName> target;
  };
  for (const Case c : {Case{1, ScreenName::PartyFormationScreen}, Case{2, ScreenName::CharacterStrengthenListScreen},
                       Case{3, ScreenName::CharacterSkillStrengthenListScreen}, Case{4, ScreenName::CharacterListScreen},
                       Case{0, std::nullopt}, Case{5, std::nullopt}})
    EXPECT_EQ(CharacterTopScreenPresenter::MenuTarget(c.type), c.target) << c.type;
}

// Opens screens through the real transition manager in a ticking world, with the screen under test
// built from its own template.
class CharacterTopScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCharacterTopScreenTemplate();
    // A stand-in formation screen: only where the button leads is under test here.
    engine::Templates::Register(std::string(ScreenNameText(ScreenName::PartyFormationScreen)), [] {
      engine::GameObject* root = engine::GameObject::CreateUI("PartyFormationScreen");
      root->AddComponent<engine::Canvas>();
      auto* p = root->AddComponent<Target>();
      p->_view = root->AddComponent<LudraScreenView>();
      return root;
    });
    world.Tick();
  }
  // Templates and singletons outlive a single test, so both are cleared here to keep one test's
  // screens and manager out of the next.
  void TearDown() override {
    engine::Templates::Unregister(std::string(ScreenNameText(ScreenName::PartyFormationScreen)));
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
  }
  // SetUp can use this type above its declaration because member function bodies are compiled
  // against the complete class.
  struct Target : LudraScreenPresenter {
    ScreenName GetScreenName() const override { return ScreenName::PartyFormationScreen; }
  };
  // Ticks until the named screen is current and the change has finished, up to a limit of 600. The
  // name is tested again at the end, since after a timeout `screen` may hold another screen; that
  // case returns null.
  ScreenPresenterBase* ArriveAt(ScreenName name) {
    auto* m = LudraTransitionScreenManager::Instance();
    ScreenPresenterBase* screen = nullptr;
    world.TickUntil(
        [&] {
          screen = m->CurrentScreen();
          return screen && screen->GetScreenName() == name && !m->IsScreenChanging();
        },
        600);
    return screen && screen->GetScreenName() == name ? screen : nullptr;
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(CharacterTopScreenFixture, CharacterTopFormationButtonOpensTheFormationKeepingTheTop) {
  auto* m = LudraTransitionScreenManager::Instance();
  m->MoveScreen(ScreenName::CharacterTopScreen, {.dispose = true});
  auto* top = dynamic_cast<CharacterTopScreenPresenter*>(ArriveAt(ScreenName::CharacterTopScreen));
  ASSERT_NE(top, nullptr);
  auto* view = dynamic_cast<CharacterTopScreenView*>(top->_view.get());
  ASSERT_EQ(view->Buttons.size(), 4u);
  // Index 0 is the formation button because the template adds the buttons in menu order.
  EXPECT_EQ(view->Buttons[0].Button->gameObject()->name(), "Formation");
  EXPECT_TRUE(engine::testing::Tap(view->Buttons[0].Button));
  ASSERT_NE(ArriveAt(ScreenName::PartyFormationScreen), nullptr);
  // Finding the top on the stack shows that the move did not dispose of it.
  EXPECT_TRUE(m->FindStackScreen(ScreenName::CharacterTopScreen)) << "the top stays below";
}

}  // namespace
}  // namespace Ludra
