// The screen system's own views: the fade curtain, the canvases put on the main camera, the spinning
// indicator and the counted loading's icon and bar, each read through the UI dump as well.
#include <gtest/gtest.h>

#include <sstream>

#include "client/screens/fade_view.h"
#include "client/screens/loading_views.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/screen_view_templates.h"
#include "client/screens/ui_presenter.h"
#include "client/screens/ui_root_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/ui/ui_query.h"

using namespace Ludra;

namespace {

// Returns the whole UI tree as text. A component's own state, such as "FadeView(shown ...)",
// appears in it through the describer registered for its type, so the tests search for that
// fragment and not for the full text.
std::string Dump() {
  std::ostringstream out;
  engine::DumpUiTree(out);
  return out.str();
}

// An empty behaviour that gives the tests an object to start coroutines on.
struct Host : engine::MonoBehaviour {};

// Steps placed at one position run side by side, a later position starts after its delay, and the
// sequence ends with the last of them; with nothing placed it ends at once.
TEST(ActionSequenceTest, StepsAtOnePositionRunSideBySideAndPlayEndsWithTheLast) {
  engine::TestWorld world;
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> log;
  // This coroutine lambda captures log by reference, so the closure has to outlive every step made
  // from it; that is why it is a named local. The name is taken by value, as the frame needs its
  // own copy after the first wait.
  auto wait = [&log](std::string name, float seconds) -> engine::Steps {
    log.push_back(name + " starts");
    co_yield engine::WaitForSeconds{seconds};
    log.push_back(name + " ends");
  };
  bool played = false;
  // The lambda is a temporary that is gone after this statement, while its coroutine runs on. It
  // therefore captures nothing and gets the sequence and the flag as parameters, which are kept in
  // the coroutine's frame. The sequence is moved in and so lives as long as its play.
  host->StartCoroutine([](ActionSequence sequence, bool* done) -> engine::Steps {
    engine::Steps play = sequence.Play();
    co_yield play;
    *done = true;
  }(std::move(ActionSequence(host).Insert(0, wait("a", 0.3f)).Insert(0, wait("b", 0.1f)).Insert(0.2f, wait("c", 0.05f))),
                                                               &played));
  // A short first tick shows that a and b have both started, while c, placed at 0.2 s, has not.
  world.Tick(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"a starts", "b starts"}));
  // By the clock b ends at 0.1 s, c runs from 0.2 to 0.25 s and a ends at 0.3 s, so the step
  // placed last is not the one that ends last. The limit of 100 ticks, 2 s in all, makes a stuck
  // sequence fail instead of hanging.
  ASSERT_TRUE(world.TickUntil([&] { return played; }, 100, 0.02));
  EXPECT_EQ(log, (std::vector<std::string>{"a starts", "b starts", "b ends", "c starts", "c ends", "a ends"}));

  bool empty = false;
  host->StartCoroutine([](ActionSequence sequence, bool* done) -> engine::Steps {
    engine::Steps play = sequence.Play();
    co_yield play;
    *done = true;
  }(ActionSequence(host), &empty));
  world.Tick();
  EXPECT_TRUE(empty);
}

