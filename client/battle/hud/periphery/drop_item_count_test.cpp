// The drop item counter on bundle-loaded treasure effects: effects per grade, the count moment,
// the effects' life, the model's own writes, a missing template and overlapping collections.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "client/battle/hud/install_battle_hud.h"
#include "client/battle/hud/periphery/in_game_drop_item_count.h"
#include "client/battle/hud/unit/testing/hud_unit_test_util.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/resources/manager/asset_bundle.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/rarity_color.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

namespace RC = Zel::ResourceControl;
// The path under which the effect is registered. The published bundles refer to it by this name.
constexpr const char* kTreasureTemplate = "Tests/BattleHud/TreasureEffect";
// Effects() finds instances by this name as a prefix, so a suffix added to a clone's name does no
// harm.
constexpr const char* kTreasureName = "TreasureEffect";

// A treasure effect: two particle renderers with orders of their own (0 and 2).
engine::GameObject* BuildTreasureEffect() {
  auto* root = engine::GameObject::Create(kTreasureName);
  for (int order : {0, 2}) {
    // The renderers sit on children, not on the root, so the view's layer and sorting changes have
    // to reach down the hierarchy.
    auto* child = engine::GameObject::Create("glow" + std::to_string(order), root->transform());
    child->AddComponent<engine::ParticleSystem>();
    child->AddComponent<engine::ParticleSystemRenderer>()->sortingOrder = order;
  }
  return root;
}

