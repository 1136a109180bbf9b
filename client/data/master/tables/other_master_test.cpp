/*
 * Checks the master-data repositories and row methods against small tables that each test builds
 * from text cells and installs before its first lookup. Lookups go through the shared
 * MasterDataDatabase instance, and some repositories keep their own lists on top of it. A test
 * that installs twice therefore removes the instance to reach the new tables, and clears the kept
 * list as well where there is one. The time tests also set the server clock, so that results tied
 * to a date or weekday are fixed. Misses are checked by the returned value and often by the number
 * of errors logged.
 */
#include "client/data/master/tables/other_master.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/data/master/tables/item_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;
using Zel::Common::DateTime;

// Counts over the whole log of the world, so the expectations below are running totals and not the
// errors of the last call. The cast makes the signed result of count_if comparable with the
// unsigned literals.
size_t ErrorCount(const engine::TestWorld& w) {
  return static_cast<size_t>(
      std::count_if(w.logs().begin(), w.logs().end(), [](const auto& l) { return l.type == engine::LogType::Error; }));
}

class MasterTimeOther : public master_testing::MasterTimeFixture {};

// The three sale flags cover different days: 8 is on sale on Saturday and Sunday, 9 on the Friday
// but not the Saturday, and 7 on Sunday but not Saturday. MaxStep follows the sale state, giving
// sale_step_max (5) during a sale and step_max (3) otherwise.
TEST_F(MasterTimeOther, MixerSaleDaysSwitchAtTheServersMidnight) {
  Install({TableOf<MasterVorrelMixer>({{{"vorrel_mixer_id", "1"}, {"sale_flag", "8"}, {"step_max", "3"}, {"sale_step_max", "5"}},
                                       {{"vorrel_mixer_id", "2"}, {"sale_flag", "9"}, {"step_max", "3"}, {"sale_step_max", "5"}},
                                       {{"vorrel_mixer_id", "3"},
                                        {"sale_flag", "7"},
                                        {"reset_type", "0"},
                                        {"reset_count", "3"},
                                        {"reset1_stone_use", "10"},
                                        {"reset5_stone_use", "50"}}})});
  // Looks the row up again on every call. The expectations dereference the result without a null
  // check, so only the installed ids 1 to 3 may be passed.
  auto mixer = [](int id) {
    return MasterDataDatabase::Instance()->FetchOne<MasterVorrelMixer>(std::vector<SearchMasterData>{{"vorrel_mixer_id", id}});
  };
  // 2024-06-07 is a Friday; the device sits in UTC, so at the server's Saturday midnight it is
  // still Friday 15:00 there.
  SetServerTime(Jst(2024, 6, 7, 23, 59, 59));
  EXPECT_FALSE(mixer(1)->IsSale());
  EXPECT_EQ(mixer(1)->MaxStep(), 3);
  EXPECT_TRUE(mixer(2)->IsSale());
  SetServerTime(Jst(2024, 6, 8));
  EXPECT_TRUE(mixer(1)->IsSale());
  EXPECT_FALSE(mixer(2)->IsSale());
  EXPECT_FALSE(mixer(3)->IsSale());  // Saturday is not Sunday
  SetServerTime(Jst(2024, 6, 9, 12));
  EXPECT_TRUE(mixer(1)->IsSale());
  EXPECT_EQ(mixer(1)->MaxStep(), 5);
  // Completion is measured against the maximum of the moment: on this Sunday step 5 completes the
  // mixer, while step 3, the weekday maximum, does not.
  EXPECT_TRUE(mixer(1)->CheckCompleteStep(5));
  EXPECT_FALSE(mixer(1)->CheckCompleteStep(3));
  EXPECT_TRUE(mixer(3)->IsSale());
  SetServerTime(Jst(2024, 6, 10, 12));  // Monday
  EXPECT_EQ(mixer(1)->MaxStep(), 3);
  // The argument counts resets from 1 and picks the matching reset1 to reset5 column; 0 and 6 lie
  // just outside that range and give -1.
  EXPECT_EQ(mixer(3)->ResetStoneUse(0), -1);
  EXPECT_EQ(mixer(3)->ResetStoneUse(6), -1);
  EXPECT_EQ(mixer(3)->ResetStoneUse(1), 10);
  EXPECT_EQ(mixer(3)->ResetStoneUse(5), 50);
  EXPECT_FALSE(mixer(3)->CheckResetCount(0));  // no resets with reset type 0
}