TEST(FadeCurtain, FadesLinearlyFromWhereItStandsAndIsActiveOnlyBetweenShowAndHide) {
  engine::TestWorld world;
  FadePresenter* fade = LudraSceneManager::Instance()->Fade();
  ASSERT_EQ(LudraSceneManager::Instance()->Fade(), fade) << "one curtain per manager";
  ASSERT_TRUE(fade->_view);
  FadeView* view = fade->_view.get();
  EXPECT_FALSE(view->IsRootActive());
  EXPECT_EQ(view->Alpha(), 0.0f);
  EXPECT_EQ(view->_background->color(), engine::Color::black());

  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  bool shown = false;
  host->StartCoroutine([](FadePresenter* f, bool* done) -> engine::Steps {
    engine::Steps show = f->ShowEnumerator(0.5f);
    co_yield show;
    *done = true;
  }(fade, &shown));
  EXPECT_TRUE(view->IsRootActive()) << "active from the start of the show";
  world.Ticks(5, 0.05);  // 0.25 s of 0.5 s
  // Half the duration gives half the alpha. One tick moves it by 0.05 / 0.5 = 0.1, so the
  // tolerance of 0.02 still catches a fade that is a tick early or late.
  EXPECT_NEAR(view->Alpha(), 0.5f, 0.02f);
  EXPECT_FALSE(shown);
  ASSERT_TRUE(world.TickUntil([&] { return shown; }, 20, 0.05));
  EXPECT_EQ(view->Alpha(), 1.0f);

  fade->SetBackgroundColor({1, 0, 0, 1});
  EXPECT_EQ(view->_background->color(), (engine::Color{1, 0, 0, 1}));
  EXPECT_NE(Dump().find("FadeView(shown alpha=1 color=(1,0,0,1))"), std::string::npos) << Dump();

  bool hidden = false;
  host->StartCoroutine([](FadePresenter* f, bool* done) -> engine::Steps {
    engine::Steps hide = f->HideEnumerator(0.5f);
    co_yield hide;
    *done = true;
  }(fade, &hidden));
  // 0.15 s of 0.5 s leaves an alpha of about 0.7, so the curtain has to stay active here; it is
  // switched off only once the fade has ended.
  world.Ticks(3, 0.05);
  EXPECT_TRUE(view->IsRootActive()) << "still up while it fades out";
  EXPECT_LT(view->Alpha(), 1.0f);
  ASSERT_TRUE(world.TickUntil([&] { return hidden; }, 20, 0.05));
  EXPECT_FALSE(view->IsRootActive());
  EXPECT_NE(Dump().find("FadeView(hidden alpha=0"), std::string::npos);
}

TEST(FadeCurtain, ADurationOfZeroReachesItsEndAtOnce) {
  engine::TestWorld world;
  FadePresenter* fade = LudraSceneManager::Instance()->Fade();
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  // The world is never ticked in this test. The alpha has to reach its end in the part of the
  // coroutine that runs inside StartCoroutine, before any wait.
  host->StartCoroutine(fade->ShowEnumerator(0));
  EXPECT_EQ(fade->Alpha(), 1.0f) << "within the call that starts it";
  EXPECT_TRUE(fade->IsShown());
  host->StartCoroutine(fade->HideEnumerator(0));
  EXPECT_EQ(fade->Alpha(), 0.0f);
  EXPECT_FALSE(fade->IsShown());
}

TEST(CanvasSetMainCameraTest, ListedCanvasesTakeTheMainCameraWhenItStarts) {
  engine::TestWorld world;
  engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  auto* main = camObj->AddComponent<engine::Camera>();
  engine::GameObject* root = engine::GameObject::CreateUI("Canvases");
  auto* setter = root->AddComponent<CanvasSetMainCamera>();
  // This canvas is a child of the same root but is left out of the list, which proves that the
  // setter goes by _canvas and does not search its children.
  auto* unlisted = engine::GameObject::CreateUI("Unlisted", root->transform())->AddComponent<engine::Canvas>();
  for (const char* name : {"A", "B"})
    setter->_canvas.emplace_back(engine::GameObject::CreateUI(name, root->transform())->AddComponent<engine::Canvas>());
  EXPECT_EQ(setter->_canvas[0]->worldCamera(), nullptr) << "not before it starts";
  world.Tick();
  EXPECT_EQ(setter->_canvas[0]->worldCamera(), main);
  EXPECT_EQ(setter->_canvas[1]->worldCamera(), main);
  EXPECT_EQ(unlisted->worldCamera(), nullptr);
  // Registers the describers first, because the dump can show the canvas counts only when one is
  // known for CanvasSetMainCamera.
  RegisterScreenViewTemplates();
  EXPECT_NE(Dump().find("CanvasSetMainCamera(canvases=2 onMain=2)"), std::string::npos) << Dump();
}