class BattleHudDrop : public ::testing::Test {
 protected:
  // The resource manager and the treasure template have to be ready before Make(), because the
  // counter starts loading its effects as soon as it is initialized.
  void SetUp() override {
    logic = std::make_shared<RC::testing::FixtureLogic>(world.dataDir() + "/res");
    RC::Zel_ResourceManager::Instance()->Initialize(logic);
    engine::Templates::Register(kTreasureTemplate, BuildTreasureEffect);
    InGameDropItemCountTemplates::Register();
    auto* canvasObject = engine::GameObject::CreateUI("InGameCanvas");
    canvas = canvasObject->AddComponent<InGameCanvas>();
    canvas->Canvas = canvasObject->AddComponent<engine::Canvas>();
    // An order of 10 lifts the effect's renderers from 0 and 2 to 11 and 13, which the first test
    // checks and Effects() relies on.
    canvas->Canvas->SetSortingOrder(10);
    world.Tick();
  }
  // Template registration outlives the fixture's own members, so the test's template is taken out
  // again.
  void TearDown() override { engine::Templates::Unregister(kTreasureTemplate); }
  // Puts a bundle with one template asset under the same key that the view builds for this colour,
  // so the real loading path finds it.
  void Publish(RarityColor color) {
    const std::string key = ResourcePathUtility::GetDropItemPrefabName(color, true);
    RC::BundleBuilder b;
    RC::BundleAssetRecord r;
    // The asset is named after the last part of the key. For a key without a slash, npos + 1 wraps
    // to 0 and the whole key is used.
    r.name = key.substr(key.find_last_of('/') + 1);
    r.type = "template";
    r.templateName = kTreasureTemplate;
    b.AddAsset(r);
    logic->Publish(key, b.Build(RC::testing::TestBundleKey()));
  }
  // Sleeps a little between ticks so that loading which needs real time can progress. 3000 frames
  // of 200 microseconds make at least 0.6 s before it gives up.
  bool Until(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) {
      world.Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  // The counter, its effects loaded when `published`.
  void Make(bool published = true) {
    if (published)
      for (RarityColor c : {RarityColor::Silver, RarityColor::Gold, RarityColor::Rainbow}) Publish(c);
    presenter = engine::InstantiateTemplate(InGameDropItemCountTemplates::Path, canvas->transform())
                    ->GetComponent<InGameDropItemCountPresenter>();
    // Done before Initialize(), which binds the model to these texts.
    testing::GiveTextsAFont(presenter->gameObject());
    presenter->Initialize(canvas);
    view = presenter->view.get();
    // The view loads its three effects one after another with the super rare one last, so once
    // that is present the other two loads have ended. With nothing published the condition holds
    // at once and no frame is spent waiting.
    ASSERT_TRUE(Until([&] { return view->superRareItemEffectPrefab || !published; }));
  }
  // Finds the running effects by their renderers: the parent carries the effect's name and the
  // order is above 2. Objects that still have the template's own orders 0 and 2 are left out.
  std::vector<engine::GameObject*> Effects() const {
    std::vector<engine::GameObject*> out;
    for (auto* r : engine::FindObjectsOfType<engine::ParticleSystemRenderer>())
      if (r->transform()->parent() && r->transform()->parent()->gameObject()->name().rfind(kTreasureName, 0) == 0 &&
          r->sortingOrder > 2)
        out.push_back(r->transform()->parent()->gameObject());
    // Each effect has two renderers and so is collected twice. Sorting puts the duplicates side by
    // side for unique() to drop.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
  void Ticks(float seconds) {
    // Rounds to whole frames of 1/60 s: 0.45 s gives 27 frames and 0.1 s gives 6.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Tick(1.0 / 60);
  }
  std::string Texts() const {
    return view->commonItemCountText->text() + "/" + view->rareItemCountText->text() + "/" + view->superRareItemCountText->text();
  }

  engine::TestWorld world;
  std::shared_ptr<RC::testing::FixtureLogic> logic;
  InGameCanvas* canvas = nullptr;
  InGameDropItemCountPresenter* presenter = nullptr;
  InGameDropItemCountView* view = nullptr;
};

// Effects are made per grade, not per item: 3 common and 1 super rare items give two effects, and
// the rare grade with 0 gives none.
TEST_F(BattleHudDrop, ThreeCommonAndOneSuperRareShowTwoEffectsAndCountAtHalfASecond) {
  Make();
  EXPECT_EQ(view->canvasGroup->alpha(), 0);
  engine::Coroutine c = presenter->StartCoroutine(presenter->CollectDropItemsEnumerator(3, 0, 1));
  // Read before any tick, so the effects have to appear in the step that starts the collection.
  auto effects = Effects();
  ASSERT_EQ(effects.size(), 2u);
  for (auto* e : effects) {
    EXPECT_EQ(e->layer(), InGameDropItemCountView::EffectLayer);
    // The canvas's order + the renderer's own + 1.
    std::vector<int> orders;
    for (auto* r : e->GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) orders.push_back(r->sortingOrder);
    EXPECT_EQ(orders, (std::vector<int>{11, 13}));
  }
  EXPECT_EQ(view->effectInstantiateCount, 2);
  // 27 frames, just short of the half second. The 6 frames after the next checks bring the time to
  // 0.55 s, past it.
  Ticks(0.45f);
  EXPECT_TRUE(c.IsRunning());
  EXPECT_EQ(presenter->Model()->CommonItemCount().Value(), 0);
  Ticks(0.1f);
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(presenter->Model()->CommonItemCount().Value(), 3);
  EXPECT_EQ(presenter->Model()->RareItemCount().Value(), 0);
  EXPECT_EQ(presenter->Model()->SuperRareItemCount().Value(), 1);
  EXPECT_EQ(Texts(), "3/0/1");
  // The effects stay until 2 s.
  Ticks(1.4f);
  EXPECT_EQ(Effects().size(), 2u);
  // The earlier waits add up to 117 frames, or 1.95 s; these 6 lead to 2.05 s, past the effects'
  // life.
  Ticks(0.1f);
  EXPECT_TRUE(Effects().empty());
}

TEST_F(BattleHudDrop, NothingToCollectEndsAtOnceAndTheModelWritesShowWithoutEffects) {
  Make();
  engine::Coroutine c = presenter->StartCoroutine(presenter->CollectDropItemsEnumerator(0, 0, 0));
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(Texts(), "0/0/0");
  // Writes to the model directly, with no collection: the texts follow through the binding and no
  // effect is made.
  presenter->Model()->SetSuperRareItemCount(4);
  presenter->Model()->SetCommonItemCount(2);
  EXPECT_EQ(Texts(), "2/0/4");
  EXPECT_TRUE(Effects().empty());
}

TEST_F(BattleHudDrop, AMissingTemplateIsLoggedAndTheNumbersAreStillAdded) {
  Make(false);
  engine::Coroutine c = presenter->StartCoroutine(presenter->CollectDropItemsEnumerator(1, 2, 0));
  // Neither grade could create an effect, so there is nothing to wait for and the numbers are
  // added within the starting step.
  EXPECT_FALSE(c.IsRunning());
  EXPECT_TRUE(world.LogContains(InGameDropItemCountView::kMissingEffect));
  EXPECT_EQ(Texts(), "1/2/0");
}

TEST_F(BattleHudDrop, OverlappingCollectionsEachWaitForTheirOwnEffects) {
  Make();
  engine::Coroutine first = presenter->StartCoroutine(presenter->CollectDropItemsEnumerator(1, 0, 0));
  Ticks(0.25f);
  // The second starts while the first's effect runs; the shared counter is reset to 0 by it.
  engine::Coroutine second = presenter->StartCoroutine(presenter->CollectDropItemsEnumerator(0, 1, 0));
  // Now at 0.55 s: the first collection was due at 0.5 s, while the second, started at 0.25 s, is
  // due at 0.75 s.
  Ticks(0.3f);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning()) << "the first effect's end does not end the second collection";
  EXPECT_EQ(Texts(), "1/0/0");
  // Now at 0.8 s, so the second has ended too and its rare item is added to the first one's common
  // item.
  Ticks(0.25f);
  EXPECT_FALSE(second.IsRunning());
  EXPECT_EQ(Texts(), "1/1/0");
}

TEST_F(BattleHudDrop, AResumedBattlesCountsGoToTheCounterOnceItIsMade) {
  auto recorder = std::make_shared<SeamRecorder>();
  BattleHudCounterModels counters(std::make_shared<RecordingCounterModels>(recorder));
  // No counter is bound yet, so this call goes to the wrapped models and is the one drop count the
  // recorder sees.
  counters.SetDropItemCounts(1, 2, 3);
  Make(false);
  counters.Bind(presenter);
  // Sets the counts rather than adding to them, so the texts read 2/0/1.
  counters.SetDropItemCounts(2, 0, 1);
  counters.SetCurrentWave(2);
  EXPECT_EQ(Texts(), "2/0/1");
  EXPECT_TRUE(Effects().empty());
  // After Bind() the drop counts go to the counter and no longer to the wrapped models, while the
  // wave is still passed on.
  EXPECT_EQ(recorder->Calls(), (std::vector<std::string>{"Counters.SetDropItemCounts(1,2,3)", "Counters.SetCurrentWave(2)"}));
}

}  // namespace
}  // namespace Ludra
