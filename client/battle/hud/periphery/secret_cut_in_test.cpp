// The overdrive cut-in through the battle's names: its 2.5 s display after one frame, the closing,
// the band texture by rarity, the charge level, the back art's two moves, the scrolling bands and
// a missing overdrive or unit.
#include <gtest/gtest.h>

#include <cmath>

#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/periphery/in_game_secret_cut_in.h"
#include "client/battle/presentation/directions/command_direction_names.h"
#include "client/battle/presentation/testing/command_direction_test_world.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/rules/battle_unit.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/battle_unit_models.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Ludra {
namespace {

using master_testing::TableOf;

// Drives the overdrive cut-in by name through the HUD sequence table, as a battle would, and reads
// the outcome from the presenter and its view. A display and its close are two separate sequences:
// the first turns the object on and raises the playing flag, the second lowers both, so a case
// that starts another cut-in has to run the close first. Two fixtures share this path. One steps
// frames by hand with nothing but the cut-in, the other runs a whole overdrive direction whose HUD
// is the same kind of table.
constexpr int32_t kOverdriveId = 70;
constexpr int32_t kCanvasOrder = 10;

class SecretCutInTestRunner : public engine::MonoBehaviour {};

class BattleHudCutIn : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // The only overdrive in the master tables is 70, so any other id, such as the 99 used further
    // down, counts as missing.
    Install(
        {TableOf<MasterOverdrive>({{{"overdrive_id", std::to_string(kOverdriveId)}, {"name", "Burst"}, {"ruby", "ba-suto"}}})});
    // The coroutines run on an object of their own because the cut-in's object is switched on and
    // off by the sequences being watched.
    runner = engine::GameObject::Create("Runner")->AddComponent<SecretCutInTestRunner>();
    auto* canvasObject = engine::GameObject::CreateUI("InGameCanvas");
    auto* canvas = canvasObject->AddComponent<InGameCanvas>();
    canvas->Canvas = canvasObject->AddComponent<engine::Canvas>();
    // A canvas order other than 0 makes the derived orders visible: the cut-in is expected at 10 +
    // 1 = 11 and its front particles at 12.
    canvas->Canvas->SetSortingOrder(kCanvasOrder);
    battle.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>();
    // One unit for each rarity, found later by ids that differ in the number alone: "pA3", "pA4"
    // and "pA5".
    for (int32_t rarity : {3, 4, 5}) battle.Party->push_back(Unit(rarity));
    table = std::make_shared<InGameHudSequenceTable>();
    BattleHudRoots roots;
    roots.SecretCutInRoot = canvasObject->transform();
    roots.Canvas = canvas;
    // The presenters put their sequences into the table here, so it has to exist before this call
    // and stay alive while names are played.
    made = CreateBattleHudPresenters(roots, battle, table.get());
    cutIn = made.SecretCutIn;
    ASSERT_NE(cutIn, nullptr);
    view = cutIn->view.get();
    testing::GiveTextsAFont(cutIn->gameObject());
    // Its first start deactivates it until a cut-in; the particle loads answer (nothing is on
    // the server), then the front layer gets one renderer of its own order 2.
    world_->Ticks(5);
    auto* front = engine::GameObject::Create("CutInFrontParticle");
    front->AddComponent<engine::ParticleSystemRenderer>()->sortingOrder = 2;
    front->SetActive(false);
    view->frontParticlePrefab = front;
  }
  // A party unit of `rarity`: unit id = variation id = rarity.
  static std::shared_ptr<PlayerBattleDataModel> Unit(int32_t rarity) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = rarity;
    m->Rarity = rarity;
    m->CharacterId = 100 + rarity;
    m->VariationId = rarity;
    m->Hp = 1000;
    return PlayerBattleDataModel::Create(true, true, false, "A", m, nullptr, 0, 0, {});
  }
  // Overdrive id, charge and unit id travel inside the sequence name, and the presenter gets them
  // from there. The coroutine runs up to its first wait inside this call, which is why the tests
  // can check the reset state before any frame has passed.
  engine::Coroutine Start(int32_t overdriveId, int32_t charged, const std::string& unitId) {
    return runner->StartCoroutine(table->PlayEnumerator(CommandDirectionNames::OverdriveCutInName(overdriveId, charged, unitId)));
  }
  void Frames(int n) { world_->Ticks(n); }
  // The order is top, top, bottom, bottom. The view is read afresh on each call, so the list shows
  // the bands as they are now.
  std::vector<const engine::RawImage*> Bands() const {
    return {view->backgroundImagesTop[0].get(), view->backgroundImagesTop[1].get(), view->backgroundImagesBottom[0].get(),
            view->backgroundImagesBottom[1].get()};
  }
  engine::Vector2 BackArt() const { return view->characterImageBack->gameObject()->rectTransform()->anchoredPosition(); }

  SecretCutInTestRunner* runner = nullptr;
  InGameBattleModel battle;
  std::shared_ptr<InGameHudSequenceTable> table;
  BattleHudPresenters made;
  SecretCutInPresenter* cutIn = nullptr;
  SecretCutInView* view = nullptr;
};

