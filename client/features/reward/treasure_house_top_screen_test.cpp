// The treasure house: its fixed menu, the moves to the three destinations, the guide's place and
// the welcome voice only on arrival, not on the way back from a destination.
#include "client/features/reward/treasure_house_top_screen.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/features/reward/reward_install.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// Stands in for the three destinations (their own areas' screens).
template <ScreenName Name>
class TreasureHouseTestDestination : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return Name; }
};

// Gives a destination's name a bare screen, so that MoveScreen has something to build when a menu
// cell is tapped.
template <ScreenName Name>
void TreasureHouseTestRegister() {
  const std::string name(ScreenNameText(Name));
  engine::Templates::Register(name, [name] {
    LudraScreenView* view = nullptr;
    return BuildScreenTemplateRoot<TreasureHouseTestDestination<Name>>(name, view);
  });
}

class TreasureHouseTop : public testing_support::ClientScenario {
 protected:
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    ClientScenario::SetUp();
    // Loaded before any screen opens, because the cells translate their title keys while they are
    // being set up.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nTreasureHouseTopMenu_Flashback,Memories\nTreasureHouseTopMenu_Closeness,Bonds\n"
                            "TreasureHouseTopMenu_Achievement,Titles\nNoti,!\n");
    InstallReward();
    TreasureHouseTestRegister<ScreenName::StoryRecollectionScreen>();
    TreasureHouseTestRegister<ScreenName::ClosenessCharacterListScreen>();
    TreasureHouseTestRegister<ScreenName::AchievementScreen>();
    // Only the guide's id yields -325 and other ids yield 0, so the position check in the menu
    // test also proves that the right id was passed.
    QuestEntryServices::Get().questSelectCharacterPosition = [](int32_t id) {
      return engine::Vector2{id == TreasureHouseTopScreenPresenter::GuideCharacterId ? -325.f : 0.f, 8.f};
    };
    world->Tick();
  }
  void TearDown() override {
    // The services object outlives a single test, so the callback is taken out again to keep it
    // from reaching the next one.
    QuestEntryServices::Get().questSelectCharacterPosition = nullptr;
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    ClientScenario::TearDown();
  }
  // Moves to a screen and returns it once it is current and the change is over. The result is null
  // when the current screen is not a P, which is why callers assert on it before use.
  template <class P>
  P* MoveTo(ScreenName name) {
    LudraTransitionScreenManager::Instance()->MoveScreen(name, {.dispose = true, .makeScreenAhead = true});
    P* screen = nullptr;
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<P*>(m->CurrentScreen());
      return screen && !m->IsScreenChanging();
    });
    world->Ticks(30);
    return screen;
  }
};

TEST_F(TreasureHouseTop, TreasureHouseMenuAndGuide) {
  auto* screen = MoveTo<TreasureHouseTopScreenPresenter>(ScreenName::TreasureHouseTopScreen);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->MenuPanel(), nullptr);
  TreasureHouseScrollView* list = screen->MenuPanel()->_scrollView.get();
  ASSERT_EQ(list->Cells.size(), 3u);
  // The object names come from each entry's number and the titles from the table loaded in SetUp,
  // so this checks the order of the menu and the translation of its keys together.
  const char* names[] = {"Menu1", "Menu2", "Menu3"};
  const char* titles[] = {"Memories", "Bonds", "Titles"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list->Cells[i]->gameObject()->name(), names[i]);
    EXPECT_EQ(list->Cells[i]->_titleText->text(), titles[i]);
    EXPECT_FALSE(list->Cells[i]->_notiView->activeSelf()) << "no entry shows a badge";
  }
  // The presenter scales the bars to 0 while initialising, and the panel template has the vertical
  // bar alone.
  EXPECT_FLOAT_EQ(list->_verticalScrollBar->localScale().x, 0.f);
  auto talk = screen->GetCubismCharacterInitialParametor();
  ASSERT_TRUE(talk.has_value());
  EXPECT_EQ(talk->CharacterData.CharacterId, 252);
  EXPECT_EQ(talk->CharacterData.VariationId, 1);
  EXPECT_FLOAT_EQ(talk->CharacterData.CubismCharacterPosition.x, -325.f);
  EXPECT_EQ(talk->BalloonData.SerifText, "") << "no balloon";
  EXPECT_EQ(talk->EndAnimationMotionData, TreasureHouseTopScreenPresenter::TransitionMotion);
}

// Leaves through each menu cell in turn and comes back, so the previous screen is a different
// destination on each round.
TEST_F(TreasureHouseTop, TreasureHouseWelcomeVoiceOnlyOnArrival) {
  struct Case {
    const char* name;
    ScreenName destination;
    int32_t number;
  } cases[] = {{"flashback", ScreenName::StoryRecollectionScreen, 1},
               {"closeness", ScreenName::ClosenessCharacterListScreen, 2},
               {"achievement", ScreenName::AchievementScreen, 3}};
  auto* screen = MoveTo<TreasureHouseTopScreenPresenter>(ScreenName::TreasureHouseTopScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->PlayedVoices(), (std::vector<int32_t>{1})) << "arriving from elsewhere";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Numbers start at 1 and cells at 0, so entry 1 is tapped through Cells[0].
    EXPECT_TRUE(engine::testing::Tap(screen->MenuPanel()->_scrollView->Cells[c.number - 1]->_button));
    auto* m = LudraTransitionScreenManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return m->CurrentScreenName() == c.destination && !m->IsScreenChanging(); }));
    // The pointer has to be renewed, since the return builds another presenter. The code never
    // empties a presenter's voice list, so an empty one here means that this new presenter asked
    // for no voice.
    screen = MoveTo<TreasureHouseTopScreenPresenter>(ScreenName::TreasureHouseTopScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->PlayedVoices().empty()) << "back from a destination";
    EXPECT_FALSE(TreasureHouseTopScreenPresenter::NeedPlayCubismCharacterVoice(c.destination));
  }
  EXPECT_TRUE(TreasureHouseTopScreenPresenter::NeedPlayCubismCharacterVoice(ScreenName::MyPageScreen));
  // The handler alone: the menu lists no cell of a number without a destination.
  screen->OnMenuCellClicked({4, "Other", false});
  // Number 4 has no case in the handler. The ten ticks give a wrongly started move the time to
  // show before the current screen is compared.
  world->Ticks(10);
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::TreasureHouseTopScreen);
}

}  // namespace
}  // namespace Ludra
