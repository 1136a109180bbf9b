/*
 * Tests the button and presenter models together with the two screen models. The button and
 * presenter tests count notifications, since setting the same value must still notify. The gacha
 * screen tests record each index a subscriber sees, and the result screen tests check which saved
 * response the model exposes for each tutorial state. Subscribing delivers the current value at
 * once, so the expected counts and sequences include one extra entry.
 */
#include "client/features/gacha/rules/gacha_presenter_models.h"

#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "client/features/gacha/rules/gacha_result_screen_model.h"
#include "client/features/gacha/rules/gacha_screen_model.h"
#include "client/features/gacha/testing/gacha_test_records.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

// Takes the kind as its raw number; the tests below use 8 for the discount gacha, 1 for the
// period-limited one and 6 for the event-ticket one.
std::shared_ptr<const GachaInfoModel> GachaOfKind(int32_t type, int32_t seriesId = 1) {
  GachaInfo g;
  g.SeriesId = seriesId;
  g.Type = type;
  return std::make_shared<const GachaInfoModel>(g);
}

std::shared_ptr<const GachaButtonInfoModel> ButtonWithDiscounts(int32_t discounts) {
  GachaButtonInfo b;
  b.ConsumeType = 1;
  b.DiscountNumber = discounts;
  return std::make_shared<const GachaButtonInfoModel>(b, 1);
}

TEST(GachaModelButton, EverySetNotifiesAndTheDiscountNeedsTheDiscountKind) {
  StoneGachaButtonModel model;
  int notified = 0;
  auto sub = model.GachaButtonInfoModel().Subscribe([&](const auto&) { ++notified; });
  EXPECT_EQ(notified, 1) << "a subscriber gets the empty start value";
  EXPECT_FALSE(model.GachaButtonInfoModel().Value());
  auto button = ButtonWithDiscounts(2);
  model.SetGachaButtonInfoModel(button);
  model.SetGachaButtonInfoModel(button);
  // One call on subscribing plus one for each of the two sets.
  EXPECT_EQ(notified, 3) << "the same value notifies again";
  EXPECT_FALSE(model.IsRetry());

  struct Case {
    int32_t kind, discounts;
    // Only the first row has all three conditions: the discount kind, a button and discounts left.
    // Each other row lacks exactly one of them.
    bool withButton, discount;
  } cases[] = {{8, 2, true, true}, {8, 0, true, false}, {1, 2, true, false}, {8, 2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.discounts);
    FreeGachaButtonModel m;
    m.SetGachaInfoModel(GachaOfKind(c.kind));
    if (c.withButton) m.SetGachaButtonInfoModel(ButtonWithDiscounts(c.discounts));
    EXPECT_EQ(m.IsDiscount(), c.discount);
  }
  // The reverse gap: a button with discounts but no gacha set must give false, not read a null
  // gacha.
  TicketGachaButtonModel noGacha;
  noGacha.SetGachaButtonInfoModel(ButtonWithDiscounts(2));
  EXPECT_FALSE(noGacha.IsDiscount());
}

TEST(GachaModelPresenter, EverySetNotifies) {
  DiscountWithSpecifiedRareGachaPresenterModel model;
  int notified = 0;
  auto sub = model.GachaInfoModel().Subscribe([&](const auto&) { ++notified; });
  auto gacha = GachaOfKind(8);
  model.SetGachcaInfoModel(gacha);
  model.SetGachcaInfoModel(gacha);
  EXPECT_EQ(notified, 3);
  EXPECT_EQ(model.GachaInfoModel().Value(), gacha);
  EXPECT_FALSE(model.GachaAppealUnitInfoModelList);
}

// Gives each test a model with three gachas at indexes 0 to 2, whose series ids are 10 to 12. No
// index is chosen yet, so the subscription first records -1.
class GachaScreenModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.SetGachaInfoModelList({GachaOfKind(1, 10), GachaOfKind(3, 11), GachaOfKind(6, 12)});
    sub = model.CurrentGachaTableIndex().Subscribe([this](int32_t i) { seen.push_back(i); });
  }
  engine::TestWorld world;
  GachaScreenModel model;
  std::vector<int32_t> seen;
  // Declared last and so destroyed first, before the model and the vector its callback writes to.
  engine::rx::Disposable sub;
};

TEST_F(GachaScreenModelTest, StartsUnchosen) {
  GachaScreenModel fresh;
  EXPECT_EQ(fresh.CurrentGachaTableIndex().Value(), -1);
  EXPECT_EQ(static_cast<int32_t>(fresh.CurrentGachaViewType()), 0);
  EXPECT_FALSE(fresh.GachaInfoModelList());
  EXPECT_FALSE(fresh.CurrentGachaInfoModel());
  EXPECT_EQ(fresh.GachaSeriesId(), 0);
  EXPECT_FALSE(fresh.ResponseGachaList());
  // With no list there is no first or last entry to wrap to, so all three calls must leave the
  // index at -1.
  fresh.IncreaseGachaTableIndex();
  fresh.DecreaseGachaTableIndex();
  fresh.UpdateGachaTableIndex(0);
  EXPECT_EQ(fresh.CurrentGachaTableIndex().Value(), -1) << "an empty list changes nothing";
}

