/*
 * Checks how a screen's navigator character, its balloon and its voice behave while screens
 * change, then the footer's guild symbol and the chat window. Tests put a NavigatorTalkData into
 * Talks() per screen name; BuildScreen copies it into the screen when the template is built, so it
 * has to be set before the first move there. The fixture's Move runs a whole transition, while
 * tests that look at the middle of one call MoveScreen and tick the world themselves. Characters
 * are read through the shared CharacterCubismManager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/background_manager.h"
#include "client/screens/chat_view_controller.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/footer_view.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/common/navigator/balloon_views.h"
#include "client/ui/common/testing/navigator_test_voice.h"
#include "client/ui/framework/text/character_feed.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/text.h"

using namespace Ludra;

namespace {

constexpr ScreenName Home = ScreenName::MyPageScreen;          // no background
constexpr ScreenName Present = ScreenName::PresentBoxScreen;   // background MyPageBlur, parent Home
constexpr ScreenName EquipList = ScreenName::EquipListScreen;  // background Common

// A screen whose navigator talk is set per test; the character id 0 means no character.
class NavigatorScreen : public LudraScreenPresenter {
 public:
  ScreenName name = ScreenName::None;
  std::optional<NavigatorTalkData> talk;
  bool balloon = false;
  float fade = 0;
  // Counts calls of the override, so a test can tell a voice end that reached this screen from one
  // that did not.
  int voiceEnds = 0;
  ScreenName GetScreenName() const override { return name; }
  void OnFinishCubismCharacterPlayVoice() override {
    ++voiceEnds;
    // The base call keeps the default end working behind the count; the voice test checks its
    // effect on lip sync.
    LudraScreenPresenter::OnFinishCubismCharacterPlayVoice();
  }
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override { return talk; }
  bool IsCreateBalloon() const override { return balloon; }
  float GetCubismCharacterFadeDuration() const override { return fade; }
};

// Only the id and the serif vary between tests. The rest is fixed, and the balloon size is
// compared with the view's width in one test.
NavigatorTalkData Talk(int32_t characterId, std::string serif = "") {
  return NavigatorTalkData({characterId, 1, {10, 20}}, NavigatorMotionIdSet(1, 2, 11, false),
                           CharacterBalloonData{BalloonSizeConst::MiddleBalloonSize, std::move(serif)}, CubismMotionSet{5, 6, 7});
}

// What each screen's navigator is, read when the screen's template is built.
std::map<ScreenName, std::optional<NavigatorTalkData>>& Talks() {
  static std::map<ScreenName, std::optional<NavigatorTalkData>> t;
  return t;
}

// Lives outside the screens because the template callback has no test argument; BuildScreen reads
// it at build time, so changing it later does not touch screens already built.
float& FadeDuration() {
  static float f = 0.25f;
  return f;
}

engine::GameObject* BuildScreen(ScreenName n) {
  auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
  auto* screen = go->AddComponent<NavigatorScreen>();
  screen->name = n;
  // The map's operator[] adds an empty entry for a screen without one, which reads as no talk.
  screen->talk = Talks()[n];
  // The balloon is asked for exactly when there is talk data, so a screen without data gets
  // neither.
  screen->balloon = screen->talk.has_value();
  screen->fade = FadeDuration();
  auto* view = go->AddComponent<LudraScreenView>();
  view->CanvasGroups.emplace_back(engine::GameObject::CreateUI("Group", go->transform())->AddComponent<engine::CanvasGroup>());
  view->_balloonRoot = engine::GameObject::CreateUI("BalloonRoot", go->transform())->transform();
  screen->_view = view;
  return go;
}

// A balloon with a character feed, as the built-in template gives it.
engine::GameObject* BuildBalloon() {
  engine::GameObject* go = engine::GameObject::CreateUI("Balloon");
  go->AddComponent<engine::Text>();
  auto* balloon = go->AddComponent<StandCharacterBalloonView>();
  balloon->_autoText = go->AddComponent<LudraAutoText>();
  balloon->_backgroundRectTransform = go->rectTransform();
  return go;
}

class NavigatorScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two values are function statics and outlive a test, so each one starts from an empty map
    // and 0.25.
    Talks().clear();
    FadeDuration() = 0.25f;
    for (ScreenName n : {Home, Present, EquipList})
      engine::Templates::Register(std::string(ScreenNameText(n)), [n] { return BuildScreen(n); });
    engine::Templates::Register(AssetPathTable::GetStandCharacterBalloonViewPrefab(), BuildBalloon);
  }
  void TearDown() override {
    for (ScreenName n : {Home, Present, EquipList}) engine::Templates::Unregister(std::string(ScreenNameText(n)));
    engine::Templates::Unregister(AssetPathTable::GetStandCharacterBalloonViewPrefab());
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  NavigatorScreen* Current() { return static_cast<NavigatorScreen*>(M()->CurrentScreen()); }
  CharacterCubismManager* Characters() { return CharacterCubismManager::Instance(); }
  // Runs one move to its end, failing if it is refused or takes more than 600 ticks. A back move
  // also disposes; a forward move leaves that option at its default.
  void Move(ScreenName n, LoadingConst::Type loading = LoadingConst::Type::None, bool back = false) {
    ASSERT_EQ(
        back ? M()->MoveScreen(n, {.dispose = true, .loading = loading, .back = true}) : M()->MoveScreen(n, {.loading = loading}),
        TransitionRequestResult::Accepted);
    ASSERT_TRUE(world.TickUntil([&] { return !M()->IsScreenChanging(); }, 600));
    world.Ticks(2);
  }
  // Lists the ids of active characters only; hidden ones stay in Characters() but are left out, so
  // the two together tell hidden from destroyed.
  static std::vector<int32_t> ShownIds(CharacterCubismManager* m) {
    std::vector<int32_t> ids;
    for (auto* c : m->Characters())
      if (c->gameObject()->activeSelf()) ids.push_back(c->Character()->Data.CharacterId);
    return ids;
  }
  engine::TestWorld world;
};

// Drives the fade tick by tick, because the layer it looks for holds only during the move and is
// back to 22 afterwards.
TEST_F(NavigatorScreenTest, CrossFadeCarriesTheCharacterOnTheEnteringLayerAndCameraThenBackTo22) {
  Talks()[Present] = Talk(1);
  Move(Home);
  ASSERT_EQ(M()->MoveScreen(Present), TransitionRequestResult::Accepted);
  const std::string path = BackgroundPathUtility::GetBackgroundImagePath(BackgroundId::MyPageBlur);
  bool sawFade = false;
  float characterAlphaMid = -1;
  while (M()->IsScreenChanging()) {
    world.Tick();
    // Skips the ticks before the new screen is current and has its character, as the checks below
    // read through both.
    if (Current()->name != Present || !Current()->GetCubismCharacterManagePresenter()) continue;
    BackgroundPresenter* p = BackgroundManager::Instance()->GetBackgroundPresenter(path);
    float a = Current()->_view->CanvasGroups[0]->alpha();
    // Takes the first tick strictly between alpha 0 and 1, when the fade is surely under way.
    if (!sawFade && p && a > 0 && a < 1) {
      sawFade = true;
      // Forward onto a background: the entering background and the characters on 27.
      EXPECT_EQ(Characters()->Layer(), 27);
      EXPECT_EQ(Characters()->RenderCamera(), p->Camera());
      characterAlphaMid = Current()->GetCubismCharacterManagePresenter()->Character()->Alpha();
    }
  }
  // Without this the loop could end without one mid-fade tick, and the checks inside it would have
  // passed unrun.
  ASSERT_TRUE(sawFade);
  EXPECT_LT(characterAlphaMid, 1.0f) << "the character fades in with the screen";
  world.Ticks(2);
  EXPECT_EQ(Characters()->Layer(), 22);
  EXPECT_EQ(ShownIds(Characters()), std::vector<int32_t>{1});
  EXPECT_FLOAT_EQ(Current()->GetCubismCharacterManagePresenter()->Character()->Alpha(), 1.0f);

  // Back to a screen without navigator data: the characters are hidden during the move and
  // destroyed when the screen has come in.
  ASSERT_EQ(M()->MoveScreen(Home, {.dispose = true, .back = true}), TransitionRequestResult::Accepted);
  bool hiddenBeforeEnd = false;
  while (M()->IsScreenChanging()) {
    world.Tick();
    // Needs characters in the list but none active, which proves hiding and not yet destroying.
    if (Current()->name == Home && !Characters()->Characters().empty() && ShownIds(Characters()).empty()) hiddenBeforeEnd = true;
  }
  world.Ticks(2);
  EXPECT_TRUE(hiddenBeforeEnd);
  EXPECT_TRUE(Characters()->Characters().empty());
}

// Present has no talk here, so the only character is Home's.
TEST_F(NavigatorScreenTest, BackCrossFadeFromAPathlessScreenPutsTheCharactersOn27) {
  Talks()[Home] = Talk(2);
  Move(Home);
  Move(Present);
  ASSERT_EQ(M()->MoveScreen(Home, {.dispose = true, .back = true}), TransitionRequestResult::Accepted);
  // Records a layer only when it differs from the last one: 22, 22, 27, 27 is kept as 22, 27.
  std::vector<int> layers;
  while (M()->IsScreenChanging()) {
    world.Tick();
    if (layers.empty() || layers.back() != Characters()->Layer()) layers.push_back(Characters()->Layer());
  }
  // Current path empty, back: the characters go on 27 for the fade, then return to 22 only
  // when the current screen has a background (Home has none, so they stay).
  EXPECT_NE(std::find(layers.begin(), layers.end(), 27), layers.end());
  EXPECT_EQ(ShownIds(Characters()), std::vector<int32_t>{2});
}

TEST_F(NavigatorScreenTest, ABlackLoadingDestroysThePreviousScreensCharacters) {
  Talks()[Present] = Talk(1);
  Talks()[EquipList] = Talk(3);
  Move(Home);
  Move(Present);
  ASSERT_EQ(Characters()->Characters().size(), 1u);
  // A Ref turns false when its object is destroyed, so it can tell the old character from a new
  // one with the same id 1.
  engine::Ref<CharacterCubismManagePresenter> first = Characters()->Characters()[0];

  Move(EquipList);  // an ordinary move keeps the first character
  EXPECT_EQ(Characters()->Characters().size(), 2u);
  EXPECT_TRUE(first);

  Move(Present, LoadingConst::Type::Black);
  EXPECT_FALSE(first) << "a black loading starts the characters afresh";
  EXPECT_EQ(ShownIds(Characters()), std::vector<int32_t>{1});
}

TEST_F(NavigatorScreenTest, OneBalloonPerViewShownWithTheInitialTextAndEndingTheTextTalk) {
  Talks()[Present] = Talk(1, "hello");
  Move(Home);
  Move(Present);
  NavigatorScreen* present = Current();
  StandCharacterBalloonView* balloon = present->_view->BalloonView();
  ASSERT_TRUE(balloon);
  EXPECT_EQ(balloon->transform()->parent(), present->_view->_balloonRoot.get());
  EXPECT_TRUE(balloon->gameObject()->activeSelf()) << "the initial serif shows the balloon";
  EXPECT_EQ(balloon->_backgroundRectTransform->sizeDelta().x, BalloonSizeConst::MiddleBalloonSize.x);

  // The stacked screen is prepared again: a new balloon replaces the old one under the root.
  Move(EquipList);
  Move(Present);
  // A forward move to Present finds the same screen object again, which this pointer check
  // confirms; only the balloon is made anew.
  ASSERT_EQ(Current(), present);
  EXPECT_EQ(present->_view->_balloonRoot->childCount(), 1);

  // A text talk ends its motion when the balloon has shown all of it; an empty text hides it.
  CharacterCubismManagePresenter* m = present->GetCubismCharacterManagePresenter();
  ASSERT_TRUE(m);
  // Earlier steps may already have ended an animation, so only the increase is compared.
  const int ends = m->Character()->EndAnimationCount();
  present->SetCubismCharacterBalloonTextTalk({1, 1, 1}, "line");
  // Fetched again, as the earlier pointer belongs to the balloon that was replaced.
  balloon = present->_view->BalloonView();
  ASSERT_TRUE(balloon->gameObject()->activeSelf());
  // Completes the text at once in place of waiting for the character feed.
  static_cast<LudraAutoText*>(balloon->_autoText.get())->ShowAllText();
  world.Ticks(3);
  EXPECT_EQ(m->Character()->EndAnimationCount(), ends + 1);
  present->SetCubismCharacterBalloonTextTalk({1, 1, 1}, "");
  EXPECT_FALSE(balloon->gameObject()->activeSelf());
  // A motion-only talk does not end on the balloon.
  present->SetCubismCharacterMotionOnly({2, 2, 2});
  // Calls the handler directly, as if a balloon had finished, and the count has to stay at one
  // more than at the start.
  present->OnBalloonShowAllText();
  EXPECT_EQ(m->Character()->EndAnimationCount(), ends + 1);
}

TEST_F(NavigatorScreenTest, BalloonTemplateFallsBackToTheBuiltInOneAndABrokenOneIsSkipped) {
  // Takes away what SetUp registered, so the screen has to find a balloon elsewhere.
  engine::Templates::Unregister(AssetPathTable::GetStandCharacterBalloonViewPrefab());
  Talks()[Present] = Talk(1, "hello");
  Move(Home);
  Move(Present);
  StandCharacterBalloonView* balloon = Current()->_view->BalloonView();
  ASSERT_TRUE(balloon) << "the built-in balloon";
  EXPECT_TRUE(balloon->gameObject()->activeSelf());
  ASSERT_TRUE(balloon->_autoText);
  EXPECT_EQ(static_cast<LudraAutoText*>(balloon->_autoText.get())->AllText(), "hello");

  // A template without the balloon behaviour: logged, no balloon, the screen still comes in.
  engine::Templates::Register(AssetPathTable::GetStandCharacterBalloonViewPrefab(),
                              [] { return engine::GameObject::CreateUI("NotABalloon"); });
  Move(EquipList);
  Move(Present);
  EXPECT_EQ(Current()->name, Present);
  EXPECT_FALSE(Current()->_view->BalloonView());
  EXPECT_EQ(Current()->_view->_balloonRoot->childCount(), 0);
}

TEST_F(NavigatorScreenTest, WithoutAFadeDurationTheCharacterIsNotFadedWithTheScreen) {
  Talks()[Present] = Talk(1);
  FadeDuration() = 0;
  Move(Home);
  ASSERT_EQ(M()->MoveScreen(Present), TransitionRequestResult::Accepted);
  // Keeps the lowest alpha seen in the move. It starts at 1, so the id check at the end is what
  // proves a character was there.
  float minAlpha = 1;
  while (M()->IsScreenChanging()) {
    world.Tick();
    if (CharacterCubismManagePresenter* m = Current()->GetCubismCharacterManagePresenter())
      minAlpha = std::min(minAlpha, m->Character()->Alpha());
  }
  world.Ticks(2);
  EXPECT_FLOAT_EQ(minAlpha, 1.0f);
  EXPECT_EQ(ShownIds(Characters()), std::vector<int32_t>{1});
}

TEST_F(NavigatorScreenTest, AnInScreenChangeShowsTheSubScreensCharacterBeforeItMovesIn) {
  Move(Home);
  // Set after Home is in and before BuildScreen reads it; the sub screen is built by hand and not
  // through a move.
  Talks()[EquipList] = Talk(4);
  engine::GameObject* subObject = BuildScreen(EquipList);
  auto* sub = subObject->GetComponent<NavigatorScreen>();
  subObject->SetActive(false);
  bool done = false;
  M()->InScreenChange<NavigatorScreen>(sub, nullptr, [&] { done = true; });
  ASSERT_TRUE(world.TickUntil([&] { return done; }, 120));
  ASSERT_TRUE(sub->GetCubismCharacterManagePresenter());
  EXPECT_EQ(ShownIds(Characters()), std::vector<int32_t>{4});
  // The sub screen's character is shown although Home remains the current screen.
  EXPECT_EQ(M()->CurrentScreenName(), Home);
}

TEST_F(NavigatorScreenTest, AVoiceEndCallsTheScreensOwnEndUntilTheScreenHasLeft) {
  const std::string voice = Ludra::testing::InstallOneSecondShopVoice(world.dataDir());
  Talks()[Present] = Talk(1);
  Move(Home);
  Move(Present);
  NavigatorScreen* present = Current();
  CharacterCubismPresenter* c = present->GetCubismCharacterManagePresenter()->Character();
  present->PlayCubismCharacterVoice(CubismMotionSet{1, 2, 11}, CubismMotionSet{5, 6, 7}, VoiceDefine::SysemPrefix::Shop, 1);
  EXPECT_TRUE(c->IsLipSynching());
  EXPECT_EQ(c->Model()->CurrentPlayingCubismCharaVoiceSoundName, voice);
  // Ninety ticks have to outlast the one-second voice, so that its end has been reported when the
  // count is read.
  world.Ticks(90);
  EXPECT_EQ(present->voiceEnds, 1) << "the screen's own end";
  EXPECT_FALSE(c->IsLipSynching()) << "and the default end behind it";

  // A voice still playing when the screen leaves no longer calls back into it.
  present->PlayCubismCharacterVoice(CubismMotionSet{1, 2, 11}, CubismMotionSet{5, 6, 7}, VoiceDefine::SysemPrefix::Shop, 1);
  Move(Home);  // Present stays stacked
  world.Ticks(90);
  // The count stays at the 1 from the first voice, though the screen object still exists on the
  // stack.
  EXPECT_EQ(present->voiceEnds, 1);
}

TEST_F(NavigatorScreenTest, TheFooterRefreshesItsGuildSymbolAfterEachMove) {
  std::optional<int32_t> emblem;
  NewFooterView::ValuesSource() = [&] {
    FooterViewValues v;
    v.guildEmblemSymbolId = emblem;
    return std::optional<FooterViewValues>(v);
  };
  NewFooterPresenter* footer = UIRootManager::Instance()->GetFooterPresenter();
  Move(Home);
  EXPECT_EQ(footer->View()->GuildSymbolKey(), ResourcePathUtility::GetGuildEmblemSymbolPath(1)) << "no guild: symbol 1";
  emblem = 7;
  // The footer isn't told of the new emblem; the move alone has to make it read the source again.
  Move(Present);
  EXPECT_EQ(footer->View()->GuildSymbolKey(), ResourcePathUtility::GetGuildEmblemSymbolPath(7));
}

// Uses its own world without the navigator fixture, as no screen is opened.
TEST(UIRootChatTest, ChatWindowIsMadeOnceWithTheUICameraShownHiddenAndClosedOnQuit) {
  engine::TestWorld world;
  UIRootManager* root = UIRootManager::Instance();
  root->CloseChatView();
  EXPECT_FALSE(root->IsChatOpenView()) << "nothing before the first open";

  ChatViewController* chat = root->OpenChatView();
  ASSERT_TRUE(chat);
  EXPECT_TRUE(root->IsChatOpenView());
  EXPECT_EQ(chat->transform()->parent(), root->transform());
  EXPECT_EQ(chat->UICamera(), root->UICamera());
  ASSERT_FALSE(chat->_canvasList.empty());
  EXPECT_EQ(chat->_canvasList[0]->worldCamera(), root->UICamera());

  root->CloseChatView();
  EXPECT_FALSE(root->IsChatOpenView());
  EXPECT_FALSE(chat->gameObject()->activeSelf());
  // Comparing pointers shows that closing only deactivated the view.
  EXPECT_EQ(root->OpenChatView(), chat) << "reused, not made again";
  EXPECT_TRUE(root->IsChatOpenView());

  int closes = 0;
  GuildChatHooks::Close() = [&] { ++closes; };
  world.engine().RequestQuit(0);
  world.Tick();
  EXPECT_EQ(closes, 1);
}

}  // namespace