TEST(LoadingIndicator, TurnsClockwiseOncePerSixTenthsOfASecondInWholeDegrees) {
  // -(whole part of t x 360 / 0.6) mod 360, chosen away from whole-number boundaries.
  struct Case {
    float seconds;
    int32_t angle;
  };
  // At 0.3125 s the product is 187.5, cut to 187. At 0.6875 s it is 412.5, cut to 412, which
  // leaves 52 after one full turn. At 1.0625 s it is 637.5, cut to 637, which leaves 277.
  for (Case c : {Case{0.0f, 0}, Case{0.3125f, -187}, Case{0.6875f, -52}, Case{1.0625f, -277}})
    EXPECT_EQ(LoadingIndicatorView::AngleAt(c.seconds), c.angle) << c.seconds;

  engine::TestWorld world;
  RegisterScreenViewTemplates();
  engine::GameObject* go = engine::InstantiateTemplate(LoadingIndicatorView::PrefabPath);
  auto* indicator = go->GetComponent<LoadingIndicatorView>();
  indicator->Initilize();
  EXPECT_FALSE(go->activeSelf());
  indicator->Show();
  ASSERT_EQ(engine::Time::realtimeSinceStartup(), 0.0f) << "the manual clock starts at 0";
  // 0.0625 is a power of two, so five ticks add up to exactly 0.3125 and the clock can be compared
  // without a tolerance.
  world.Ticks(5, 0.0625);
  ASSERT_EQ(engine::Time::realtimeSinceStartup(), 0.3125f);
  EXPECT_EQ(indicator->Angle(), -187);
  // The transform reports its angle in the range from 0 to 360, so -187 is read back as 360 - 187
  // = 173.
  EXPECT_NEAR(indicator->_image->transform()->localEulerAngles().z, 173.0f, 0.01f);
  EXPECT_NE(Dump().find("LoadingIndicatorView(angle=-187)"), std::string::npos) << Dump();
  const int32_t shownAngle = indicator->Angle();
  indicator->Hide();
  world.Ticks(3, 0.0625);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(indicator->Angle(), shownAngle) << "no turning while hidden";
}

TEST(LoadingBarViewTest, IconTurnsOnlyWhileShownAndTheBarShowsTruncatedPercent) {
  engine::TestWorld world;
  LoadingBarPresenter* bar = UIRootManager::Instance()->GetLoadingBarPresenter();
  ASSERT_TRUE(bar->_view);
  LoadingBarView* view = bar->_view.get();
  EXPECT_FALSE(view->_rootCanvasGroup->gameObject()->activeSelf());
  EXPECT_EQ(view->_rootCanvasGroup->alpha(), 0.0f);
  EXPECT_EQ(view->IconSprite(), "loading_icon_1");
  world.Ticks(4, 0.03);
  EXPECT_EQ(view->_loadingIconIndex, 0) << "the icon stands still while hidden";

  bar->ShowLoadingAndBar();
  EXPECT_TRUE(view->_rootCanvasGroup->gameObject()->activeSelf());
  EXPECT_EQ(view->_rootCanvasGroup->alpha(), 1.0f);
  EXPECT_TRUE(view->_barRootCanvasGroup->gameObject()->activeSelf());
  // The list runs from the ones upwards. At zero progress the ones digit still shows 0, and the
  // unused places have no sprite.
  EXPECT_EQ(view->PercentSprites(), (std::vector<std::string>{"download_number_0", "", ""}));
  bar->SetProgress(0.42f);
  EXPECT_EQ(view->PercentSprites(), (std::vector<std::string>{"download_number_2", "download_number_4", ""}));
  EXPECT_FALSE(view->_percentImages[2]->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(view->_gaugeView->fillAmount(), 0.42f);
  // Progress above 1 is held at 1: the digits read 0, 0, 1 from the ones up, which is 100, and the
  // dump below shows the gauge at 1 too.
  bar->SetProgress(1.5f);
  EXPECT_EQ(view->PercentSprites(), (std::vector<std::string>{"download_number_0", "download_number_0", "download_number_1"}));

  world.Ticks(2, 0.03);  // 0.06 s: one step
  EXPECT_EQ(view->IconSprite(), "loading_icon_2");
  world.Ticks(5, 0.03);  // 0.21 s: four steps, back to the first frame
  EXPECT_EQ(view->_loadingIconIndex, 0);
  EXPECT_EQ(view->IconSprite(), "loading_icon_1");
  // Brings the time shown to 0.27 s, one step past the first frame, so the dumps below can tell a
  // moved icon from one at its start.
  world.Ticks(2, 0.03);
  EXPECT_NE(Dump().find("LoadingBarView(shown icon=\"loading_icon_2\" bar percent=100 gauge=1)"), std::string::npos) << Dump();

  bar->HideLoadingAndBar();
  EXPECT_FALSE(view->_rootCanvasGroup->gameObject()->activeSelf());
  EXPECT_FALSE(view->_barRootCanvasGroup->gameObject()->activeSelf());
  // Hiding keeps the icon's current frame, and the dump leaves out the bar's percent and gauge
  // while the view is hidden.
  EXPECT_NE(Dump().find("LoadingBarView(hidden icon=\"loading_icon_2\")"), std::string::npos);
}

}  // namespace

