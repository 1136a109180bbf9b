/*
 * Runs screen moves, backgrounds, loading covers and BGM requests tick by tick in a test world and
 * reads alphas, depths and layers off the live objects. The move tests load screens that
 * BuildScreen makes from templates registered under each screen's name text, since that text is
 * the key a move loads by. Such a test starts a move, ticks until IsScreenChanging turns false and
 * checks the state during the move, after it or both. The tests over the resource manager also
 * give real time between ticks, because their loads finish on worker threads. The managers are
 * reached through Instance(), so the state a test sees there is shared by everything in its world.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "client/screens/background_manager.h"
#include "client/screens/loading_views.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/core/app/device_managers.h"
#include "client/core/device/resolution_quality_setting.h"
#include "client/core/util/color_helpers.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/render/renderers.h"
#include "engine/resources.h"
#include "engine/test_world.h"

using namespace Ludra;

namespace {

// A screen with a view of two canvas groups and three cameras; `bgm` overrides the table.
class ViewScreen : public LudraScreenPresenter {
 public:
  // Set by BuildScreen only after AddComponent has returned, so until then the screen answers
  // None.
  ScreenName name = ScreenName::None;
  // Empty by default, which leaves the choice of BGM to the table; a test fills it to give the
  // screen a track of its own.
  std::optional<BgmDefine::Bgm> bgm;
  ScreenName GetScreenName() const override { return name; }
  std::optional<BgmDefine::Bgm> Bgm() const override { return bgm; }
};

// Serves as the template function: each load of the screen runs it again, so two screens never
// share a view, a renderer or a material. The numbers chosen here (three cameras, green 0.4, tint
// red 0.5) are read back by the tests below.
engine::GameObject* BuildScreen(ScreenName n) {
  auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
  auto* screen = go->AddComponent<ViewScreen>();
  screen->name = n;
  auto* view = go->AddComponent<LudraScreenView>();
  // Two groups, so that a test can watch the first during a fade and check the second at the end,
  // which shows that the fade reaches the whole list.
  for (int i = 0; i < 2; ++i)
    view->CanvasGroups.emplace_back(
        engine::GameObject::CreateUI("Group" + std::to_string(i), go->transform())->AddComponent<engine::CanvasGroup>());
  // Three cameras make the step between a screen's depths visible: with base 31.0 they come to
  // 31.0, 31.1 and 31.2 in list order.
  for (int i = 0; i < 3; ++i)
    view->Cameras.emplace_back(
        engine::GameObject::Create("Camera" + std::to_string(i), go->transform())->AddComponent<engine::Camera>());
  // One 3D model and one particle effect of the screen's own.
  auto* mesh = engine::GameObject::Create("Model", go->transform())->AddComponent<engine::MeshRenderer>();
  // The model's fade is read from the colour of this material, while the effect's fade is read
  // from its renderer's property block.
  auto material = engine::Material::Create(std::shared_ptr<engine::Shader>(), "Model");
  material->SetColor({0.2f, 0.4f, 0.6f, 1});
  mesh->SetSharedMaterial(material);
  view->FadeMeshRendererList.emplace_back(mesh);
  auto* particles = engine::GameObject::Create("Effect", go->transform())->AddComponent<engine::ParticleSystemRenderer>();
  auto tint = engine::Material::Create(std::shared_ptr<engine::Shader>(), "Effect");
  tint->SetColor(Zel::Common::RendererFadeTweenUtility::kTintColorProperty, {0.5f, 0.5f, 0.5f, 1});
  particles->SetSharedMaterial(tint);
  view->FadeParticleRendererList.emplace_back(particles);
  screen->_view = view;
  return go;
}

// Reads material(), the renderer's own instance, because the fade writes its alpha there.
float ModelAlpha(const LudraScreenView* v) { return v->FadeMeshRendererList[0]->material()->color().a; }
// The effect's colour is read from the renderer's property block under the tint property. The
// block is fresh at each call, so the result is what the renderer holds now.
engine::Color EffectTint(const LudraScreenView* v) {
  engine::MaterialPropertyBlock block;
  v->FadeParticleRendererList[0]->GetPropertyBlock(block);
  return block.GetColor(Zel::Common::RendererFadeTweenUtility::kTintColorProperty);
}

// The pairs decide how a move looks: EquipList and Belongings share a background, so a plain move
// between them has no cross-fade, while Home and Present differ and do cross-fade.
constexpr ScreenName Home = ScreenName::MyPageScreen;            // no background
constexpr ScreenName Present = ScreenName::PresentBoxScreen;     // background MyPageBlur, parent Home
constexpr ScreenName EquipList = ScreenName::EquipListScreen;    // background Common
constexpr ScreenName Belongings = ScreenName::BelongingsScreen;  // background Common

class ScreenMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name is captured by value because the function runs later, at a move, when the loop
    // variable is gone.
    for (ScreenName n : kScreens) engine::Templates::Register(std::string(ScreenNameText(n)), [n] { return BuildScreen(n); });
  }
  void TearDown() override {
    // Templates are registered through static calls and not in the fixture, so they have to be
    // taken out by name. This also removes a template that a test registered over one of these
    // names.
    for (ScreenName n : kScreens) engine::Templates::Unregister(std::string(ScreenNameText(n)));
  }
  // Asks for the instance at every call, since one test removes the manager between its cases and
  // a pointer kept from before would no longer be valid.
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // The cast is unchecked: it holds because the templates used here build a ViewScreen or a class
  // derived from it. A null current screen stays null.
  ViewScreen* Current() { return static_cast<ViewScreen*>(M()->CurrentScreen()); }
  bool Settle() {
    // Gives up after 600 ticks, ten seconds at 1/60 s a tick, and returns false, so a move that
    // never ends fails the test and does not hang it.
    return world.TickUntil([&] { return !M()->IsScreenChanging(); }, 600);
  }
  // A failed ASSERT returns from this helper only, not from the test that called it, so the test
  // body goes on after the failure is recorded. The two ticks at the end let the frames just after
  // the move run before the caller looks.
  void Move(ScreenName n, LoadingConst::Type loading = LoadingConst::Type::None) {
    ASSERT_EQ(M()->MoveScreen(n, {.loading = loading}), TransitionRequestResult::Accepted);
    ASSERT_TRUE(Settle());
    world.Ticks(2);
  }
  // Keeps the order of the view's camera list, so element 0 is the screen's base depth.
  static std::vector<float> Depths(ViewScreen* s) {
    std::vector<float> d;
    for (auto& c : s->_view->Cameras) d.push_back(c->depth);
    return d;
  }
  // Only these screens have a template in this fixture. A test that moves anywhere else must
  // register one first; asking ScreenBgm::For about a screen needs none.
  static constexpr ScreenName kScreens[] = {
      Home, Present, EquipList, Belongings, ScreenName::TitleScreen, ScreenName::MovieScreen, ScreenName::InGameScreen};
  // As a member the world exists before SetUp and until after TearDown, so both run while it is
  // alive.
  engine::TestWorld world;
};

// Takes the start of each fade as the first tick on which its alpha has left the resting value,
// then compares the two times. Depths and layers are checked once, on the first tick that shows
// the entering screen partly faded in.
TEST_F(ScreenMoveTest, ForwardCrossFadeStaggersTheFadesAndSeparatesDepthsAndLayers) {
  Move(Home);
  ViewScreen* home = Current();
  ASSERT_EQ(M()->MoveScreen(Present), TransitionRequestResult::Accepted);
  BackgroundManager* bg = BackgroundManager::Instance();
  const std::string path = BackgroundPathUtility::GetBackgroundImagePath(BackgroundId::MyPageBlur);
  // A start of -1 means not seen yet. The time is counted by hand, at 1/60 s a tick.
  double t = 0, presentFadeStart = -1, homeFadeStart = -1;
  bool sawCrossFadeState = false;
  // The ten second bound ends the loop if the move stalls; the ASSERT after it then reports that
  // no cross-fade was seen.
  while (M()->IsScreenChanging() && t < 10) {
    world.Tick();
    t += 1.0 / 60.0;
    auto* present = Current();
    // For the first ticks the old screen is still the current one. Without this skip its alpha
    // would be taken for the entering screen's.
    if (present == home) continue;
    float pa = present->_view->CanvasGroups[0]->alpha(), ha = home->_view->CanvasGroups[0]->alpha();
    if (presentFadeStart < 0 && pa > 0 && pa < 1) presentFadeStart = t;
    // Runs after the line that sets presentFadeStart, so both starts may fall on the same tick,
    // which would give a gap of 0 and fail the check on the stagger.
    if (homeFadeStart < 0 && ha < 1 && presentFadeStart >= 0) homeFadeStart = t;
    if (!sawCrossFadeState && pa > 0 && pa < 1) {
      sawCrossFadeState = true;
      // The vectors compare floats exactly, so the expected depths are built by the same repeated
      // additions of 0.1f. Writing 31.2f could round to a different value.
      EXPECT_EQ(Depths(present), (std::vector<float>{31.0f, 31.0f + 0.1f, 31.0f + 0.1f + 0.1f}));
      EXPECT_EQ(Depths(home), (std::vector<float>{30.3f, 30.3f + 0.1f, 30.3f + 0.1f + 0.1f}));
      BackgroundPresenter* p = bg->GetBackgroundPresenter(path);
      ASSERT_TRUE(p);
      // The entering background lies between the screens: home's highest camera is at about 30.5
      // and present's lowest at 31.0, so 30.6 covers the leaving screen and stays under the new
      // one.
      EXPECT_FLOAT_EQ(p->Camera()->depth, 30.6f);
      EXPECT_EQ(p->gameObject()->layer(), 27);
      // The mask has only the bit of the object's own layer, so this camera draws nothing from
      // other layers. Layer and mask must change together, or the background would vanish.
      EXPECT_EQ(p->Camera()->cullingMask, 1 << 27);
    }
  }
  ASSERT_TRUE(sawCrossFadeState);
  // The leaving screen starts to fade 0.1 s after the entering one. Each start is noticed only at
  // a tick, so the gap may be off by about a frame; 1.5 frames, or 0.025 s, leaves room for that.
  EXPECT_NEAR(homeFadeStart - presentFadeStart, 0.1, 1.5 / 60.0);
  world.Ticks(2);
  BackgroundPresenter* p = bg->GetBackgroundPresenter(path);
  ASSERT_TRUE(p);
  // Once the move is over the background leaves the layer and depth it had for the cross-fade and
  // drops to depth 0, far below both screen depths.
  EXPECT_EQ(p->gameObject()->layer(), 22);
  EXPECT_EQ(p->Camera()->cullingMask, 1 << 22);
  EXPECT_FLOAT_EQ(p->Camera()->depth, 0.0f);
  EXPECT_FLOAT_EQ(p->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(Current()->_view->CanvasGroups[1]->alpha(), 1.0f);
  // The move did not ask for dispose, so the old screen is only switched off and its pointer can
  // still be read here.
  EXPECT_FALSE(home->gameObject()->activeSelf());
}

// On the way back the depths are swapped: the entering Home takes 30.3 and the leaving Present
// 31.0. The background at 30.6 belongs to the leaving screen, so it fades out above Home and under
// Present.
TEST_F(ScreenMoveTest, BackCrossFadeHidesThePreviousBackgroundAboveAndRemovesIt) {
  Move(Home);
  Move(Present);
  ViewScreen* present = Current();
  const std::string path = BackgroundPathUtility::GetBackgroundImagePath(BackgroundId::MyPageBlur);
  ASSERT_EQ(M()->MoveScreen(Home, {.dispose = true, .back = true}), TransitionRequestResult::Accepted);
  BackgroundManager* bg = BackgroundManager::Instance();
  bool checked = false;
  while (M()->IsScreenChanging()) {
    world.Tick();
    BackgroundPresenter* p = bg->GetBackgroundPresenter(path);
    // The presenter becomes null once the background is removed, so it is tested before its alpha.
    // Present is read only on this one tick, while it is still fading; after the move it has been
    // disposed of.
    if (!checked && p && Current() != present && p->Alpha() < 1 && p->Alpha() > 0) {
      checked = true;
      EXPECT_FLOAT_EQ(p->Camera()->depth, 30.6f);
      EXPECT_EQ(p->gameObject()->layer(), 28);
      EXPECT_EQ(Depths(Current())[0], 30.3f);
      EXPECT_EQ(Depths(present)[0], 31.0f);
    }
  }
  // Without this the test would pass even if no tick had matched the condition in the loop.
  EXPECT_TRUE(checked);
  // Home has no background and Present's went with its screen, so none may be left.
  EXPECT_EQ(bg->LoadedCount(), 0u);
}

TEST_F(ScreenMoveTest, ImmediateMovesOnSameBackgroundBlackLoadingAndForcedFade) {
  struct Case {
    const char* what;
    ScreenName from, to;
    LoadingConst::Type loading;
    bool forceFade;
    bool expectFade;
  };
  // The first and third rows differ only in forceFade, the second and fourth only in the loading
  // type, so each pair shows what that one option changes for the same two screens.
  const Case cases[] = {
      {"same background", EquipList, Belongings, LoadingConst::Type::None, false, false},
      {"black loading", Home, Present, LoadingConst::Type::Black, false, false},
      {"forced fade on the same background", EquipList, Belongings, LoadingConst::Type::None, true, true},
      {"different backgrounds", Home, Present, LoadingConst::Type::None, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts every case with a new manager, so the move to c.from does not begin on the screen the
    // case before ended on.
    LudraTransitionScreenManager::RemoveInstance();
    Move(c.from);
    MoveScreenOptions<> p{.dispose = true};
    p.loading = c.loading;
    p.forceFade = c.forceFade;
    ASSERT_EQ(M()->MoveScreen(c.to, p), TransitionRequestResult::Accepted);
    bool sawPartialAlpha = false;
    while (M()->IsScreenChanging()) {
      world.Tick();
      // Counts only the entering screen. While the old one is still current its alpha says nothing
      // about how the new one comes in.
      if (Current() && Current()->GetScreenName() == c.to) {
        float a = Current()->_view->CanvasGroups[0]->alpha();
        // One tick strictly between 0 and 1 is enough to prove a fade; an immediate move goes from
        // hidden to 1 with no such tick.
        if (a > 0 && a < 1) sawPartialAlpha = true;
      }
    }
    EXPECT_EQ(sawPartialAlpha, c.expectFade);
    EXPECT_FLOAT_EQ(Current()->_view->CanvasGroups[0]->alpha(), 1.0f);
  }
}

TEST_F(ScreenMoveTest, EachScreenAsksForItsBgmAndAnOwnBgmWins) {
  struct Case {
    ScreenName screen;
    ScreenBgm::Action action;
    BgmDefine::Bgm bgm;
  };
  using A = ScreenBgm::Action;
  using B = BgmDefine::Bgm;
  const Case cases[] = {
      {ScreenName::TitleScreen, A::Play, B::Title},          {ScreenName::DownloadScreen, A::Play, B::Title},
      {ScreenName::AdventScreen, A::Play, B::Quest},         {ScreenName::PartySelectScreen, A::Play, B::Quest},
      {ScreenName::GachaResultScreen, A::Play, B::GachaTop}, {ScreenName::GachaPerformanceScreen, A::Play, B::GachaPerformance},
      {ScreenName::MultiRoomScreen, A::Play, B::MultiRoom},  {ScreenName::MovieScreen, A::Stop, B::MyPage},
      {ScreenName::InGameScreen, A::Keep, B::MyPage},        {ScreenName::RaidEventTopScreen, A::Keep, B::MyPage},
      {ScreenName::PresentBoxScreen, A::Play, B::MyPage},    {ScreenName::MyPageScreen, A::Play, B::MyPage},
  };
  for (const Case& c : cases) {
    ScreenBgm b = ScreenBgm::For(c.screen);
    EXPECT_EQ(b.action, c.action) << ScreenNameText(c.screen);
    // The track is compared only for Play. In the Stop and Keep rows MyPage merely fills the
    // field.
    if (c.action == A::Play) {
      EXPECT_EQ(b.bgm, c.bgm) << ScreenNameText(c.screen);
    }
  }

  // Last() is empty until a screen has asked for something, and the default request stands in for
  // that. It holds the request as made: after InGameScreen it reads Keep with MyPage in bgm,
  // though MyPage was not asked to play.
  auto playing = [] { return ScreenBgm::Last().value_or(ScreenBgm{}); };
  Move(ScreenName::TitleScreen);
  EXPECT_EQ(playing(), (ScreenBgm{A::Play, B::Title}));
  Move(ScreenName::InGameScreen);  // keeps the title's BGM
  EXPECT_EQ(playing(), (ScreenBgm{A::Keep, B::MyPage}));
  Move(ScreenName::MovieScreen);
  EXPECT_EQ(playing(), (ScreenBgm{A::Stop, B::MyPage}));
  // Replaces the template SetUp registered under this name, before this test first moves to Home.
  // The table gives MyPageScreen the MyPage track, so seeing Event proves that the screen's own
  // Bgm() came first.
  engine::Templates::Register("MyPageScreen", [] {
    engine::GameObject* go = BuildScreen(Home);
    go->GetComponent<ViewScreen>()->bgm = BgmDefine::Bgm::Event;
    return go;
  });
  Move(Home);
  EXPECT_EQ(playing(), (ScreenBgm{A::Play, B::Event}));
}

TEST_F(ScreenMoveTest, TheCurrentBackgroundTakesAnotherPicture) {
  Move(Home);
  Move(Present);
  // The presenter is taken before the change and checked after it, so the test shows that the same
  // presenter gets the new picture and no second one is put in its place.
  BackgroundPresenter* p = BackgroundManager::Instance()->GetBackgroundPresenter(Current()->BackgroundPath());
  ASSERT_TRUE(p);
  struct Host : engine::MonoBehaviour {};
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  bool done = false;
  // The lambda captures nothing and gets its pointers as parameters, because a coroutine keeps
  // copies of its parameters while captures would die with the temporary lambda at the end of this
  // statement. The other coroutines started in these tests follow the same rule.
  host->StartCoroutine([](LudraTransitionScreenManager* m, bool* d) -> engine::Steps {
    // Kept in a local so that the inner steps live in this coroutine's frame until they have run
    // to the end; the flag is set only after that.
    engine::Steps change = m->ChangeCurrentScreeenBackGround("bg/other");
    co_yield change;
    *d = true;
  }(M(), &done));
  ASSERT_TRUE(world.TickUntil([&] { return done; }, 120));
  EXPECT_EQ(p->PicturePath(), "bg/other");
  EXPECT_FLOAT_EQ(p->Alpha(), 1.0f);
}

TEST_F(ScreenMoveTest, RemainBlackStaysUpAfterTheMoveUntilABlackMoveHidesIt) {
  Move(Home);
  Move(Present, LoadingConst::Type::RemainBlack);
  // The same presenter is checked after both moves: RemainBlack leaves it at alpha 1, and the
  // Black move ends with it at 0 and its root inactive.
  LoadingPresenter* loading = UIRootManager::Instance()->GetLoadingPresenter();
  EXPECT_TRUE(loading->IsRootActive());
  EXPECT_TRUE(loading->IsColorImageActive());
  EXPECT_FLOAT_EQ(loading->Alpha(), 1.0f);
  ASSERT_EQ(M()->MoveScreen(Home, {.dispose = true, .loading = LoadingConst::Type::Black}), TransitionRequestResult::Accepted);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(loading->IsRootActive());
  EXPECT_FLOAT_EQ(loading->Alpha(), 0.0f);
}

TEST_F(ScreenMoveTest, TipsLoadingShowsATipOrBlackAloneWhenThereIsNone) {
  // Below the header line there is a single tip, so the result is T1 and D1 whichever way a tip is
  // picked. The source must be in place before the first Tips loading, which reads it.
  LoadingTipsTable::TipsTextSource() = [] { return std::optional<std::string>("title,description\nT1,D1\n"); };
  Move(Home);
  LoadingPresenter* loading = UIRootManager::Instance()->GetLoadingPresenter();
  ASSERT_EQ(M()->MoveScreen(Present, {.loading = LoadingConst::Type::Tips}), TransitionRequestResult::Accepted);
  // Stops at full cover while the move is still running, the moment when the tip can be seen; by
  // the end of the move the root is inactive again.
  ASSERT_TRUE(world.TickUntil([&] { return loading->Alpha() >= 1.0f; }, 300));
  EXPECT_TRUE(loading->IsTipsRootActive());
  EXPECT_EQ(loading->TipsTitle(), "T1");
  EXPECT_EQ(loading->TipsText(), "D1");
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(loading->IsRootActive());
  EXPECT_EQ(LoadingTipsTable::Shared().LoadCount(), 1);
  Move(Home, LoadingConst::Type::Tips);  // the list is read once
  EXPECT_EQ(LoadingTipsTable::Shared().LoadCount(), 1);
}

TEST(LoadingTips, AnUnreadableOrEmptyTipsFileLeavesBlackOnly) {
  // The two texts stand for the two ways to have no tip: no text at all, and a header line with no
  // rows under it.
  for (std::optional<std::string> text : {std::optional<std::string>(), std::optional<std::string>("title,description\n")}) {
    engine::TestWorld world;
    LoadingTipsTable::TipsTextSource() = [text] { return text; };
    LoadingPresenter* loading = UIRootManager::Instance()->GetLoadingPresenter();
    // No screen moves here. The type is set on the model by hand and ShowEnumerator is run alone,
    // so what is checked is the cover at the end of its own show.
    loading->Model()->SetLoadingType(LoadingConst::Type::Tips);
    bool ended = false;
    struct Host : engine::MonoBehaviour {};
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    host->StartCoroutine([](LoadingPresenter* l, bool* done) -> engine::Steps {
      engine::Steps show = l->ShowEnumerator();
      co_yield show;
      *done = true;
    }(loading, &ended));
    ASSERT_TRUE(world.TickUntil([&] { return ended; }, 120));
    EXPECT_FALSE(loading->IsTipsRootActive());
    // The show has to end with black at full alpha even without a tip, since a move waiting on it
    // would otherwise never go on.
    EXPECT_TRUE(loading->IsColorImageActive());
    EXPECT_FLOAT_EQ(loading->Alpha(), 1.0f);
  }
}

TEST(LoadingBar, NestedShowsKeepTheIconAndProgressDigits) {
  engine::TestWorld world;
  LoadingBarPresenter* bar = UIRootManager::Instance()->GetLoadingBarPresenter();
  // Shows are counted: three shows and two hides leave 1, so the icon stays, and the third hide
  // brings the count to 0 and removes it.
  for (int i = 0; i < 3; ++i) bar->ShowLoading();
  bar->HideLoading();
  bar->HideLoading();
  EXPECT_TRUE(bar->IsViewScreenActive());
  bar->HideLoading();
  EXPECT_FALSE(bar->IsViewScreenActive());
  // One hide too many must leave the count at 0. At -1 the next ShowLoading would only bring it
  // back to 0 and the icon would stay hidden.
  bar->HideLoading();
  EXPECT_EQ(bar->Model()->ReferenceCount, 0);
  bar->ShowLoading();
  EXPECT_TRUE(bar->IsViewScreenActive());
  bar->HideLoading();

  auto shown = [&] {
    std::string s;
    // The images hold the lowest digit first, so they are read backwards: 42 is stored as 2, 4.
    // Inactive images are skipped, which is why 0 reads "0" and not "000".
    for (auto it = bar->PercentImages().rbegin(); it != bar->PercentImages().rend(); ++it)
      if (it->active) s += std::to_string(it->digit);
    return s;
  };
  bar->ShowLoadingAndBar();
  EXPECT_EQ(shown(), "0");
  struct Case {
    float progress;
    const char* digits;
  };
  // Progress is held to 100 percent (1.5 gives 100) and the part after the point is dropped (99.9
  // gives 99, so 100 appears only when done). 0.42f lies just under 0.42: multiplied by 100 as a
  // float it rounds to 42, but as a double it would be cut to 41.
  for (Case c : {Case{1.5f, "100"}, Case{0.999f, "99"}, Case{0.0f, "0"}, Case{0.42f, "42"}}) {
    bar->SetProgress(c.progress);
    EXPECT_EQ(shown(), c.digits) << c.progress;
  }
  // The form with two arguments takes the part and the whole: 1 of 4 fills a quarter of the gauge.
  bar->SetProgress(1, 4);
  EXPECT_FLOAT_EQ(bar->Gauge(), 0.25f);
  bar->ShowLoading();
  bar->HideLoadingAndBar();  // the bar goes although another loading keeps the icon
  EXPECT_FALSE(bar->IsBarActive());
  EXPECT_TRUE(bar->IsViewScreenActive());
  // Only checks that the icon has left index 0 after six ticks, not which picture it has reached.
  world.Ticks(6);
  EXPECT_NE(bar->LoadingIconIndex(), 0);
}

TEST(Backgrounds, OneBackgroundPerPathDrawingNothingUntilShownAndMaskChangesOnce) {
  engine::TestWorld world;
  engine::Templates::Register("bg/effect/test", [] { return engine::GameObject::Create("Effect"); });
  BackgroundManager* bg = BackgroundManager::Instance();
  struct Host : engine::MonoBehaviour {};
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  int loads = 0;
  // Loads the same path twice, one after the other. Both loads must end, but only one presenter
  // may be made, so the later counts are 2 and 1.
  for (int i = 0; i < 2; ++i) {
    // A new flag for each turn, so the second wait cannot be satisfied by the first load.
    bool done = false;
    host->StartCoroutine([](BackgroundManager* m, bool* d, int* n) -> engine::Steps {
      engine::Steps load = m->LoadEnumerator("bg/a", std::string("bg/effect/test"));
      co_yield load;
      ++*n;
      *d = true;
    }(bg, &done, &loads));
    ASSERT_TRUE(world.TickUntil([&] { return done; }, 30));
  }
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(bg->LoadedCount(), 1u);
  BackgroundPresenter* p = bg->GetBackgroundPresenter("bg/a");
  ASSERT_TRUE(p);
  // A loaded background is hidden twice over: its camera draws no layer and its alpha is 0.
  // Loading can thus run ahead of a move without anything appearing.
  EXPECT_EQ(p->Camera()->cullingMask, 0);
  EXPECT_FLOAT_EQ(p->Alpha(), 0.0f);
  ASSERT_TRUE(p->BgPrefabObject());
  // The template is an object without components, so the presenter and the view used here both
  // come from the load.
  EXPECT_FLOAT_EQ(p->BgPrefabObject()->View()->Alpha(), 0.0f);
  // Takes effect at once: no tick lies between this call and the check of the alpha.
  bg->SetVisible("bg/a", true);
  EXPECT_FLOAT_EQ(p->Alpha(), 1.0f);
  bg->SetVisible("bg/none", true);  // unknown paths do nothing
  bg->RemoveBackgroundPresenter("bg/none");
  EXPECT_EQ(bg->LoadedCount(), 1u);

  bg->SetMask(true);
  // The flag tells whether the last SetMask asked for something new. The first true is a change;
  // the second, made when the mask is already up, is not.
  EXPECT_TRUE(bg->MaskModel().IsMaskChanged);
  bool ran = false;
  host->StartCoroutine([](BackgroundManager* m, bool* r) -> engine::Steps {
    engine::Steps mask = m->MaskEnumerator();
    co_yield mask;
    *r = true;
  }(bg, &ran));
  ASSERT_TRUE(world.TickUntil([&] { return ran; }, 60));
  EXPECT_FLOAT_EQ(bg->MaskCanvasGroup()->alpha(), 1.0f);
  bg->SetMask(true);
  EXPECT_FALSE(bg->MaskModel().IsMaskChanged);
  // There is no fixture behind this test to take the template out again.
  engine::Templates::Unregister("bg/effect/test");
}

}  // namespace

namespace {

TEST_F(ScreenMoveTest, ThreeDimensionalObjectsFadeWithTheirScreen) {
  Move(Home);
  ViewScreen* home = Current();
  ASSERT_EQ(M()->MoveScreen(Present), TransitionRequestResult::Accepted);
  bool sawPartial = false;
  while (M()->IsScreenChanging()) {
    world.Tick();
    // Until Present becomes current, the model read below would be Home's.
    if (Current() == home) continue;
    float a = ModelAlpha(Current()->_view.get());
    if (a > 0 && a < 1) {
      sawPartial = true;
      // Checked on each tick where the model is partly faded, so the effect has to come in
      // together with the model and not after it.
      EXPECT_GT(EffectTint(Current()->_view.get()).a, 0.0f);
    }
  }
  EXPECT_TRUE(sawPartial);
  world.Ticks(2);
  LudraScreenView* present = Current()->_view.get();
  EXPECT_FLOAT_EQ(ModelAlpha(present), 1.0f);
  EXPECT_FLOAT_EQ(EffectTint(present).a, 1.0f);
  // The leaving screen's objects faded out with it.
  EXPECT_FLOAT_EQ(ModelAlpha(home->_view.get()), 0.0f);
  // Home was not disposed of, so its objects can still be read after it has left.
  EXPECT_FLOAT_EQ(EffectTint(home->_view.get()).a, 0.0f);

  // Hiding a screen sets the alpha at once and keeps the colours.
  present->SetAllObjectVisible(false);
  engine::Color model = present->FadeMeshRendererList[0]->material()->color();
  EXPECT_FLOAT_EQ(model.a, 0.0f);
  // Green is still the 0.4 from BuildScreen: hiding changes the alpha alone, so showing the screen
  // again needs no stored colour.
  EXPECT_FLOAT_EQ(model.g, 0.4f);
  engine::Color tint = EffectTint(present);
  EXPECT_FLOAT_EQ(tint.a, 0.0f);
  EXPECT_FLOAT_EQ(tint.r, 0.5f);
  // Only this screen's own material instance changed: the other screen's model keeps its alpha.
  EXPECT_NE(present->FadeMeshRendererList[0]->material(), home->_view->FadeMeshRendererList[0]->material());
}

TEST_F(ScreenMoveTest, MoveSetsSleepFrameRateAndResolutionForTheTarget) {
  ResolutionQualitySetting::ResetForTests();
  // The sizes have to be recorded before the first move, because a move without a recorded
  // resolution leaves the screen size alone, as the next test shows.
  ResolutionQualitySetting::SetInitialResolution(1334, 750);
  ResolutionQualitySetting::SetInitialDisplaySystemResolution(1334, 750);
  Quality quality = Quality::EnergySaving;
  LudraTransitionScreenManager::InstallDeviceSettings();
  // Captures the variable by reference, so each row's assignment below is what the next move
  // reads.
  LudraTransitionScreenManager::DisplayQualitySource() = [&] { return quality; };
  auto* sleep = LudraSleepManager::Instance();
  using Sleep = LudraSleepManager::SleepType;
  // The sleep setting follows the screen and the frame rate follows the quality. InGameScreen
  // therefore appears with both 30 and 60 fps, and EnergySaving gives 30 on InGameScreen and on
  // Present alike.
  struct Case {
    ScreenName screen;
    Quality quality;
    bool neverSleep;
    int fps;
  } cases[] = {
      {ScreenName::InGameScreen, Quality::EnergySaving, true, 30},
      {Home, Quality::Highest, false, 60},
      {ScreenName::InGameScreen, Quality::Normal, true, 60},
      {Present, Quality::EnergySaving, false, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ScreenNameText(c.screen)));
    // Must be set before Move, since the settings are applied during the move.
    quality = c.quality;
    Move(c.screen);
    EXPECT_EQ(sleep->IsNeverSleepActive(Sleep::InGamePlaying), c.neverSleep);
    EXPECT_EQ(engine::Application::targetFrameRate(), c.fps);
    // The expected size comes from the same function for the same quality, so this checks that a
    // move applies it, not which numbers it gives.
    IntSize size = ResolutionQualitySetting::GetResolution(c.quality);
    EXPECT_EQ(engine::Screen::width(), size.width);
    EXPECT_EQ(engine::Screen::height(), size.height);
  }
  // The recorded sizes are static and would otherwise carry over into later tests.
  ResolutionQualitySetting::ResetForTests();
}

TEST_F(ScreenMoveTest, WithoutARecordedResolutionAMoveLeavesTheScreenSize) {
  ResolutionQualitySetting::ResetForTests();
  LudraTransitionScreenManager::InstallDeviceSettings();
  // Read before the move, to be compared with the size after it. The check that the width is above
  // 0 keeps the comparison from passing on an empty screen.
  const int w = engine::Screen::width(), h = engine::Screen::height();
  Move(Home);
  EXPECT_EQ(engine::Screen::width(), w);
  EXPECT_EQ(engine::Screen::height(), h);
  EXPECT_GT(w, 0);
}

}  // namespace

namespace {

using namespace Zel::ResourceControl;
namespace rtest = Zel::ResourceControl::testing;

// Backgrounds and screens loading through the real resource manager over a folder "server".
class ScreenResourceTest : public ScreenMoveTest {
 protected:
  void SetUp() override {
    // The base goes first here and last in TearDown, so the templates are registered for the whole
    // time the resource manager exists.
    ScreenMoveTest::SetUp();
    logic = std::make_shared<rtest::FixtureLogic>(engine::Application::persistentDataPath() + "/res");
    Zel_ResourceManager::Instance()->Initialize(logic);
  }
  void TearDown() override {
    // The manager is removed before the test gives up its own hold on the logic, which the manager
    // was set up with.
    Zel_ResourceManager::RemoveInstance();
    logic.reset();
    ScreenMoveTest::TearDown();
  }
  // One sprite container named after the key's file name, its picture w x h.
  void PublishPicture(const std::string& key, int w, int h) {
    BundleAssetRecord rec;
    // "ui/slow_picture" gives "slow_picture". For a key without a slash, find_last_of returns
    // npos, and adding 1 wraps to 0, so the whole key is used.
    rec.name = key.substr(key.find_last_of('/') + 1);
    rec.type = "sprite_container";
    // The container holds one sprite of the same name, and its rectangle covers the full picture.
    rec.sprites = {BundleSpriteRecord{rec.name, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {}, 100, {}}};
    BundleBuilder b;
    b.AddAsset(rec, rtest::MakePng(w, h));
    logic->Publish(key, b.Build(rtest::TestBundleKey()));
  }
  // Ticks with real time between frames for the loader's worker threads.
  bool Until(const std::function<bool()>& done, int maxFrames = 3000) {
    // Asks before the first tick, so a condition that already holds costs no time, and once more
    // after the last. With 3000 frames and at least 200 microseconds each, the loader gets no less
    // than 0.6 s of real time.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world.Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  std::shared_ptr<rtest::FixtureLogic> logic;
};

TEST_F(ScreenResourceTest, BackgroundDrawsItsPictureAndAMissingOneStillEndsTheLoad) {
  const std::string path = BackgroundPathUtility::GetBackgroundImagePath(BackgroundId::MyPageBlur);
  PublishPicture(path, 64, 32);
  BackgroundManager* bg = BackgroundManager::Instance();
  engine::Steps load = bg->LoadEnumerator(path, std::nullopt);
  bg->StartCoroutine(std::move(load));
  // Waits for the sprite itself, checking each step on the way, because the presenter may exist
  // before its picture has arrived.
  ASSERT_TRUE(Until([&] {
    BackgroundPresenter* p = bg->GetBackgroundPresenter(path);
    return p && p->_background && p->_background->sprite();
  }));
  // The width of 64 is the one published above, which shows that this picture was loaded.
  EXPECT_EQ(bg->GetBackgroundPresenter(path)->_background->sprite()->texture()->width(), 64);
  bg->SetColor(path, {0.5f, 0.5f, 0.5f, 1});
  EXPECT_FLOAT_EQ(bg->GetBackgroundPresenter(path)->_background->color().r, 0.5f);
  EXPECT_EQ(bg->GetBackgroundPresenter(path)->BGRectTransform(),
            bg->GetBackgroundPresenter(path)->_background->GetComponent<engine::RectTransform>());
  bg->SetColor("bg/unknown", {0, 0, 0, 1});  // unknown paths do nothing

  // A picture the server does not have: the load ends and the image shows nothing.
  bool ended = false;
  // The lambda is kept in a variable and has no captures; the coroutine works on its two
  // parameters alone.
  auto run = [](BackgroundManager* m, bool* flag) -> engine::Steps {
    engine::Steps l = m->LoadEnumerator("bg/screen/bg_screen_missing", std::nullopt);
    co_yield l;
    *flag = true;
  };
  bg->StartCoroutine(run(bg, &ended));
  ASSERT_TRUE(Until([&] { return ended; }));
  // The presenter is there even though its picture is not, so a move to a screen with a missing
  // background can still go on.
  EXPECT_EQ(bg->GetBackgroundPresenter("bg/screen/bg_screen_missing")->_background->sprite(), nullptr);
}

// The entering screen starts a load as it comes in; the move ends only once the load is done.
class LoadingScreen : public ViewScreen {
 public:
  // Runs the base steps first, then starts the load and ends without waiting for it. The wait is
  // left to the move, which is what the test checks.
  engine::Steps BeforeMoveInEnumerator() override {
    engine::Steps base = ViewScreen::BeforeMoveInEnumerator();
    co_yield base;
    ResourceLoadUtility::LoadSpriteCustomAsset("ui/slow_picture", gameObject(), [this](Zel_SpriteContainerBase* c) {
      // A null container means the load failed. The answer is noted in either case, so the test
      // can tell a failed load from one that never came back.
      loaded = c != nullptr;
      answered = true;
    });
  }
  engine::Steps OnMoveInEnumerator() override {
    // Noted before the base steps run; later the load might have answered in the meantime and the
    // check would prove nothing.
    answeredAtMoveIn = answered;
    engine::Steps base = ViewScreen::OnMoveInEnumerator();
    co_yield base;
  }
  bool loaded = false, answered = false, answeredAtMoveIn = false;
};

TEST_F(ScreenResourceTest, MoveWaitsForRunningLoadsBeforeItEnds) {
  PublishPicture("ui/slow_picture", 256, 256);
  // Home already has a template from SetUp; it is taken out so that the move builds a
  // LoadingScreen.
  engine::Templates::Unregister(std::string(ScreenNameText(Home)));
  engine::Templates::Register(std::string(ScreenNameText(Home)), [] {
    engine::GameObject* go = engine::GameObject::Create("MyPageScreen");
    auto* screen = go->AddComponent<LoadingScreen>();
    screen->name = Home;
    screen->_view = go->AddComponent<LudraScreenView>();
    return go;
  });
  ASSERT_EQ(M()->MoveScreen(Home), TransitionRequestResult::Accepted);
  // Read with no tick after MoveScreen: on this first move the new screen is already the current
  // one. The cast holds because the template above builds a LoadingScreen.
  auto* screen = static_cast<LoadingScreen*>(M()->CurrentScreen());
  // Settle would tick without pausing and could use up its 600 ticks before the worker threads
  // have finished.
  ASSERT_TRUE(Until([&] { return !M()->IsScreenChanging(); }));
  // The screen's move-in step began only after its load had answered.
  EXPECT_TRUE(screen->answeredAtMoveIn);
  EXPECT_TRUE(screen->loaded);
}

}  // namespace

namespace {

TEST(Backgrounds, EffectRenderersFadeThroughTheirOwnTint) {
  engine::TestWorld world;
  constexpr const char* kTint = Zel::Common::RendererFadeTweenUtility::kTintColorProperty;
  // One material serves both renderers, so a fade written to it would change both. The fade must
  // go into each renderer's own property block.
  auto material = engine::Material::Create(std::shared_ptr<engine::Shader>(), "Glow");
  material->SetColor(kTint, {0.25f, 0.5f, 0.75f, 1});
  engine::Templates::Register("bg/effect/glow", [material] {
    engine::GameObject* root = engine::GameObject::Create("Glow");
    // A template with only its view: the load gives it its presenter.
    auto* effect = root->AddComponent<BackgroundEffectView>();
    auto* sparks = engine::GameObject::Create("Sparks", root->transform())->AddComponent<engine::ParticleSystemRenderer>();
    sparks->SetSharedMaterial(material);
    effect->_effectRendererList.emplace_back(sparks);
    // The mesh is not put into a list of the view, unlike the particles above. It must still turn
    // up in MeshRendererList, which is why that list is expected to have one entry.
    engine::GameObject::Create("Rock", root->transform())->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return root;
  });
  BackgroundManager* bg = BackgroundManager::Instance();
  bool done = false;
  bg->StartCoroutine([](BackgroundManager* m, bool* d) -> engine::Steps {
    engine::Steps load = m->LoadEnumerator("bg/glow", std::string("bg/effect/glow"));
    co_yield load;
    *d = true;
  }(bg, &done));
  ASSERT_TRUE(world.TickUntil([&] { return done; }, 30));
  BackgroundEffectPresenter* presenter = bg->GetBackgroundPresenter("bg/glow")->BgPrefabObject();
  ASSERT_TRUE(presenter);
  BackgroundEffectView* effect = presenter->View();
  ASSERT_TRUE(effect);
  ASSERT_EQ(effect->MeshRendererList().size(), 1u);
  // Reads what the renderer's block holds, not the material, whose tint keeps alpha 1 throughout.
  auto tint = [&](engine::Renderer* r) {
    engine::MaterialPropertyBlock b;
    r->GetPropertyBlock(b);
    return b.GetColor(kTint);
  };
  engine::Renderer* sparks = effect->_effectRendererList[0].get();
  engine::Renderer* rock = effect->MeshRendererList()[0].get();
  // Loaded invisible: the material's colour copied into each block with alpha 0.
  EXPECT_FLOAT_EQ(tint(sparks).a, 0.0f);
  // Blue 0.75 comes from the material. A block that held only the alpha would lose the tint once
  // it replaces the material's colour.
  EXPECT_FLOAT_EQ(tint(rock).b, 0.75f);
  bool shown = false;
  bg->StartCoroutine([](BackgroundManager* m, bool* d) -> engine::Steps {
    engine::Steps show = m->ShowEnumerator("bg/glow");
    co_yield show;
    *d = true;
  }(bg, &shown));
  // Ten ticks, about 0.17 s, fall inside the fade, so the alpha must lie strictly between 0 and 1
  // here.
  world.Ticks(10);
  EXPECT_GT(tint(sparks).a, 0.0f);
  EXPECT_LT(tint(sparks).a, 1.0f);
  ASSERT_TRUE(world.TickUntil([&] { return shown; }, 60));
  EXPECT_FLOAT_EQ(tint(sparks).a, 1.0f);
  EXPECT_FLOAT_EQ(tint(rock).a, 1.0f);
  EXPECT_FLOAT_EQ(tint(rock).g, 0.5f);
  // The shared material itself never changed.
  EXPECT_FLOAT_EQ(material->GetColor(kTint).a, 1.0f);
  engine::Templates::Unregister("bg/effect/glow");
}

}  // namespace