TEST_F(GachaScreenModelTest, IndexWrapsBothWaysAndTakesTheKind) {
  model.SetGachaTableIndex(2);
  EXPECT_EQ(model.CurrentGachaViewType(), GachaTypes::ViewType::EventTicketGacha);
  model.IncreaseGachaTableIndex();
  EXPECT_EQ(model.CurrentGachaTableIndex().Value(), 0) << "past the last goes to the first";
  EXPECT_EQ(model.CurrentGachaViewType(), GachaTypes::ViewType::PeriodLimitGacha);
  model.DecreaseGachaTableIndex();
  EXPECT_EQ(model.CurrentGachaTableIndex().Value(), 2) << "before the first goes to the last";
  model.DecreaseGachaTableIndex();
  EXPECT_EQ(model.CurrentGachaTableIndex().Value(), 1);
  EXPECT_EQ(model.CurrentGachaInfoModel()->SeriesId(), 11);
  // The leading -1 is the value delivered on subscribing; the rest is one entry for each change,
  // in order.
  EXPECT_EQ((std::vector<int32_t>{-1, 2, 0, 2, 1}), seen);
}

TEST_F(GachaScreenModelTest, UpdateIgnoresTheCurrentAndOutOfRangeIndexes) {
  model.SetGachaTableIndex(1);
  // Drops the -1 and 1 recorded so far, so anything seen afterwards comes from the updates under
  // test.
  seen.clear();
  // Set by hand so that the check after the loop shows whether an ignored update still touched the
  // kind.
  model.SetViewType(GachaTypes::ViewType::StoryGacha);
  // Index 1 is the current one, -1 and 3 lie just outside the valid 0 to 2, and 99 lies far
  // outside.
  for (int32_t i : {1, -1, 3, 99}) model.UpdateGachaTableIndex(i);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(model.CurrentGachaViewType(), GachaTypes::ViewType::StoryGacha);
  model.UpdateGachaTableIndex(0);
  EXPECT_EQ((std::vector<int32_t>{0}), seen);
  EXPECT_EQ(model.CurrentGachaViewType(), GachaTypes::ViewType::PeriodLimitGacha);
}

TEST(GachaResultScreenModel, SnapshotByTutorialMode) {
  struct Case {
    int32_t step;
    // Step 1000 counts as no tutorial, 900 as the retry draw and 600 as another tutorial step.
    // Only the last leaves the model without a gacha.
    bool summon, retry, tutorial, gacha;
  } cases[] = {
      {1000, true, false, false, true},
      {900, false, true, false, true},
      {600, false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    engine::TestWorld world;
    gacha_testing::TutorialAt(c.step);
    GachaResultModel& store = GachaResultModel::Instance();
    ResponseGachaSummon drawn;
    drawn.FixedNumber = 3;
    // All three responses are saved in every round, so what the model exposes depends on the
    // tutorial step and not on what the store happens to hold.
    store.Save(GachaOfKind(1), ButtonWithDiscounts(0), drawn);
    store.TutorialTryRetryGacha(ResponseTutorialTryRetryGacha{});
    store.TutorialSummonSave(ResponseTutorialSummon{});

    // Created only after the step and the store are set, because the constructor reads both once
    // and keeps the result.
    GachaResultScreenModel model;
    EXPECT_EQ(static_cast<bool>(model.ResponseGachaSummon()), c.summon);
    EXPECT_EQ(static_cast<bool>(model.ResponseTutorialRetrySummon()), c.retry);
    EXPECT_EQ(static_cast<bool>(model.ResponseTutorialSummon()), c.tutorial);
    EXPECT_EQ(static_cast<bool>(model.GachaInfoModel()), c.gacha);
    if (c.summon) {
      EXPECT_EQ(model.ResponseGachaSummon().Value().FixedNumber, 3);
    }
    EXPECT_EQ(model.Stone().Value(), 0);

    model.SetIsOpenGachaResultPopup(true);
    EXPECT_TRUE(store.IsOpenGachaResultPopup) << "the flag lives in the store";
    // A second model reads the same flag, which shows that it isn't copied into each screen model.
    EXPECT_TRUE(GachaResultScreenModel().IsOpenGachaResultPopup());
  }
}

TEST(GachaResultScreenModel, SettingTheDrawNotifiesEvenWhenUnchanged) {
  engine::TestWorld world;
  GachaResultScreenModel model;
  // Stops the test here if the property is absent, since the subscription below needs one that
  // exists.
  ASSERT_TRUE(model.ResponseGachaSummon());
  int notified = 0;
  auto sub = model.ResponseGachaSummon().Subscribe([&](const auto&) { ++notified; });
  ResponseGachaSummon same;
  model.SetResponseGachaSummon(same);
  model.SetResponseGachaSummon(same);
  EXPECT_EQ(notified, 3);
}

}  // namespace
}  // namespace Ludra
