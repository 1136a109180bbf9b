// The wave and turn counter, the stand-alone turn banner and the wave banner through the battle's
// names: the banner timings, the counter's texts, the digit range and the boss effect's life.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/periphery/in_game_wave_count.h"
#include "client/battle/hud/unit/testing/hud_unit_test_util.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/resources/manager/asset_bundle.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace Ludra {
namespace {

namespace RC = Zel::ResourceControl;
// Name that joins two halves of the boss effect set-up: SetUp registers the builder under it and
// PublishBossEffect writes it into the bundle record, so loading the bundle's asset ends in
// BuildBossWaveEffect.
constexpr const char* kBossEffectTemplate = "Tests/BattleHud/BossWaveEffect";

// Adds nothing to its base; it exists because a coroutine needs a behaviour to run on, and Play
// starts the table's steps on it.
class WaveCountTestRunner : public engine::MonoBehaviour {};

// The boss effect: two particle renderers with orders of their own (0 and 3).
engine::GameObject* BuildBossWaveEffect() {
  auto* root = engine::GameObject::Create("boss_wave");
  // Two different orders show that the banner adds an offset to a renderer's own order. If it
  // wrote one value to both, the gap of 3 between them would be lost.
  for (int order : {0, 3}) {
    auto* child = engine::GameObject::Create("alert" + std::to_string(order), root->transform());
    child->AddComponent<engine::ParticleSystem>();
    child->AddComponent<engine::ParticleSystemRenderer>()->sortingOrder = order;
  }
  return root;
}

// Fixture in which the tests change the battle model, play a step by its table name and read the
// views. SetUp stops short of building the presenters: a test first shapes the battle (mode,
// number of waves) and then calls Make, because some of the layout is settled there.
class BattleHudCounter : public ::testing::Test {
 protected:
  void SetUp() override {
    logic = std::make_shared<RC::testing::FixtureLogic>(world.dataDir() + "/res");
    // The resource manager gets the fixture's logic before anything is loaded; PublishBossEffect
    // later publishes into the same logic object.
    RC::Zel_ResourceManager::Instance()->Initialize(logic);
    engine::Templates::Register(kBossEffectTemplate, BuildBossWaveEffect);
    runner = engine::GameObject::Create("Runner")->AddComponent<WaveCountTestRunner>();
    auto* canvasObject = engine::GameObject::CreateUI("InGameCanvas");
    canvas = canvasObject->AddComponent<InGameCanvas>();
    canvas->Canvas = canvasObject->AddComponent<engine::Canvas>();
    // The boss effect's orders are counted from this 20, so a change here shifts the 21 and 24
    // expected in the boss test.
    canvas->Canvas->SetSortingOrder(20);
    battle.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>();
    // Two waves with the boss in the second: the wave maximum is 2 and the denominator sprite ends
    // in 2.
    battle.Waves.resize(2);
    battle.Waves[1].IsBoss = true;
    table = std::make_shared<InGameHudSequenceTable>();
    world.Tick();
  }
  void TearDown() override { engine::Templates::Unregister(kBossEffectTemplate); }