// With an empty table nothing is open. Of the three rows installed next, the blank and the
// unreadable open_time must not count as open, so the answer depends on row 3 alone.
TEST_F(MasterTimeOther, BoostItemsOpenAtTheirTime) {
  const int32_t now = Jst(2024, 6, 1, 12);
  Install({TableOf<MasterPlayerBoostItem>({})});
  SetServerTime(now);
  EXPECT_FALSE(MasterPlayerBoostItem::CheckAnyBoostItemOpened());
  Install({TableOf<MasterPlayerBoostItem>({{{"boost_item_id", "1"}, {"open_time", ""}},
                                           {{"boost_item_id", "2"}, {"open_time", "whenever"}},
                                           {{"boost_item_id", "3"}, {"open_time", S(now + 60)}}})});
  // The check on the empty table has already used the database, so the instance is dropped to let
  // the next check see the three new rows.
  MasterDataDatabase::RemoveInstance();
  EXPECT_FALSE(MasterPlayerBoostItem::CheckAnyBoostItemOpened());
  EXPECT_TRUE(world_->LogContains("never counts as reached"));
  // The opening instant itself counts as open: the clock now equals row 3's open_time exactly.
  SetServerTime(now + 60);
  EXPECT_TRUE(MasterPlayerBoostItem::CheckAnyBoostItemOpened());
  // The same instant written as text. The clock still stands at 12:01:00 server time, so the row
  // is open only if the text is read in the server's zone; read as UTC it would lie nine hours
  // ahead.
  Install({TableOf<MasterPlayerBoostItem>({{{"boost_item_id", "4"}, {"open_time", "2024/06/01 12:01:00"}}})});
  MasterDataDatabase::RemoveInstance();
  EXPECT_TRUE(MasterPlayerBoostItem::CheckAnyBoostItemOpened());
}

// With reset type 1 the displayed end is the earlier of end_date and the last second of the
// current month. On 10 June, an end of 15 August becomes 30 June 23:59:59, while 20 June stays as
// it is. Reset type 0 shows end_date unchanged, even beyond the month.
TEST_F(MasterTimeOther, MedalExchangeEndsWithTheMonth) {
  Install({TableOf<MasterMedalExchange>({{{"medal_exchange_id", "1"}, {"reset_type", "1"}, {"end_date", S(Jst(2024, 8, 15))}},
                                         {{"medal_exchange_id", "2"}, {"reset_type", "1"}, {"end_date", S(Jst(2024, 6, 20))}},
                                         {{"medal_exchange_id", "3"}, {"reset_type", "0"}, {"end_date", S(Jst(2024, 8, 15))}}})});
  SetServerTime(Jst(2024, 6, 10));
  EXPECT_EQ(MedalExchangeRepository::GetMedalExchange(1)->DisplayEndDateTime(), DateTime(2024, 6, 30, 23, 59, 59));
  EXPECT_EQ(MedalExchangeRepository::GetMedalExchange(2)->DisplayEndDateTime(), DateTime(2024, 6, 20));
  EXPECT_EQ(MedalExchangeRepository::GetMedalExchange(3)->DisplayEndDateTime(), DateTime(2024, 8, 15));
}

// The switching date of the VIP features is the same instant in every device zone.
class MasterTimeVipOpenDate : public master_testing::MasterTimeFixture, public ::testing::WithParamInterface<int32_t> {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp, so the device zone is already chosen
  // when the set-up and the test body run.
  MasterTimeVipOpenDate() { deviceZone_ = GetParam(); }
};

TEST_P(MasterTimeVipOpenDate, IsServerTimeInEveryDeviceZone) {
  Install({TableOf<MasterConfig>({{{"config_id", "20"}, {"param", "2020/01/01 00:00:00"}}})});
  // Midnight of 1 January 2020 at UTC+9 is 15:00 UTC on the day before, which is 1577804400.
  // Reading the text in a UTC device's zone would give 1577836800 instead, 32400 seconds later.
  EXPECT_EQ(GameConfigRepository::Vip170OpenDate(), 1577804400);
}
// Offsets in seconds from UTC. The +9 hour device shares the server's offset and could not reveal
// a mix-up of the two zones; 0 and -5 hours can.
INSTANTIATE_TEST_SUITE_P(DeviceZones, MasterTimeVipOpenDate, ::testing::Values(0, 9 * 3600, -5 * 3600));

class MasterTableOther : public master_testing::MasterFixture {};