TEST_F(BattleHudCutIn, TheDisplayEndsOneFrameAndTwoAndAHalfSecondsAfterTheStartThenTheCloseTakesHalfASecond) {
  EXPECT_FALSE(cutIn->gameObject()->activeSelf());
  EXPECT_FALSE(made.IsPlayingSecretCutIn());
  EXPECT_EQ(view->SortingOrder, kCanvasOrder + 1);
  engine::Coroutine shown = Start(kOverdriveId, 150, "pA4");
  EXPECT_TRUE(cutIn->gameObject()->activeSelf());
  EXPECT_TRUE(cutIn->IsPlayingCutIn);
  EXPECT_TRUE(made.IsPlayingSecretCutIn());
  // Reset at once: the cover opaque white, the texts' panel hidden.
  EXPECT_EQ(view->fadeImage->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(view->uiBaseCanvasGroup->alpha(), 0);
  // The texts and the front particles are checked after one frame, the one that comes before the
  // 2.5 s begin to count.
  Frames(1);
  EXPECT_EQ(view->secretName->text(), "Burst");
  EXPECT_EQ(view->rubyText->text(), "ba-suto");
  ASSERT_TRUE(view->frontParticleInstance);
  // Inactive renderers are included. The prefab's own order is 2 and 12 is expected, so the canvas
  // order has to enter into the result.
  for (auto* r : view->frontParticleInstance->GetComponentsInChildren<engine::ParticleSystemRenderer>(true))
    EXPECT_EQ(r->sortingOrder, kCanvasOrder + 1 + 1);
  // With the frame above this makes 150, one short of the 1 + 150 the display takes. The two
  // frames that follow carry it past the end.
  Frames(149);
  EXPECT_TRUE(shown.IsRunning());
  Frames(2);
  EXPECT_FALSE(shown.IsRunning());
  // The cover faded away and turned transparent black; the entry's back art is still moving.
  EXPECT_EQ(view->fadeImage->color(), (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(view->uiBaseCanvasGroup->alpha(), 1);
  // The back art needs about 180 frames in all and the display ends after about 151, so the art
  // must not have reached its second target yet.
  EXPECT_NE(BackArt().x, view->backCharaMoveToPos[1].x);
  EXPECT_TRUE(cutIn->IsPlayingCutIn);

  engine::Coroutine closed = runner->StartCoroutine(table->PlayEnumerator(CommandDirectionNames::kOverdriveCutInEnd));
  // One frame short of the half second. The cover is on its way back to opaque by then, hence an
  // alpha above one half.
  Frames(29);
  EXPECT_TRUE(closed.IsRunning());
  EXPECT_TRUE(made.IsPlayingSecretCutIn());
  EXPECT_GT(view->fadeImage->color().a, 0.5f);
  Frames(2);
  EXPECT_FALSE(closed.IsRunning());
  EXPECT_FALSE(cutIn->IsPlayingCutIn);
  EXPECT_FALSE(made.IsPlayingSecretCutIn());
  EXPECT_FALSE(cutIn->gameObject()->activeSelf());
  EXPECT_FALSE(view->frontParticleInstance);
  EXPECT_EQ(view->fadeImage->color().a, 1);
}

// Plays three complete cut-ins in a row, so it also shows that values from one do not stay on in
// the next.
TEST_F(BattleHudCutIn, TheBandsTakeTheRaritysTextureAndTheLevelCountsTheChargeSpent) {
  struct Case {
    int32_t rarity, charged, texture;
    const char* level;
  };
  // 100 SP is level 1 and each further 25 SP one more.
  for (const Case& c : {Case{3, 100, 0, "Lv.1"}, Case{4, 150, 1, "Lv.3"}, Case{5, 125, 2, "Lv.2"}}) {
    SCOPED_TRACE(c.rarity);
    engine::Coroutine shown = Start(kOverdriveId, c.charged, "pA" + std::to_string(c.rarity));
    Frames(1);
    // The texture index is the rarity less 3: rarity 3 takes texture 0, 4 takes 1 and 5 takes 2.
    // All four bands share it.
    for (const auto* band : Bands()) EXPECT_EQ(band->texture(), view->backgroundTextures[static_cast<size_t>(c.texture)]);
    EXPECT_EQ(view->chargedPercentageNum->text(), c.level);
    // More than the 151 frames of the display, as the 40 below are more than the 30 of the close.
    // The exact lengths are checked in the test above.
    Frames(160);
    ASSERT_FALSE(shown.IsRunning());
    engine::Coroutine closed = runner->StartCoroutine(table->PlayEnumerator(CommandDirectionNames::kOverdriveCutInEnd));
    Frames(40);
    ASSERT_FALSE(closed.IsRunning());
  }
}

// Counts the frames of the back art's path: 15 of waiting, 10 to the first target and 154 to the
// second.
TEST_F(BattleHudCutIn, TheBackArtWaitsAQuarterSecondThenMovesTenFramesAndThenAHundredAndFiftyFour) {
  engine::Coroutine shown = Start(kOverdriveId, 100, "pA3");
  const engine::Vector2 start{view->backCharaDefaultPos.x, view->backCharaDefaultPos.y};
  // One frame to start and 14 of the 15 that make a quarter second, so the art must still be
  // exactly at its default position.
  Frames(1 + 14);
  EXPECT_EQ(BackArt(), start);
  Frames(1 + 10);
  // At the first target (the second move has just begun).
  EXPECT_NEAR(BackArt().x, view->backCharaMoveToPos[0].x, 3);
  // By now 1 + 14 + 1 + 10 + 154 = 180 frames have passed and the second move is over, which
  // allows a much tighter tolerance than the 3 units above.
  Frames(154);
  EXPECT_NEAR(BackArt().x, view->backCharaMoveToPos[1].x, 0.01);
  // The bands scroll in opposite directions: top 1 - r, bottom r, r from the engine's clock.
  const double cycles = static_cast<double>(engine::Time::time()) * view->scrollSpeed;
  const float r = static_cast<float>(cycles - std::floor(cycles));
  EXPECT_NEAR(view->backgroundImagesTop[0]->uvRect().x, 1 - r, 1e-4);
  EXPECT_NEAR(view->backgroundImagesBottom[1]->uvRect().x, r, 1e-4);
  EXPECT_EQ(view->backgroundImagesTop[1]->uvRect().width, 1);
}

// A failed lookup must still give a sequence that ends, or whoever waits for the display would
// hang. The cut-in stays marked as playing under its white cover until the close runs, just as
// after a good display.
TEST_F(BattleHudCutIn, AMissingOverdriveOrUnitIsLoggedAndTheDisplayEndsOnTheNextFrameUnderAWhiteCover) {
  struct Case {
    int32_t overdriveId;
    const char* unit;
    const char* error;
  };
  for (const Case& c :
       {Case{99, "pA3", "CutInError Invalid OverDrive id=99"}, Case{kOverdriveId, "pB9", "CutInError MasterUnit is null."}}) {
    SCOPED_TRACE(c.error);
    engine::Coroutine shown = Start(c.overdriveId, 100, c.unit);
    EXPECT_TRUE(shown.IsRunning());
    Frames(1);
    EXPECT_FALSE(shown.IsRunning());
    // The two messages differ, so the line logged by the first case cannot satisfy the second.
    EXPECT_TRUE(world_->LogContains(c.error));
    EXPECT_EQ(view->fadeImage->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(cutIn->IsPlayingCutIn);
    engine::Coroutine closed = runner->StartCoroutine(table->PlayEnumerator(CommandDirectionNames::kOverdriveCutInEnd));
    // The half second's 30 frames and one more: the close takes its usual time even when nothing
    // was displayed.
    Frames(31);
    EXPECT_FALSE(closed.IsRunning());
    EXPECT_FALSE(cutIn->IsPlayingCutIn);
  }
}

}  // namespace
}  // namespace Ludra

namespace Ludra::direction_testing {
namespace {

// The overdrive direction on the real cut-in: the direction's names reach it through the battle's
// HUD table (the other names go on to the noting HUD behind it).
class BattleHudCutInDirection : public DirectionWorld {
 protected:
  void SetUp() override {
    // The row joins the list before the base SetUp runs. Its id 7001 is the one the test's
    // overdrive skill carries.
    extra.push_back(TableOf<MasterOverdrive>({{{"overdrive_id", "7001"}, {"name", "Burst"}, {"ruby", "ba-suto"}}}));
    DirectionWorld::SetUp();
    player = Player(1);
    battle.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(InGameCommandInputModel::PlayerUnitList{player});
    // The table stands in front of the noting HUD and takes its place in the context, so a name
    // reaches the log only if the table has no sequence for it.
    table = std::make_shared<InGameHudSequenceTable>(hud_);
    context_.Hud = table;
    BattleHudRoots roots;
    roots.SecretCutInRoot = engine::GameObject::CreateUI("CutInRoot")->transform();
    cutIn = CreateBattleHudPresenters(roots, battle, table.get()).SecretCutIn;
    ASSERT_NE(cutIn, nullptr);
    testing::GiveTextsAFont(cutIn->gameObject());
    world_->Ticks(5);
  }
  std::shared_ptr<PlayerBattleDataModel> player;
  InGameBattleModel battle;
  std::shared_ptr<InGameHudSequenceTable> table;
  SecretCutInPresenter* cutIn = nullptr;
};

TEST_P(BattleHudCutInDirection, TheCutInOnlyPathShowsTheActingUnitsChargeAndWaitsForTheDisplayAndTheClose) {
  progress_.IsMultiMode = true;
  auto enemy = Enemy(1);
  Show(player, 0);
  Show(enemy, 0);
  auto r = std::make_shared<InGameOneCommandResultData>();
  r->CommandData = std::make_shared<InGameCommandData>(
      player, std::make_shared<BattleSkill>(std::make_shared<LudraActiveSkillModel>(7001, 1, 0, 0)), CommandTypeEnum::Overdrive);
  // The charge shown comes from the SP the unit last spent, here 175, and not from the skill.
  player->LastConsumptionSP = 175;
  SetUser(*r, player);
  r->TargetUnitList.push_back(std::make_shared<TargetUnitData>(enemy));
  r->EffectResultList = {Damage(enemy, {60})};
  std::vector<std::string> seen;
  // The pointers are passed as parameters and not captured: parameters are copied into the
  // coroutine's frame, while captures live in the lambda object, a temporary that is gone after
  // this statement though the coroutine runs on.
  runner_->StartCoroutine([](SecretCutInPresenter* c, std::vector<std::string>* seen) -> engine::Steps {
    while (!c->IsPlayingCutIn) co_yield engine::NextFrame{};
    // One second in, the texts are set and the 2.5 s display is still up. The direction closes the
    // cut-in itself, so reading after Play would be too late to catch it on screen.
    co_yield engine::WaitForSeconds{1.0f};
    seen->push_back(c->view->secretName->text() + " " + c->view->chargedPercentageNum->text());
  }(cutIn, &seen));
  ASSERT_TRUE(Play(Make(r)));
  // (175 / 100 - 1) x 4 + 1 = level 4.
  EXPECT_EQ(seen, (std::vector<std::string>{"Burst Lv.4"}));
  EXPECT_FALSE(cutIn->IsPlayingCutIn);
  EXPECT_FALSE(cutIn->gameObject()->activeSelf());
  EXPECT_EQ(log_->Count("Hud.OverdriveCutIn.End"), 0u) << "the real cut-in answers its names";
  // The black cover fades away only after the 2.5 s display and the 0.5 s close.
  EXPECT_GE(log_->At("Hud." + CommandDirectionNames::FaderFadeInName(0.5f)), 3.0f - Frame());
}

// Both frame rates must meet the same times in seconds, which a wait counted in frames would not.
INSTANTIATE_TEST_SUITE_P(Fps, BattleHudCutInDirection, ::testing::Values(60, 30));

}  // namespace
}  // namespace Ludra::direction_testing