  // Builds the presenters from the battle as it stands and lets them enter their steps in the
  // table, so Play is of use only after this call. Later changes to the battle's current wave and
  // turn are still seen, because the steps read them when they play.
  void Make() {
    BattleHudRoots roots;
    roots.WaveCountRoot = canvas->transform();
    roots.WaveCountCutInUiRoot = canvas->transform();
    roots.TurnCountCutInUiRoot = canvas->transform();
    roots.Canvas = canvas;
    made = CreateBattleHudPresenters(roots, battle, table.get());
    ASSERT_NE(made.WaveTurnCountPresenter, nullptr);
    ASSERT_NE(made.WaveCountCutIn, nullptr);
    ASSERT_NE(made.TurnCountCutIn, nullptr);
    // The texts written at set-up precede their font (held back), so set-up values are read
    // from the model; later writes show in the texts.
    for (engine::MonoBehaviour* p :
         std::initializer_list<engine::MonoBehaviour*>{made.WaveTurnCountPresenter, made.WaveCountCutIn, made.TurnCountCutIn})
      testing::GiveTextsAFont(p->gameObject());
  }
  // Publishes a bundle under the path the banner asks for, holding one template record. Call it
  // before the boss cut-in plays; the test of a missing effect leaves it out.
  void PublishBossEffect() {
    const std::string key = ResourcePathUtility::Get3dBossWaveEffectPath();
    RC::BundleBuilder b;
    RC::BundleAssetRecord r;
    // The asset is named after the last part of the path: a key "a/b/c" gives "c". With no slash,
    // npos + 1 wraps to 0 and the whole key is the name.
    r.name = key.substr(key.find_last_of('/') + 1);
    r.type = "template";
    r.templateName = kBossEffectTemplate;
    b.AddAsset(r);
    logic->Publish(key, b.Build(RC::testing::TestBundleKey()));
  }
  // The name may carry an argument, as in "WaveTurnCounter.FadeOut(0)". The first part of a step
  // runs inside this call, which is why the tests can check texts and start values before any
  // tick.
  engine::Coroutine Play(const std::string& name) { return runner->StartCoroutine(table->PlayEnumerator(name)); }
  // Turns seconds into frames of 10 ms. The added 0.5 rounds to the nearest frame, so a float
  // product a hair under a whole number does not lose one: 0.15 s gives 15 frames.
  void Ticks(float seconds) { world.Ticks(static_cast<int>(seconds * 100 + 0.5f), 0.01); }
  // Waits for something that depends on real time as well as on frames, such as a bundle load.
  // Each pass ticks the world and sleeps 200 microseconds, so 3000 passes sleep for at least 0.6 s
  // before giving up. The condition is tested before the first tick, and once more at the end for
  // the result.
  bool Until(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) {
      world.Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  InGameWaveCountView& Counter() { return *made.WaveTurnCountPresenter->view; }
  InGameTurnCountCutInView& Turn() { return *made.TurnCountCutIn->view; }
  InGameWaveCountCutInView& Wave() { return *made.WaveCountCutIn->view; }
  static float Width(LudraImageCustom& image) { return image.gameObject()->rectTransform()->rect().width; }
  static float Height(LudraImageCustom& image) { return image.gameObject()->rectTransform()->rect().height; }

  // Declared first, so it is built before the other members and destroyed after them; the raw
  // canvas and runner pointers below refer to objects created while it lives.
  engine::TestWorld world;
  std::shared_ptr<RC::testing::FixtureLogic> logic;
  InGameCanvas* canvas = nullptr;
  WaveCountTestRunner* runner = nullptr;
  InGameBattleModel battle;
  std::shared_ptr<InGameHudSequenceTable> table;
  BattleHudPresenters made;
};

TEST_F(BattleHudCounter, TheCounterFollowsTheBattlesWaveAndTurn) {
  Make();
  // The counter starts invisible and stays so until a fade-in is played.
  EXPECT_EQ(Counter().canvasGroup->alpha(), 0);
  auto* model = made.WaveTurnCountPresenter->Model();
  EXPECT_EQ(model->WaveMax().Value(), 2);
  EXPECT_EQ(model->CurrentTurn().Value(), 1);
  EXPECT_FALSE(Counter().turnMaxCountText) << "the normal layout has no last turn";
  // Writing to the battle alone does not move the counter; the two named steps below carry the
  // values over, one for the wave and one for the turn.
  battle.CurrentWave = 2;
  battle.CurrentTurn = 4;
  Play("WaveTurnCounter.SetCurrentWave");
  EXPECT_EQ(Counter().waveCurrentCountText->text(), "2");
  EXPECT_EQ(Counter().waveMaxCountText->text(), "/2");
  Play("WaveTurnCounter.SetCurrentTurn");
  EXPECT_EQ(Counter().turnCurrentCountText->text(), "4");
  // The latest pair is written whichever of the two changes.
  made.WaveTurnCountPresenter->Model()->SetWaveMax(5);
  EXPECT_EQ(Counter().waveCurrentCountText->text(), "2");
  EXPECT_EQ(Counter().waveMaxCountText->text(), "/5");
  made.WaveTurnCountPresenter->Model()->SetMaxTurn(9);  // the normal layout ignores it
  engine::Coroutine in = Play("WaveTurnCounter.FadeIn");
  Ticks(0.1f);
  // At 0.1 s a 0.2 s fade is half done. One frame is worth 0.01 / 0.2 = 0.05 of alpha, so the
  // tolerance of 0.06 allows for a frame's difference.
  EXPECT_NEAR(Counter().canvasGroup->alpha(), 0.5f, 0.06f);
  Ticks(0.15f);
  EXPECT_FALSE(in.IsRunning());
  EXPECT_EQ(Counter().canvasGroup->alpha(), 1);
  // The whole HUD's hide and show name the time: 0 s is at once.
  engine::Coroutine out = Play("WaveTurnCounter.FadeOut(0)");
  // No tick lies between the start and this check: a fade of 0 s has to end within the starting
  // call.
  EXPECT_FALSE(out.IsRunning());
  EXPECT_EQ(Counter().canvasGroup->alpha(), 0);
  Play("WaveTurnCounter.FadeIn(0)");
  EXPECT_EQ(Counter().canvasGroup->alpha(), 1);
}

TEST_F(BattleHudCounter, AWorldRaidCounterShowsTheLastTurnAndItsBannerTheLimit) {
  // The mode and the last turn are set before Make, since the set-up decides whether the counter
  // has a text for the last turn and which maximum its model starts with.
  battle.Mode = InGameMode::WorldRaid;
  battle.WorldRaidFinalTurnCount = 30;
  Make();
  ASSERT_TRUE(Counter().turnMaxCountText);
  EXPECT_EQ(made.WaveTurnCountPresenter->Model()->MaxTurn().Value(), 30);
  // 31 differs from the battle's 30 so that the text seen next can come only from this write.
  made.WaveTurnCountPresenter->Model()->SetMaxTurn(31);
  EXPECT_EQ(Counter().turnMaxCountText->text(), "31");
  battle.CurrentTurn = 5;
  engine::Coroutine cutIn = Play("TurnCutIn");
  // The banner says 30 although the counter's model now holds 31: its limit is taken from the
  // battle and not from the counter.
  EXPECT_EQ(Turn().turnCountText->text(), "TURN 5/30");
  Ticks(1.05f);
  EXPECT_FALSE(cutIn.IsRunning());
  EXPECT_EQ(Counter().turnCurrentCountText->text(), "5");
}

TEST_F(BattleHudCounter, TheTurnBannerFadesInHoldsAndFadesOutInOneSecond) {
  Make();
  battle.CurrentTurn = 2;
  EXPECT_FALSE(made.TurnCountCutIn->gameObject()->activeSelf());
  engine::Coroutine cutIn = Play("TurnCutIn");
  EXPECT_TRUE(made.TurnCountCutIn->gameObject()->activeSelf());
  EXPECT_EQ(Turn().turnCountText->text(), "TURN 2");
  // The counter still shows the turn before; it moves on once the banner has gone.
  EXPECT_EQ(made.WaveTurnCountPresenter->Model()->CurrentTurn().Value(), 1);
  // The checks fall at 0.1, 0.4, 0.9 and 1.04 s: half-way in, fully shown, half-way out and
  // finished. That fits a 0.2 s fade at either end of the one second.
  Ticks(0.1f);
  EXPECT_NEAR(Turn().canvasGroup->alpha(), 0.5f, 0.06f);
  Ticks(0.3f);
  EXPECT_EQ(Turn().canvasGroup->alpha(), 1);
  Ticks(0.5f);
  EXPECT_NEAR(Turn().canvasGroup->alpha(), 0.5f, 0.06f);
  EXPECT_TRUE(cutIn.IsRunning());
  // This brings the total to 1.04 s, four frames past the end, so that the last frame's rounding
  // cannot decide the result.
  Ticks(0.14f);
  EXPECT_FALSE(cutIn.IsRunning());
  EXPECT_EQ(Turn().canvasGroup->alpha(), 0);
  EXPECT_FALSE(made.TurnCountCutIn->gameObject()->activeSelf());
  EXPECT_EQ(Counter().turnCurrentCountText->text(), "2");
}

TEST_F(BattleHudCounter, TheNormalWaveBannerPlaysItsFiveStagesInTwoSeconds) {
  Make();
  auto& v = Wave();
  // The wave banner carries a turn banner of its own, apart from made.TurnCountCutIn, and plays it
  // as part of its stages.
  auto& inner = *made.WaveCountCutIn->turnCutinPresenter->view;
  EXPECT_FALSE(made.WaveCountCutIn->gameObject()->activeSelf());
  battle.CurrentWave = 1;
  engine::Coroutine cutIn = Play("WaveCutIn");
  EXPECT_TRUE(made.WaveCountCutIn->gameObject()->activeSelf());
  // Start values, read before any tick: narrow corners, a background without height and letters
  // pushed together. The checks below follow them to 380 at 0.2 s, then to 124 and -680 at 0.4 s.
  EXPECT_EQ(Width(*v.frameTopLeft), 130);
  EXPECT_EQ(Height(*v.background), 0);
  EXPECT_EQ(v.waveTextGroup->spacing(), -1000);
  EXPECT_EQ(v.normalWaveCanvasGroup->alpha(), 1);
  EXPECT_EQ(v.numerator->SpriteName(), "ingame_wave_num_1");
  EXPECT_EQ(v.denominator->SpriteName(), "ingame_wave_num_2");
  Ticks(0.2f);
  for (auto* corner : {v.frameTopLeft.get(), v.frameTopRight.get(), v.frameBottomLeft.get(), v.frameBottomRight.get()})
    EXPECT_NEAR(Width(*corner), 380, 0.5f);
  EXPECT_EQ(Height(*v.background), 0);
  EXPECT_EQ(inner.canvasGroup->alpha(), 0) << "the inner turn banner starts at 0.4 s";
  Ticks(0.2f);
  EXPECT_NEAR(Height(*v.background), 124, 0.5f);
  EXPECT_NEAR(v.waveTextGroup->spacing(), -680, 0.5f);
  EXPECT_NEAR(v.waveTextCanvasGroup->alpha(), 1, 1e-3);
  Ticks(0.2f);
  EXPECT_NEAR(v.light->color().a, 1, 1e-3);
  // The inner fade runs from 0.4 s to 0.6 s and so ends right at this check. A frame's lag would
  // leave it at 0.95, hence the wider tolerance than for the light.
  EXPECT_NEAR(inner.canvasGroup->alpha(), 1, 0.06f);
  EXPECT_EQ(inner.turnCountText->text(), "TURN 1");
  Ticks(0.2f);
  EXPECT_NEAR(v.light->color().a, 0, 1e-3);
  // Four steps of 0.2 s and this one make 1.78 s, a moment at which both banners are still fully
  // shown; the next 0.26 s lead to 2.04 s, just past the end.
  Ticks(0.98f);
  EXPECT_NEAR(v.normalWaveCanvasGroup->alpha(), 1, 1e-3);
  EXPECT_NEAR(inner.canvasGroup->alpha(), 1, 1e-3);
  EXPECT_TRUE(cutIn.IsRunning());
  Ticks(0.26f);
  EXPECT_FALSE(cutIn.IsRunning());
  EXPECT_EQ(v.normalWaveCanvasGroup->alpha(), 0);
  EXPECT_EQ(inner.canvasGroup->alpha(), 0);
  EXPECT_FALSE(made.WaveCountCutIn->turnCutinPresenter->gameObject()->activeSelf());
  EXPECT_FALSE(made.WaveCountCutIn->gameObject()->activeSelf());
}

TEST_F(BattleHudCounter, AWaveBeyondSevenHidesItsDigitWithAnError) {
  // Eight waves put the denominator one beyond the highest digit, while the numerator 3 stays in
  // range, so the two can be told apart.
  battle.Waves.resize(8);
  Make();
  battle.CurrentWave = 3;
  engine::Coroutine cutIn = Play("WaveCutIn");
  EXPECT_TRUE(Wave().numerator->gameObject()->activeSelf());
  EXPECT_EQ(Wave().numerator->SpriteName(), "ingame_wave_num_3");
  EXPECT_FALSE(Wave().denominator->gameObject()->activeSelf());
  // The message begins with the number that has no sprite, here the 8.
  EXPECT_TRUE(world.LogContains(std::string("8") + InGameWaveCountCutInView::kNoWaveDigit));
  Ticks(2.05f);
  EXPECT_FALSE(cutIn.IsRunning()) << "the banner plays on";
}

TEST_F(BattleHudCounter, TheBossEffectSortsOverTheCanvasAndGoesThreeSecondsLater) {
  PublishBossEffect();
  Make();
  battle.CurrentWave = 2;
  engine::Coroutine cutIn = Play("BossWaveCutIn");
  engine::Transform* parent = Wave().bossWaveCanvasGroup->transform();
  // The effect is loaded over several frames, so its arrival under the boss canvas group is waited
  // for before it is looked at.
  ASSERT_TRUE(Until([&] { return parent->childCount() > 0; }));
  engine::GameObject* effect = parent->GetChild(0)->gameObject();
  std::vector<int32_t> orders;
  for (auto* r : effect->GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) orders.push_back(r->sortingOrder);
  // The canvas order 20 plus 1 plus the renderer's own order: 20 + 1 + 0 = 21 and 20 + 1 + 3 = 24.
  // Both lie over the canvas and keep their distance.
  EXPECT_EQ(orders, (std::vector<int32_t>{21, 24}));
  EXPECT_EQ(Wave().normalWaveCanvasGroup->alpha(), 0) << "only the effect is seen";
  // The Ref turns false once the object is destroyed, which the raw pointer could not tell.
  engine::Ref<engine::GameObject> alive(effect);
  // Time is counted from the effect's arrival: alive at 2.9 s, gone at 3.05 s, together with the
  // end of the cut-in.
  Ticks(2.9f);
  EXPECT_TRUE(alive);
  EXPECT_TRUE(cutIn.IsRunning());
  Ticks(0.15f);
  EXPECT_FALSE(cutIn.IsRunning());
  EXPECT_FALSE(alive);
  EXPECT_FALSE(made.WaveCountCutIn->gameObject()->activeSelf());
}

// Nothing is published here, so the load fails. The cut-in must log that and still finish, or the
// battle's sequence would wait on it for good.
TEST_F(BattleHudCounter, AMissingBossEffectIsLoggedAndTheWaveGoesOn) {
  Make();
  engine::Coroutine cutIn = Play("BossWaveCutIn");
  ASSERT_TRUE(Until([&] { return world.LogContains(InGameWaveCountCutInView::kBossEffectMissing); }));
  Ticks(3.05f);
  EXPECT_FALSE(cutIn.IsRunning());
}

}  // namespace
}  // namespace Ludra
