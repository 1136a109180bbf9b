// The treasure box widget stepped frame by frame: the opening's timings, the burst and its
// missing template, the shake, the box kinds and the item icon.
#include "client/battle/treasure/treasure_box.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "client/resources/manager/asset_bundle.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/common/testing/icon_test_templates.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

using engine::testing::MakeRect;
namespace RC = Zel::ResourceControl;

// Ten milliseconds a frame, fine enough to look just before and just after the burst at 0.25 s.
constexpr double kTreasureStep = 0.01;

// Puts the widget together by hand on an active canvas, with bundles for the bursts and a single
// icon template, so a test can step its tweens and read the view's parts directly.
class TreasureBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The three bursts as the resource manager serves them: a bundle of one template each.
    logic = std::make_shared<RC::testing::FixtureLogic>(world.dataDir() + "/res");
    RC::Zel_ResourceManager::Instance()->Initialize(logic);
    for (RarityColor color : {RarityColor::Silver, RarityColor::Gold, RarityColor::Rainbow}) {
      const std::string key = ResourcePathUtility::GetDropItemPrefabName(color, true);
      const std::string templatePath = "Tests/TreasureBox/" + key;
      // The made object is named after its key, which is how Bursts recognises it later.
      engine::Templates::Register(templatePath, [key] { return engine::GameObject::CreateUI(key); });
      RC::BundleBuilder b;
      RC::BundleAssetRecord r;
      r.name = key;
      r.type = "template";
      r.templateName = templatePath;
      b.AddAsset(r);
      logic->Publish(key, b.Build(RC::testing::TestBundleKey()));
    }
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Beside the box and not inside it, so the bursts can be counted apart from the widget's own
    // parts.
    effectRoot = MakeRect("Effects", canvas->transform())->transform();
    engine::GameObject* root = MakeRect("TreasureBox", canvas->transform());
    auto* view = root->AddComponent<TreasureBoxView>();
    view->_rootCanvasGroup = root->AddComponent<engine::CanvasGroup>();
    auto loader = std::make_shared<ItemIconLoaderScriptableObject>();
    // Registered under 4, the first value of the ItemIconData the tests pass, so CreateIcon finds
    // a template for them.
    loader->iconObject.push_back({4, icon_testing::MakeIconTemplate<MoneyIcon>("MoneyTemplate")});
    view->_itemIconLoader = loader;
    view->_boxImage = MakeRect("Box", root->transform())->AddComponent<LudraImageCustom>();
    view->_glowImage = MakeRect("Glow", root->transform())->AddComponent<LudraImageCustom>();
    engine::GameObject* icon = MakeRect("IconCanvas", root->transform());
    view->_iconCanvasGroup = icon->AddComponent<engine::CanvasGroup>();
    view->_iconRoot = MakeRect("IconRoot", icon->transform())->rectTransform();
    view->_itemFrameImage = MakeRect("ItemFrame", root->transform())->AddComponent<engine::Image>();
    view->_gotMarkImage = MakeRect("GotMark", root->transform())->AddComponent<engine::Image>();
    box = root->AddComponent<TreasureBoxPresenter>();
    box->_view = view;
    // Comes after the view is linked, since the reset and the load both work on it. The box is
    // active here, so the load starts at once.
    box->Initialize(IconBase::IconSize::M);
  }
  // Takes back the templates that SetUp registered, so that none is left for the next test.
  void TearDown() override {
    for (RarityColor color : {RarityColor::Silver, RarityColor::Gold, RarityColor::Rainbow})
      engine::Templates::Unregister("Tests/TreasureBox/" + ResourcePathUtility::GetDropItemPrefabName(color, true));
  }
  // Steps until `seconds` have passed since the call.
  void Run(double seconds) {
    // The small slack absorbs rounding in the summed steps: 0.2 s must take 20 frames, and a sum
    // just short of 0.2 would add another.
    for (double t = 0; t < seconds - 1e-9; t += kTreasureStep) world.Tick(kTreasureStep);
  }
  TreasureBoxView& View() { return *box->_view; }
  float BoxAlpha() { return View()._boxImage->color().a; }
  // Looks at the direct children of the effect root and counts the names that begin with the burst
  // prefix.
  int Bursts() {
    int n = 0;
    for (int i = 0; i < effectRoot->childCount(); ++i)
      n += effectRoot->GetChild(i)->gameObject()->name().rfind("DropItem_", 0) == 0;
    return n;
  }

  Zel::UI::testing::GameWorld world;
  std::shared_ptr<RC::testing::FixtureLogic> logic;
  engine::Transform* effectRoot = nullptr;
  TreasureBoxPresenter* box = nullptr;
};

