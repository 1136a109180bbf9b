/*
 * Runs the scene manager's first move and its reloads with bare screens and checks what is
 * replaced and what lives on. The fixture registers a template for each screen and fills the
 * reload hooks with recorders that the tests read afterwards. Moves and reloads are spread over
 * frames, so the tests tick the world until the fade is gone or the reload has ended, with a frame
 * limit that turns a hang into a failure.
 */
#include <gtest/gtest.h>

#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_screen_presenter.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/test_world.h"

using namespace Ludra;
using RT = LudraSceneManager::ReloadType;

namespace {

// A screen with nothing but a name. The name is None until the template sets it, right after
// adding the component.
class PlainScreen : public LudraScreenPresenter {
 public:
  ScreenName name = ScreenName::None;
  ScreenName GetScreenName() const override { return name; }
};

class SceneReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::RegisterScene("Main", [] {});
    for (ScreenName n : {ScreenName::TitleScreen, ScreenName::MyPageScreen, ScreenName::MultiLobbyScreen}) {
      // The factory runs later, when a move needs the screen, so it keeps its own copy of the
      // loop's name.
      engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
        auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
        go->AddComponent<PlainScreen>()->name = n;
        return go;
      });
    }
    LudraSceneManager::ReloadHooks().beforeReload = [this] { ++beforeReloads; };
    LudraSceneManager::ReloadHooks().reloadModal = [this](bool on) { modal.push_back(on); };
    LudraSceneManager::ReloadHooks().autoMypageMove = [this](ScreenPresenterBase* s) { autoMoveTarget = s; };
  }
  void TearDown() override {
    // The first test has already taken MultiLobbyScreen out by itself; it is simply unregistered
    // once more here.
    for (const char* n : {"TitleScreen", "MyPageScreen", "MultiLobbyScreen"}) engine::Templates::Unregister(n);
  }
  LudraSceneManager* S() { return LudraSceneManager::Instance(); }
  // As a member, the world is built before SetUp runs, so the engine is there for the
  // registrations.
  engine::TestWorld world;
  int beforeReloads = 0;
  std::vector<bool> modal;
  ScreenPresenterBase* autoMoveTarget = nullptr;
};

TEST_F(SceneReloadTest, FirstMoveRunsBehindTheFadeAndARefusedOneStillLiftsIt) {
  S()->StartCoroutine(S()->MoveFirstScreen(RT::ToTitle));
  // No tick has passed yet: the coroutine runs up to its first wait inside StartCoroutine, so the
  // fade covers the screen from the start.
  EXPECT_TRUE(S()->Fade()->IsShown());
  EXPECT_FLOAT_EQ(S()->Fade()->Alpha(), 1.0f);
  ASSERT_TRUE(world.TickUntil([&] { return !S()->Fade()->IsShown(); }, 120));
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::TitleScreen);

  // Without its template the lobby cannot be made. The move is refused at once, the title stays
  // current, and the fade must still go, or the player would be left with a black screen.
  engine::Templates::Unregister("MultiLobbyScreen");
  world.ClearLogs();
  S()->StartCoroutine(S()->MoveFirstScreen(RT::ToMultiLobby));
  EXPECT_TRUE(world.LogContains("MoveScreen refused"));
  ASSERT_TRUE(world.TickUntil([&] { return !S()->Fade()->IsShown(); }, 120));
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::TitleScreen);
}

TEST_F(SceneReloadTest, ReloadDropsTheScreenSystemKeepsSharedManagersAndRefusesADuplicate) {
  S()->StartCoroutine(S()->MoveFirstScreen(RT::ToTitle));
  ASSERT_TRUE(world.TickUntil([&] { return !S()->Fade()->IsShown(); }, 120));
  // These references turn false once their object is destroyed, which is how the old screen system
  // is seen to be gone. The shared manager is kept as a plain pointer, as only its identity is
  // compared.
  engine::Ref<LudraTransitionScreenManager> oldTransition = LudraTransitionScreenManager::Instance();
  engine::Ref<ScreenPresenterBase> oldTitle = oldTransition->CurrentScreen();
  LudraScreenManager* shared = LudraScreenManager::Instance();
  shared->ExtraQuestTopScreenTabIndex = 2;
  int inits = shared->InitializeCount();

  S()->ReloadScene(RT::ToMyPage);
  // Cleared between the two calls, so the duplicate error can only come from the second. That one
  // asks for the title, yet the reload ends on my page.
  world.ClearLogs();
  S()->ReloadScene(RT::ToTitle);
  EXPECT_TRUE(world.LogContains(LudraSceneManager::kDuplicationError));
  EXPECT_EQ(beforeReloads, 1);
  ASSERT_TRUE(world.TickUntil([&] { return !S()->IsReloading(); }, 300));
  // One on and one off: the refused call did not touch the modal.
  EXPECT_EQ(modal, (std::vector<bool>{true, false}));
  EXPECT_FALSE(oldTransition);
  EXPECT_FALSE(oldTitle);
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::MyPageScreen);
  // The new transition manager starts without history, so the title shown before the reload is no
  // previous screen.
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->PrevScreenName(), ScreenName::None);
  EXPECT_EQ(LudraScreenManager::Instance(), shared);
  EXPECT_EQ(shared->ExtraQuestTopScreenTabIndex, 2);
  // The same object is initialised once more, and its tab index of 2 survives that.
  EXPECT_EQ(shared->InitializeCount(), inits + 1);
  EXPECT_FALSE(S()->Fade()->IsShown());
}

TEST_F(SceneReloadTest, ReloadTypesPickTheirTargetsAndTheTitleIsToldToMoveOn) {
  struct Case {
    RT type;
    ScreenName target;
    LoadingConst::Type loading;
  };
  for (Case c : {Case{RT::ToTitle, ScreenName::TitleScreen, LoadingConst::Type::None},
                 Case{RT::ToBetweenTitleToMypage, ScreenName::TitleScreen, LoadingConst::Type::RemainBlack},
                 Case{RT::ToMyPage, ScreenName::MyPageScreen, LoadingConst::Type::None},
                 Case{RT::ToMultiLobby, ScreenName::MultiLobbyScreen, LoadingConst::Type::None}}) {
    auto p = LudraSceneManager::MoveParam(c.type);
    EXPECT_EQ(p.screen, c.target);
    EXPECT_EQ(p.options.loading, c.loading);
    EXPECT_TRUE(p.options.dispose);
    // Only the move that passes through the title carries a parameter for the new screen.
    EXPECT_EQ(static_cast<bool>(p.options.sendParam), c.type == RT::ToBetweenTitleToMypage);
  }
  S()->ReloadScene(RT::ToBetweenTitleToMypage);
  ASSERT_TRUE(world.TickUntil([&] { return !S()->IsReloading(); }, 300));
  ASSERT_NE(autoMoveTarget, nullptr);
  // The hook is handed the title made by this reload, the one that is current now.
  EXPECT_EQ(autoMoveTarget, LudraTransitionScreenManager::Instance()->CurrentScreen());
}

}  // namespace