// The loading effect: the presenter's view holds the create root and the common effect's
// template; a clone of the template placed under the root is removed by the clean-up, and the
// root can be switched off and on.
TEST(LoadingEffect, TemplateClonedUnderTheRootAndCleanedUp) {
  engine::TestWorld world;
  auto* presenter = engine::GameObject::CreateUI("LoadingEffect")->AddComponent<LoadingEffectPresenter>();
  presenter->Initialize();
  ASSERT_NE(presenter->View(), nullptr);
  engine::Transform* root = presenter->LoadingEffectCreateRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root, presenter->View()->LoadingEffectRoot->transform());
  engine::GameObject* effect = presenter->LoadingEffect();
  ASSERT_NE(effect, nullptr);
  engine::GameObject* clone = engine::Instantiate(effect, root);
  EXPECT_EQ(clone->transform()->parent(), root);
  // The clone carries the template's name unchanged, with no suffix added by the copying.
  EXPECT_EQ(clone->name(), LoadingEffectView::kCommonLoadingEffectPrefab);
  presenter->SetLoadingEffectCreateRootActive(false);
  EXPECT_FALSE(root->gameObject()->activeSelf());
  presenter->SetLoadingEffectCreateRootActive(true);
  presenter->CleanUpEffect();
  // The children are counted only after a tick, so a removal that is put off to the end of the
  // frame is done by then.
  world.Tick(1.0 / 60);
  EXPECT_TRUE(root->children().empty());
  presenter->Initialize();  // again: the same root
  EXPECT_EQ(presenter->LoadingEffectCreateRoot(), root);
}

// A UI piece's presenter starts with a fresh model and sets the depth of its view's camera; a
// copy of the piece's tree points at the copy's own camera.
TEST(UIPresenterTest, DepthGoesToTheViewsCameraAndACopyUsesItsOwnCamera) {
  engine::TestWorld world;
  auto* root = engine::GameObject::Create("Piece");
  auto* presenter = root->AddComponent<UIPresenter>();
  auto* view = root->AddComponent<UIView>();
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  // The camera must lie under the root before the copy is made. A reference to an object inside
  // the copied tree is turned to its counterpart in the copy, which the second half of the test
  // relies on.
  camera->transform()->SetParent(root->transform());
  presenter->_view = view;
  // Setting the depth while the view has no camera must be harmless, and the value 7 isn't kept
  // for later use.
  presenter->SetUICameraDepth(7);  // no camera yet: nothing
  view->_uiCamera = camera;
  presenter->Initialize();
  ASSERT_NE(presenter->Model, nullptr);
  presenter->SetUICameraDepth(42.5f);
  EXPECT_EQ(camera->depth, 42.5f);
  EXPECT_EQ(presenter->UICamera(), camera);

  auto* copy = engine::Instantiate(root)->GetComponent<UIPresenter>();
  ASSERT_NE(copy->UICamera(), nullptr);
  EXPECT_NE(copy->UICamera(), camera);
  // Writes to the copy and then reads both cameras: the first must stay at 42.5, which it would
  // not if the two pieces shared one camera.
  copy->SetUICameraDepth(3);
  EXPECT_EQ(camera->depth, 42.5f);
  EXPECT_EQ(copy->UICamera()->depth, 3);
}

namespace {
// The counter is static because the test never holds the component; it is shared by the whole
// process, so the test sets it to zero before use.
struct CountingScenePresenter : ScenePresenterBase {
  static inline int initialized = 0;
  void Initialize() override { ++initialized; }
};
}  // namespace

TEST(ScenePresenterBaseTest, CreationRunsTheDerivedInitializeOnce) {
  engine::TestWorld world;
  CountingScenePresenter::initialized = 0;
  // No tick follows, so Initialize has to run within AddComponent itself.
  engine::GameObject::Create("Scene")->AddComponent<CountingScenePresenter>();
  EXPECT_EQ(CountingScenePresenter::initialized, 1);
}
