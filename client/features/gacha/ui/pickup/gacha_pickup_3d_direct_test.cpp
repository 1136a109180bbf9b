// The pick-up characters in 3D on fixture models loaded through the resource layer: one
// character per variation whatever the number of gachas featuring it, loaded once; the start
// pose and placing after a load; the shown unit's motion or the win timeline; the next unit
// loaded ahead; a gacha change cancelling a load, which starts again when next needed; the
// magic circle shown with pick-up gachas only.
#include "client/features/gacha/ui/pickup/gacha_pickup_3d_direct.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/characters3d/character/testing/character3d_fixture.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/screens/screen_setting.h"
#include "engine/application.h"

namespace Ludra {
namespace {

using character3d_testing::Character3dFixture;

// The variation ids double as the cache keys and as the ids of the published models.
constexpr int32_t kPickUpModel = 10010101;
constexpr int32_t kPickUpOtherModel = 10020101;

// The item type marks the appeal as a pick-up unit. The unit id leads to a variation through the
// master table installed in SetUp, for example 501 to 10010101.
GachaAppealInfo PickUpAppeal(int32_t unitId, int32_t motionId, int32_t seconds = 3) {
  GachaAppealInfo a{};
  a.ItemType = GachaInfoModel::PickupUnitItemType;
  a.ItemId = unitId;
  a.MotionId = motionId;
  a.SecondTime = seconds;
  return a;
}

// An empty appeal list makes a gacha without pick-ups, which the tests use as the plain case.
std::shared_ptr<const GachaInfoModel> PickUpGacha(int32_t seriesId, std::vector<GachaAppealInfo> appeals) {
  GachaInfo g{};
  g.SeriesId = seriesId;
  g.Type = 1;
  g.AppealList = std::move(appeals);
  return std::make_shared<const GachaInfoModel>(g);
}

// Builds the whole direction on fixture data for each test, with direct_ as the entry point and
// view_ for looking at the cache and the load state.
class GachaPickUpTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    auto tables = Character3dFixture::Tables();
    tables.push_back(
        master_testing::TableOf<MasterUnit>({{{"unit_id", "501"}, {"variation_id", std::to_string(kPickUpModel)}},
                                             {{"unit_id", "502"}, {"variation_id", std::to_string(kPickUpOtherModel)}}}));
    Install(tables);
    // Needs the world created by the base SetUp, as the models are published into its data
    // directory.
    fx_ = std::make_unique<Character3dFixture>(world_->dataDir());
    fx_->PublishModel({});
    fx_->PublishModel({.modelId = kPickUpOtherModel});
    fx_->PublishTimelines(kPickUpModel, 3);
    fx_->PublishTimelines(kPickUpOtherModel, 4);
    fx_->PublishEffects();
    // Must precede Initialize, which instantiates the magic circle from its registered template.
    RegisterGachaPickUp3dTemplates();
    direct_ = MakeGachaPickUp3dDirect(nullptr);
    direct_->Initialize();
    view_ = direct_->view.get();
  }
  void TearDown() override {
    // The fixture was built on the world's data directory, so it goes before the base class tears
    // down.
    fx_.reset();
    MasterFixture::TearDown();
  }
  // Advances the world until the condition holds. The default limit is 3000 frames of 1/60 s, or
  // 50 simulated seconds; the short sleep lets real time pass as well. The condition is tested
  // once more after the last tick.
  bool Until(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world_->Tick(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return done();
  }
  // Dereferences the model, so it is meant for characters that have one.
  static bool Shown(Character3dGachaWorldPresenter* c) { return c->Model()->Is3dObjectEnabled().Value(); }
  // The assertion returns from this helper only: after a timeout the test is marked failed but its
  // body goes on.
  void Run(engine::Steps steps, const std::function<bool()>& until) {
    direct_->StartCoroutine(std::move(steps));
    ASSERT_TRUE(Until(until));
  }

  std::unique_ptr<Character3dFixture> fx_;
  GachaPickUp3dDirectPresenter* direct_ = nullptr;
  GachaPickUp3dDirectView* view_ = nullptr;
};

TEST_F(GachaPickUpTest, GachaPickUpSharesACharacterPerVariationAndLoadsItOnce) {
  // Three appeals name two units: 501 appears in both gachas, so the cache must hold two
  // characters, not three.
  const auto a = PickUpGacha(1, {PickUpAppeal(501, 3010), PickUpAppeal(502, 1234)});
  const auto b = PickUpGacha(2, {PickUpAppeal(501, 3010)});
  const auto plain = PickUpGacha(3, {});
  direct_->CreateCharactersUsedInEachGachaTable({a, b, plain});
  ASSERT_EQ(view_->Character3dModelCacheDictionary.size(), 2u);
  Character3dGachaWorldPresenter* first = view_->CharacterOf(kPickUpModel);
  Character3dGachaWorldPresenter* second = view_->CharacterOf(kPickUpOtherModel);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Id, kPickUpModel);
  EXPECT_EQ(first->transform()->localPosition(), GachaPickUp3dDirectView::ParkedPosition);
  EXPECT_FALSE(first->IsCached);
  EXPECT_EQ(view_->LoadCount(kPickUpModel), 0) << "no model is loaded while the cache is built";