TEST_F(TreasureBoxTest, OpeningSwellsFadesRevealsAndBurstsOnTime) {
  // The loads finish on the manager's own thread: frames until they arrive, with a bound.
  for (int i = 0; i < 3000 && !box->IsEffectLoaded(); ++i) {
    // Game time and real time both have to pass: the tick delivers finished loads, and the sleep
    // gives the loading thread time to work.
    world.Tick(kTreasureStep);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // The burst is looked up when its callback fires, so opening before the templates are there
  // would fail the counts below.
  ASSERT_TRUE(box->IsEffectLoaded());
  engine::tween::Sequence open = box->OpenSequence(ItemIconData(4, 0, 500), TreasureBoxType::Silver, "", effectRoot);
  engine::Transform* boxT = View()._boxImage->transform();
  // Read before any frame has passed: OpenSequence sets the start state itself, not in the first
  // step of the timeline.
  EXPECT_EQ(View()._iconCanvasGroup->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(View()._iconCanvasGroup->gameObject()->rectTransform()->anchoredPosition().y, 23.0f);
  EXPECT_EQ(View()._iconRoot->childCount(), 1);
  // The end of the first scaling, at its smallest size.
  Run(0.2);
  EXPECT_NEAR(boxT->localScale().x, 0.85f, 0.02f);
  Run(0.04);  // 0.24 s: no burst yet
  EXPECT_EQ(Bursts(), 0);
  Run(0.02);  // 0.26 s
  EXPECT_EQ(Bursts(), 1);
  Run(0.07);  // 0.33 s: the icon has not started, the box is opaque
  EXPECT_EQ(View()._iconCanvasGroup->alpha(), 0.0f);
  EXPECT_EQ(BoxAlpha(), 1.0f);
  Run(0.05);  // 0.38 s
  EXPECT_GT(View()._iconCanvasGroup->alpha(), 0.0f);
  EXPECT_LT(BoxAlpha(), 1.0f);
  Run(0.04);  // 0.42 s
  // The second scaling ended at 0.4 s, so the box stands at its full swell while it is still
  // fading.
  EXPECT_NEAR(boxT->localScale().x, 1.2f, 0.02f);
  Run(0.2);  // 0.62 s: all done
  EXPECT_EQ(BoxAlpha(), 0.0f);
  EXPECT_EQ(View()._iconCanvasGroup->alpha(), 1.0f);
  EXPECT_EQ(View()._itemFrameImage->color().a, 1.0f);
  EXPECT_FLOAT_EQ(View()._iconCanvasGroup->gameObject()->rectTransform()->anchoredPosition().y, 0.0f);
  EXPECT_EQ(Bursts(), 1);
  Run(1.6);  // 2.22 s: the burst of 0.25 s is gone two seconds later
  EXPECT_EQ(Bursts(), 1);
  // 2.28 s, past the end of the burst's life at about 0.25 + 2 = 2.25 s.
  Run(0.06);
  EXPECT_EQ(Bursts(), 0);
}

// A box made inside a hidden list (a popup's reward cells before they show) loads its bursts once
// it is shown: the load cannot run on a hidden object, so it waits for it.
TEST_F(TreasureBoxTest, ABoxMadeHiddenLoadsItsBurstsOnceShown) {
  engine::GameObject* hidden = MakeRect("HiddenCell", effectRoot);
  hidden->SetActive(false);
  // Uses the real Build, so the layout it makes is covered here as well.
  TreasureBoxPresenter* made = TreasureBoxPresenter::Build(hidden->transform());
  made->Initialize(IconBase::IconSize::S);
  // Frames pass while the object is hidden, which shows that the load waits for OnEnable and not
  // merely for time.
  world.Ticks(5);
  EXPECT_FALSE(made->IsEffectLoaded());
  hidden->SetActive(true);
  for (int i = 0; i < 3000 && !made->IsEffectLoaded(); ++i) {
    world.Tick(kTreasureStep);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_TRUE(made->IsEffectLoaded());
  // This is the engine's message for a coroutine begun on an inactive object; its absence shows
  // that Initialize took the waiting branch.
  EXPECT_FALSE(world.LogContains("couldn't be started")) << "no load started on the hidden box";
}

TEST_F(TreasureBoxTest, ABurstWhoseTemplateHasNotArrivedIsLoggedAndTheItemStillShows) {
  // Opened and finished in the frame of the initialisation: no template has arrived yet.
  engine::tween::Sequence open = box->OpenSequence(ItemIconData(4, 0, 500), TreasureBoxType::Golden, "", effectRoot);
  // Completing with callbacks also fires the one at 0.25 s, so the burst is asked for while its
  // slot is still empty.
  open.Complete(true);
  world.Tick(kTreasureStep);
  EXPECT_EQ(Bursts(), 0);
  // 3 is the number of the Golden kind, as the error prints it.
  EXPECT_TRUE(world.LogContains("no burst for box kind 3"));
  EXPECT_EQ(View()._iconCanvasGroup->alpha(), 1.0f);
  EXPECT_EQ(View()._iconRoot->childCount(), 1);
}

TEST_F(TreasureBoxTest, ShakeTurnsThirtyDegreesEachWayAndBack) {
  engine::tween::Sequence shake = box->UnopenSequence();
  // Angles are read back from 0 to 360, so a turn of -30 arrives as 330; 330 - 360 gives -30
  // again.
  auto z = [&] {
    float a = View()._boxImage->transform()->localEulerAngles().z;
    return a > 180.0f ? a - 360.0f : a;
  };
  // Samples the end of each of the three turns, where the angle is at its target.
  Run(0.1);
  EXPECT_NEAR(z(), -30.0f, 0.5f);
  Run(0.1);
  EXPECT_NEAR(z(), 30.0f, 0.5f);
  Run(0.1);
  EXPECT_NEAR(z(), 0.0f, 0.5f);
}

TEST_F(TreasureBoxTest, KindsSetTheSpriteAndOnlyGoldenGlows) {
  box->SwitchTreasureBox(TreasureBoxType::Wooden);
  EXPECT_EQ(View()._boxImage->SpriteName(), TreasureBoxView::BoxSpriteName(TreasureBoxType::Wooden));
  EXPECT_EQ(View()._glowImage->color().a, 0.0f);
  box->SwitchTreasureBox(static_cast<TreasureBoxType>(0));  // a kind the master does not name
  // An unknown value has no sprite name, so the wooden sprite set before it stays.
  EXPECT_EQ(View()._boxImage->SpriteName(), TreasureBoxView::BoxSpriteName(TreasureBoxType::Wooden));
  EXPECT_EQ(View()._glowImage->color().a, 0.0f);
  box->SwitchTreasureBox(TreasureBoxType::Golden);
  EXPECT_EQ(View()._boxImage->SpriteName(), TreasureBoxView::BoxSpriteName(TreasureBoxType::Golden));
  // Checked before a frame passes, while the fade has not yet lowered the alpha.
  EXPECT_EQ(View()._glowImage->color().a, 1.0f);
  // One second is one way of the swing, so scale and alpha stand at their far ends, 0.9 and 0.8.
  Run(1.0);  // the glow breathes and turns
  EXPECT_NEAR(View()._glowImage->transform()->localScale().x, 0.9f, 0.02f);
  EXPECT_NEAR(View()._glowImage->color().a, 0.8f, 0.02f);
  float a = View()._glowImage->transform()->localEulerAngles().z;
  // Ten steps of one degree make -10; the tolerance allows for one step more or less at the edge
  // of the second.
  EXPECT_NEAR(a > 180.0f ? a - 360.0f : a, -10.0f, 1.01f);
}

TEST_F(TreasureBoxTest, OpenStatesKeepExactlyOneIcon) {
  box->OpenItemIcon(ItemIconData(4, 0, 1));
  // The second call has to remove the first icon, because creating one does not clear the root.
  box->OpenItemIcon(ItemIconData(4, 0, 2));
  EXPECT_EQ(View()._iconRoot->childCount(), 1);
  EXPECT_EQ(BoxAlpha(), 0.0f);
  // DefaultOpen gets rid of the old icon through ResetAnimation, a different way from
  // OpenItemIcon, and must also end with one.
  box->DefaultOpen(ItemIconData(4, 0, 3), TreasureBoxType::Silver, true);
  EXPECT_EQ(View()._iconRoot->childCount(), 1);
  EXPECT_TRUE(View()._gotMarkImage->gameObject()->activeSelf());
  EXPECT_EQ(View()._iconRoot->localScale().x, 1.0f);
  // Back to the closed look: the icon is gone within the same call, the root is at half size and
  // the box is opaque.
  box->ResetAnimation();
  EXPECT_EQ(View()._iconRoot->childCount(), 0);
  EXPECT_EQ(View()._iconRoot->localScale().x, 0.5f);
  EXPECT_EQ(BoxAlpha(), 1.0f);
}

}  // namespace
}  // namespace Ludra