TEST_F(MasterTableOther, ConfigurationValues) {
  Install({TableOf<MasterConfig>({{{"config_id", "5"}, {"param", "30"}},
                                  {{"config_id", "5"}, {"param", "99"}},
                                  {{"config_id", "23"}, {"param", "a.example,b.example"}},
                                  {{"config_id", "13"}, {"param", "x"}}})});
  EXPECT_EQ(GameConfigRepository::QuestContinueStoneCount(), 30);  // the first of two rows
  EXPECT_EQ(GameConfigRepository::WebviewInternalOpenDomains(), "a.example,b.example");
  EXPECT_EQ(ErrorCount(*world_), 0u);
  EXPECT_EQ(GameConfigRepository::GetConfigData(ConfigId::SupporterMaxValue), -1);
  // One missing row logs twice: once when GetConfig finds no row and once when GetConfigData has
  // no value to convert.
  EXPECT_EQ(ErrorCount(*world_), 2u);
  EXPECT_TRUE(world_->LogContains("SupporterMaxValue is not in the game configuration"));
  EXPECT_EQ(GameConfigRepository::PresentPeriodDay(), -1);  // not an integer
  // The list is kept until CacheClear, which reads the new file.
  Install({TableOf<MasterConfig>({{{"config_id", "5"}, {"param", "40"}}})});
  // Removing the database alone leaves the kept list in place, hence the 30 below. It must still
  // come before CacheClear, so that the reload reads the new table and gives 40.
  MasterDataDatabase::RemoveInstance();
  EXPECT_EQ(GameConfigRepository::QuestContinueStoneCount(), 30);
  GameConfigRepository::CacheClear();
  EXPECT_EQ(GameConfigRepository::QuestContinueStoneCount(), 40);
}

TEST_F(MasterTableOther, ShopLookups) {
  Install({TableOf<MasterShopPackage>(
               {{{"shop_package_id", "1"}, {"name", "Pack"}, {"available_days", "30"}, {"shop_package_description_id", "9"}}}),
           TableOf<MasterShopPackageDescription>({{{"shop_package_description_id", "0"}, {"description", "zero"}},
                                                  {{"shop_package_description_id", "9"}, {"description", "a<br>b"}}}),
           TableOf<MasterShopGooglePlay>({{{"shop_google_play_id", "1"}, {"shop_package_id", "1"}, {"product_id", "first"}},
                                          {{"shop_google_play_id", "2"}, {"shop_package_id", "1"}, {"product_id", "second"}}}),
           TableOf<MasterShopAppleStore>({{{"shop_apple_store_id", "1"}, {"shop_package_id", "2"}, {"product_id", "apple"}}}),
           TableOf<MasterVipRank>({{{"vip_rank", "1"}, {"stamina_max_rate", "12000"}}})});
  EXPECT_EQ(ShopMasterRepository::GetProductId(1)->product_id, "first");
  EXPECT_EQ(ShopMasterRepository::GetProductId(2), nullptr);  // only the Apple table lists it
  auto missing = ShopMasterRepository::GetMasterShopPackage(5);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->available_days, 0);
  EXPECT_EQ(missing->name, "");
  // Package 5 does not exist, so the lookup continues with the empty record, whose description id
  // is 0. Row 0 is in the table to show that this id is really looked up.
  EXPECT_EQ(ShopMasterRepository::GetMasterShopPackageDescriptionFromShopPackageId(5)->description, "zero");
  EXPECT_EQ(ShopMasterRepository::GetMasterShopPackageDescriptionFromShopPackageId(1)->DescriptionConvertedNewLine(), "a\nb");
  EXPECT_NE(ShopMasterRepository::GetMasterShopPackageDescription(77), nullptr);
  EXPECT_EQ(ShopMasterRepository::GetMasterVipRank(1)->stamina_max_rate, 12000);
  EXPECT_EQ(ShopMasterRepository::GetMasterVipRank(2), nullptr);
  // The single error belongs to the missing VIP rank. The misses on package 5, description 77 and
  // the Google Play product of package 2 log none.
  EXPECT_EQ(ErrorCount(*world_), 1u);
}

