/*
 * Checks the gacha rules on hand-built records and a master of two rows. The fixture installs
 * those rows for the rarity lookups and counts logged errors, which is how the unknown cost is
 * noticed. The list conversion takes no tutorial argument, so its test moves the player's tutorial
 * step in the shared player data between calls.
 */
#include "client/features/gacha/rules/gacha_utility.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/gacha/testing/gacha_test_records.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

// The kind depends only on consume type, option, step and step maximum, so cost and consume id
// stay 0.
GachaButtonInfoModel GachaUtilityButton(int32_t consumeType, int32_t option, int32_t step, int32_t stepMax) {
  return GachaButtonInfoModel(gacha_testing::ButtonRecord(consumeType, 0, 0, option, step, stepMax), 1);
}

class GachaUtilityTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    // The in-memory key store goes in before the base set-up, so any use of the store there
    // already meets it.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterFixture::SetUp();
    using master_testing::TableOf;
    // The two tables share no id, so a lookup in the wrong one finds no row and gives -1 instead
    // of a rarity that looks right.
    Install({TableOf<MasterUnit>({{{"unit_id", "501"}, {"rarity", "5"}}}),
             TableOf<MasterEquipment>({{{"equipment_id", "3001"}, {"rarity", "4"}}})});
  }
  // Counts over the whole log, so the button test expects 0 before the unknown cost and 1 after
  // it.
  size_t Errors() const {
    size_t n = 0;
    for (const auto& e : world_->logs()) n += e.type == engine::LogType::Error;
    return n;
  }
};

TEST_F(GachaUtilityTest, ButtonKindByCostAndFreeDrawsLeft) {
  using K = GachaButtonKind;
  // The row {12, 10, 0, 1} has a free option with a draw left and must still be a ticket: the
  // option matters for stones only. {1, 0, -1, -1} has -1 for both steps and no free option, so it
  // stays a stone button.
  struct Case {
    int32_t consume, option, step, stepMax;
    std::optional<K> kind;
  } cases[] = {
      {1, 10, 1, 1, K::Stone},                            // free daily draw used up
      {1, 10, 0, 1, K::Free},    {2, 11, 0, 3, K::Free},  // paid stones with free period draws left
      {2, 11, 3, 3, K::Stone},   {1, 2, 1, 5, K::Stone},  // a step-up is no free option
      {1, 0, -1, -1, K::Stone},  {10, 0, 0, 0, K::Ticket}, {11, 0, 0, 0, K::Ticket},
      {12, 10, 0, 1, K::Ticket}, {20, 1, 0, 0, K::Friend}, {21, 0, 0, 0, K::EventTicket},
  };
  for (const auto& c : cases) {
    // Consume type 2 with option 11 prints as 211; rows that differ only in their steps share a
    // number.
    SCOPED_TRACE(c.consume * 100 + c.option);
    EXPECT_EQ(GachaUtility::ChooseGachaButtonKind(GachaUtilityButton(c.consume, c.option, c.step, c.stepMax)), c.kind);
  }
  EXPECT_EQ(Errors(), 0u);
  EXPECT_EQ(GachaUtility::ChooseGachaButtonKind(GachaUtilityButton(3, 0, 0, 0)), std::nullopt);
  EXPECT_EQ(Errors(), 1u) << "an unknown cost is logged";
}

TEST_F(GachaUtilityTest, ItemRarityFromTheMasterOfItsType) {
  // Types 1 and 10 come with ids that do exist in a table and must still give -1, as the type
  // picks the table. Id 9999 covers a known type without a row.
  struct Case {
    int32_t type, id, rarity;
  } cases[] = {{3, 3001, 4}, {2, 501, 5}, {1, 501, -1}, {10, 3001, -1}, {3, 9999, -1}, {2, 9999, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type * 10000 + c.id);
    GachaItemInfo item;
    item.ItemType = c.type;
    item.ItemId = c.id;
    EXPECT_EQ(GachaUtility::GetGachaItemRarity(item), c.rarity);
  }
}

// Both answers are tried in both tutorial states; series ids 77 and 88 tell which list came
// through.
TEST_F(GachaUtilityTest, ListConversionFollowsTheTutorialState) {
  GachaInfo g;
  g.SeriesId = 77;
  ResponseTutorialGachaList tutorial;
  tutorial.GachaList = std::vector<GachaInfo>{g};
  ResponseGachaList plain;
  // The tutorial list holds its own copy of g, so it keeps 77 when g is changed for the plain
  // list.
  g.SeriesId = 88;
  plain.GachaList = std::vector<GachaInfo>{g};

  gacha_testing::TutorialAt(1000);
  auto fromPlain = GachaUtility::ConvertResponseGachaList(plain);
  ASSERT_TRUE(fromPlain && fromPlain->GachaList);
  EXPECT_EQ((*fromPlain->GachaList)[0].SeriesId, 88);
  EXPECT_FALSE(GachaUtility::ConvertResponseGachaList(tutorial)) << "a tutorial list outside the tutorial gives none";
  EXPECT_FALSE(GachaUtility::ConvertResponseGachaList(std::monostate{}));

  gacha_testing::TutorialAt(600);
  auto fromTutorial = GachaUtility::ConvertResponseGachaList(tutorial);
  ASSERT_TRUE(fromTutorial && fromTutorial->GachaList);
  EXPECT_EQ((*fromTutorial->GachaList)[0].SeriesId, 77);
  EXPECT_FALSE(GachaUtility::ConvertResponseGachaList(plain)) << "while the tutorial runs only its list converts";
}

TEST_F(GachaUtilityTest, RetryDrawBecomesAPlainDraw) {
  ResponseTutorialTryRetryGacha retry;
  GachaItemInfo item;
  item.ItemId = 501;
  retry.GachaResult = std::vector<GachaItemInfo>{item};
  GachaButtonInfo button;
  button.GachaId = 42;
  retry.RetryButtonInfo = button;
  ResponseGachaSummon summon = GachaUtility::ConvertResponseGachaSummonFromTutorialList(retry);
  ASSERT_TRUE(summon.GachaResult && summon.RetryButtonInfo);
  EXPECT_EQ((*summon.GachaResult)[0].ItemId, 501);
  EXPECT_EQ(summon.RetryButtonInfo->GachaId, 42);
  EXPECT_EQ(summon.FixedCount, -1);
  EXPECT_EQ(summon.FixedNumber, -1);
  // The conversion never assigns these three, so they must still be empty.
  EXPECT_FALSE(summon.AddCharacterIdList || summon.BonusMessage || summon.BonusRewardList);
}

// The day is held in a RunResetValue, and the first read must find it unset before the test stores
// 10.
TEST_F(GachaUtilityTest, DayEnterStartsUnsetEachRun) {
  EXPECT_EQ(GachaUtility::DayEnterGacha(), 0);
  GachaUtility::SetDayEnterGacha(10);
  EXPECT_EQ(GachaUtility::DayEnterGacha(), 10);
}

}  // namespace
}  // namespace Ludra