  const GachaAppealUnitInfoModel u1(PickUpAppeal(501, 3010)), u2(PickUpAppeal(502, 1234));
  direct_->LoadStartFirstShowPickUp3dCharacter(u1);
  EXPECT_EQ(view_->LoadingCharacter(), first);
  // IsCached is set at the very end of the load, so the pose, position and scale can be checked
  // right after this wait.
  ASSERT_TRUE(Until([&] { return first->IsCached; }));
  EXPECT_EQ(view_->LoadingCharacter(), nullptr);
  const float ratio = ScreenSettingRepository::GetAdjustmentScreenRatio(engine::Screen::width(), engine::Screen::height());
  EXPECT_EQ(first->transform()->localPosition(), (engine::Vector3{0, 0, 10}));
  // CharacterScale is (1, 1, 1), so each axis equals the screen ratio; the position is not scaled.
  EXPECT_EQ(first->transform()->localScale(), (engine::Vector3{ratio, ratio, ratio}));
  EXPECT_FALSE(Shown(first)) << "loaded and hidden until its turn";
  direct_->LoadStartFirstShowPickUp3dCharacter(u1);
  EXPECT_EQ(view_->LoadCount(kPickUpModel), 1) << "a loaded character is not loaded again";

  // Unit 1 shows with its motion; unit 2 loads ahead.
  Run(direct_->UpdatePickUp3dCharacterEnumerator(u1, u2), [&] { return second->IsCached; });
  // The look-ahead is the last step, so once the second unit is cached the first has already been
  // shown.
  EXPECT_EQ(view_->CurrentShowCharacter(), first);
  EXPECT_TRUE(Shown(first));
  EXPECT_TRUE(first->IsEndMotionPause());
  EXPECT_FALSE(Shown(second));
  // Unit 2's motion id names no motion: the win timeline plays instead.
  Run(direct_->UpdatePickUp3dCharacterEnumerator(u2, u1), [&] { return Shown(second); });
  // The second unit was loaded ahead, so this step shows it without a new load; hiding the first
  // is the step's opening action.
  EXPECT_FALSE(Shown(first)) << "the previous unit is hidden";
  EXPECT_FALSE(second->IsEndMotionPause());
  // Its motion id 1234 is not in the list of defined motions, which selects the timeline branch;
  // 3010 above took the motion branch.
  EXPECT_EQ(second->PlayingTimelineMotion(), TimelineMotion::Win);
  EXPECT_EQ(view_->LoadCount(kPickUpModel), 1);
  EXPECT_EQ(view_->LoadCount(kPickUpOtherModel), 1);
  // A lone unit: current and next are the same, shown again without another load.
  Run(direct_->UpdatePickUp3dCharacterEnumerator(u1, u1), [&] { return Shown(first); });
  // Hidden and shown again from the cache, the character still counts the single load from the
  // start of the test.
  EXPECT_EQ(view_->LoadCount(kPickUpModel), 1);
}

TEST_F(GachaPickUpTest, GachaPickUpGachaChangeCancelsALoadAndShowsTheCircleForPickUpsOnly) {
  const auto a = PickUpGacha(1, {PickUpAppeal(501, 3010)});
  const auto plain = PickUpGacha(3, {});
  direct_->CreateCharactersUsedInEachGachaTable({a, plain});
  // The circle already exists because Initialize made it in SetUp.
  engine::GameObject* circle = view_->magicCircleObj.get();
  ASSERT_NE(circle, nullptr);
  EXPECT_FALSE(circle->activeSelf()) << "hidden when made";
  EXPECT_EQ(circle->layer(), GachaPickUp3dDirectView::MagicCircleLayer);
  EXPECT_EQ(view_->MagicCircleMeshRenderer.get(), circle->GetComponent<engine::MeshRenderer>());
  EXPECT_EQ(direct_->MagicCircleMeshRenderer(), view_->MagicCircleMeshRenderer.get());

  direct_->Model()->SetGachaInfoModel(a);
  // The change reaches the view within the SetGachaInfoModel call, so no tick is needed before the
  // check.
  EXPECT_TRUE(circle->activeSelf());
  Character3dGachaWorldPresenter* first = view_->CharacterOf(kPickUpModel);
  const GachaAppealUnitInfoModel u1(PickUpAppeal(501, 3010));
  direct_->LoadStartFirstShowPickUp3dCharacter(u1);
  // One frame gets the load under way without finishing it; the assertion below confirms that the
  // cancel really hits a running load.
  world_->Tick(1.0 / 60);
  ASSERT_FALSE(first->IsCached);
  // Another gacha while the model loads: the load goes, the character is parked unloaded.
  direct_->Model()->SetGachaInfoModel(plain);
  EXPECT_FALSE(circle->activeSelf());
  EXPECT_EQ(view_->LoadingCharacter(), nullptr);
  EXPECT_FALSE(first->IsModelLoading());
  // The character never left the parked position, as placing happens only after the model has
  // loaded; cancelling parks it again in any case.
  EXPECT_EQ(first->transform()->localPosition(), GachaPickUp3dDirectView::ParkedPosition);
  // 120 frames are two simulated seconds, in which a load that had survived the cancel could still
  // set IsCached.
  for (int i = 0; i < 120; ++i) world_->Tick(1.0 / 60);
  EXPECT_FALSE(first->IsCached) << "the cancelled load never finishes";
  // Back to the pick-up gacha: loaded again when needed.
  direct_->Model()->SetGachaInfoModel(a);
  direct_->LoadStartFirstShowPickUp3dCharacter(u1);
  ASSERT_TRUE(Until([&] { return first->IsCached; }));
  // The cancelled start and the repeated one both count, giving 2.
  EXPECT_EQ(view_->LoadCount(kPickUpModel), 2);
  EXPECT_EQ(first->transform()->localPosition(), (engine::Vector3{0, 0, 10}));
}

}  // namespace
}  // namespace Ludra