TEST_F(MasterTableOther, GuildColoursTagsAndMissionDetails) {
  Install(
      {TableOf<MasterLegionEmblemColor>({{{"legion_emblem_color_id", "1"}, {"hex_color_code", "FF8000"}},
                                         {{"legion_emblem_color_id", "2"}, {"hex_color_code", "zz"}}}),
       TableOf<MasterLegionTag>({{{"legion_tag_id", "5"}, {"priority", "2"}},
                                 {{"legion_tag_id", "3"}, {"priority", "2"}},
                                 {{"legion_tag_id", "9"}, {"priority", "1"}}}),
       TableOf<MasterLegionMissionDetail>({{{"legion_mission_detail_id", "1"}, {"legion_mission_id", "4"}, {"level", "2"}},
                                           {{"legion_mission_detail_id", "2"}, {"legion_mission_id", "4"}, {"level", "1"}}})});
  // The hex text is split into byte pairs scaled by 255: FF gives 1, 80 gives 128/255 and 00 gives
  // 0.
  auto orange = MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId(1)->Color();
  EXPECT_FLOAT_EQ(orange.r, 1.0f);
  EXPECT_FLOAT_EQ(orange.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(orange.b, 0.0f);
  auto white = MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId(2)->Color();
  // A code that cannot be read falls back to opaque white, so the four components add up to 4.
  EXPECT_FLOAT_EQ(white.r + white.g + white.b + white.a, 4.0f);
  auto tags = MasterLegionTagRepository::RetrieveByLegionTagIds({5, 3, 9});
  std::vector<MasterLegionTag> sorted(tags->begin(), tags->end());
  // The row's own ordering compares priority first and then the id: tag 9 leads with priority 1,
  // and tags 3 and 5, both of priority 2, follow by id.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted[0].legion_tag_id, 9);
  EXPECT_EQ(sorted[1].legion_tag_id, 3);
  EXPECT_EQ(sorted[2].legion_tag_id, 5);
  EXPECT_TRUE(MasterLegionTagRepository::RetrieveByLegionTagIds({})->empty());
  auto details = MasterLegionMissionDetailRepository::LegionMissionIdAll(4);
  ASSERT_EQ(details.size(), 2u);
  // Details come back by ascending level and not in table order: the level 1 row was installed
  // second.
  EXPECT_EQ(details[0]->level, 1);
  EXPECT_TRUE(MasterLegionMissionDetailRepository::LegionMissionIdAll(5).empty());
}

TEST_F(MasterTableOther, AchievementsAndTheirBonuses) {
  Install({TableOf<MasterAchievement>({{{"achievement_id", "1"}, {"achievement_bonus_id", "10"}},
                                       {{"achievement_id", "2"}, {"achievement_bonus_id", "11"}}}),
           TableOf<MasterAchievementBonus>(
               {{{"achievement_bonus_id", "10"}, {"bonus_type", "1"}, {"effect_type", "1"}, {"effect_count", "500"}},
                {{"achievement_bonus_id", "11"}, {"bonus_type", "2"}, {"effect_type", "2"}, {"effect_count", "500"}}})});
  // The statuses of a type need not be consecutive: type 100 leaves out 3, so callers must take
  // them from this list instead of counting upwards.
  EXPECT_EQ(AchievementMasterCache::GetAchievementBonusEffectStatusList(100), (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(AchievementMasterCache::GetAchievementBonusEffectStatusList(4), (std::vector<int32_t>{1}));
  EXPECT_EQ(AchievementMasterCache::GetAchievementBonusEffectStatusList(1), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(AchievementMasterCache::GetAchievementBonusEffectStatusList(2), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(AchievementMasterCache::GetAchievementBonusEffectStatusList(3),
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_TRUE(AchievementMasterCache::GetAchievementBonusEffectStatusList(7).empty());
  EXPECT_EQ(ErrorCount(*world_), 1u);
  EXPECT_TRUE(AchievementMasterCache::IsLeaderBonus(1));
  EXPECT_FALSE(AchievementMasterCache::IsLeaderBonus(2));
  EXPECT_FALSE(AchievementMasterCache::IsLeaderBonus(3));
  EXPECT_EQ(MasterAchievementModel(1).BonusValueText(), "500");
  // Only the start of the text is compared, since the unit follows the number.
  EXPECT_EQ(MasterAchievementModel(2).BonusValueText().rfind("5.00", 0), 0u);  // 500 / 10000 as a percentage
  // The vector type is spelled out because a bare {} would select the overload that takes a single
  // id.
  EXPECT_TRUE(AchievementMasterCache::GetAchievement(std::vector<int32_t>{}).empty());
  EXPECT_EQ(AchievementMasterCache::GetAchievement(std::vector<int32_t>{2, 1}).size(), 2u);
}

// Every bonus effect's name is in the built-in table, in both languages: each status of the four
// effect kinds with statuses and the leader's exp bonus.
TEST_F(MasterTableOther, EveryAchievementBonusEffectHasItsNameInTheBuiltInTable) {
  for (const char* language : {"Japanese", "English"}) {
    Localization::Load(language);
    for (int32_t effectType : {1, 2, 3, 4, 100})
      for (int32_t status : AchievementMasterCache::GetAchievementBonusEffectStatusList(effectType))
        EXPECT_FALSE(AchievementMasterCache::GetAchievementBonusEffectName(effectType, status).empty())
            << language << " " << effectType << "_" << status;
  }
  // An effect type without statuses would skip the inner loop and pass unnoticed, but asking for
  // an unknown type logs an error, which this count catches.
  EXPECT_EQ(ErrorCount(*world_), 0u);
}

}  // namespace
}  // namespace Ludra
