// The medal exchange models: which exchanges are open (both ends included) and in what order, the
// monthly end, the medals held, what is left of a lineup item, a unit reward's exchanges left, and
// the item list's order (open items by priority, then closed ones, the expired last).
#include "client/features/shop/ui/exchange_models.h"

#include <gtest/gtest.h>

#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/item.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

using Zel::Common::DateTime;
constexpr int32_t kExchangeNow = 1'800'000'000;  // 2027-01-15 17:00:00 server time
// Master dates are stored as text; this one puts a row's start, end or limit exactly on the pinned
// second.
const std::string kNow = std::to_string(kExchangeNow);

// Gives the tests a master database written for them, a clock that stands still and a player
// holding 30 of medal 7 and one unit at its maximum. The rows sit on the edges of the rules:
// starts and ends on the pinned second or one beside it, and needs equal to the medals held or one
// above.
class MedalExchangeModels : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key store in memory has to be in place before the cipher key is asked for below.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    // Rows cached by an earlier test would otherwise answer in place of the tables written here.
    MasterDataEnvironment::Reset();
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kExchangeNow; };
    // The source is set first and the local time taken from it second; a test that moves the clock
    // repeats both steps.
    ServerTimeUtility::UpdateLocalTime();
    using master_testing::TableOf;
    // Exchanges: 1 opens this second (priority 1), 2 ends this second (priority 5), 3 ended a
    // second ago, 4 opens in a second, 5 monthly, ending next year (priority 5, after 2).
    mdbuild::WriteMasterFile(
        {TableOf<MasterMedalExchange>(
             {{{"medal_exchange_id", "1"},
               {"name", "First|Line"},
               {"medal_id", "7"},
               {"priority", "1"},
               {"start_date", kNow},
               {"end_date", std::to_string(kExchangeNow + 86400)},
               {"reset_type", "0"}},
              {{"medal_exchange_id", "2"}, {"priority", "5"}, {"start_date", "0"}, {"end_date", kNow}, {"reset_type", "0"}},
              {{"medal_exchange_id", "3"},
               {"priority", "9"},
               {"start_date", "0"},
               {"end_date", std::to_string(kExchangeNow - 1)}},
              {{"medal_exchange_id", "4"},
               {"priority", "9"},
               {"start_date", std::to_string(kExchangeNow + 1)},
               {"end_date", std::to_string(kExchangeNow + 9)}},
              {{"medal_exchange_id", "5"},
               {"priority", "5"},
               {"start_date", "0"},
               {"end_date", "1835000000"},
               {"reset_type", "1"}}}),
         // Exchange 1's lineup, by priority: 11 limit 5 (2 exchanged), 12 limit 5 (5 exchanged),
         // 13 no limit (4 exchanged), 14 a ticket past its limit date, 15 a ticket whose limit
         // date is no date, 16 a unit not owned, 17 a unit owned at its maximum.
         TableOf<MasterMedalExchangeLineup>(
             {{{"medal_exchange_lineup_id", "17"},
               {"medal_exchange_id", "1"},
               {"priority", "1"},
               {"reward_type", "2"},
               {"reward_id", "502"}},
              {{"medal_exchange_lineup_id", "14"},
               {"medal_exchange_id", "1"},
               {"priority", "2"},
               {"reward_type", "35"},
               {"reward_id", "8"}},
              {{"medal_exchange_lineup_id", "12"}, {"medal_exchange_id", "1"}, {"priority", "3"}, {"limit_count", "5"}},
              {{"medal_exchange_lineup_id", "11"},
               {"medal_exchange_id", "1"},
               {"priority", "4"},
               {"limit_count", "5"},
               {"need_count", "30"}},
              {{"medal_exchange_lineup_id", "13"}, {"medal_exchange_id", "1"}, {"priority", "5"}, {"need_count", "31"}},
              {{"medal_exchange_lineup_id", "15"},
               {"medal_exchange_id", "1"},
               {"priority", "6"},
               {"reward_type", "35"},
               {"reward_id", "9"}},
              {{"medal_exchange_lineup_id", "16"},
               {"medal_exchange_id", "1"},
               {"priority", "7"},
               {"reward_type", "2"},
               {"reward_id", "501"}},
              {{"medal_exchange_lineup_id", "21"}, {"medal_exchange_id", "2"}, {"priority", "1"}}}),
         TableOf<MasterMedal>({{{"medal_id", "7"}, {"name", "Star medal"}}}),
         TableOf<MasterEventGachaTicket>(
             {{{"event_gacha_ticket_id", "8"}, {"limit_time_type", "2"}, {"limit_date", std::to_string(kExchangeNow)}},
              {{"event_gacha_ticket_id", "9"}, {"limit_time_type", "2"}, {"limit_date", "soon"}}}),
         // New units start at overdrive level 1 of 5 and luck 0 of 50 by 10: 4 and 5 steps left.
         TableOf<MasterUnit>({{{"unit_id", "501"}, {"rarity", "3"}}, {{"unit_id", "502"}, {"rarity", "3"}}}),
         TableOf<MasterUnitRarity>({{{"rarity", "3"}, {"luck_min", "0"}, {"luck_max", "50"}, {"luck_add", "10"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    auto& p = DataManager::MutablePlayerData();
    Medal medal;
    medal.MedalId = 7;
    // Exactly what item 11 needs and one less than item 13 needs, so both sides of the comparison
    // are covered.
    medal.Count = 30;
    p.MedalList = {medal};
    UnitInfo maxed;
    maxed.UnitId = 502;
    // Both values are at their maximum, because a unit short of either one would still be
    // exchangeable.
    maxed.OverDriveLevel = 5;
    maxed.Luck = 50;
    p.UnitList = {maxed};
  }
  void TearDown() override {
    // The time source, player data, singletons and master cache are shared by the whole process,
    // so what SetUp changed is undone here or it would reach the next test.
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // Fills the two fields that matter to the list: the id that joins a record to its row, and the
  // count already exchanged.
  static MedalExchangelineupInfo Info(int32_t id, int32_t count) {
    MedalExchangelineupInfo i;
    i.MedalExchangeLineupId = id;
    i.Count = count;
    return i;
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(MedalExchangeModels, OpenExchangesIncludeBothEndsAndListByPriorityHighestFirst) {
  std::vector<int32_t> ids;
  for (const auto& c : ExchangeTopScrollViewCellData::CreateExchangeTopScrollViewCellData())
    ids.push_back(c->MasterMedalExchangeModel.MedalExchangeId());
  // Exchange 1 starts on the pinned second and 2 ends on it, so both are open. Exchanges 2 and 5
  // share priority 5 and keep their table order ahead of 1 with priority 1; 3 and 4 have the
  // highest priority, 9, but miss by one second.
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 5, 1})) << "equal priorities in table order; 3 ended, 4 not begun";
  EXPECT_TRUE(ExchangeTopScrollViewCellData::IsExchangeTopScrollViewCellData());

  // Later than 1835000000, the latest end in the table, so no exchange is left open.
  ServerTimeUtility::ApiInfoTimeSource() = [] { return 1'900'000'000; };
  ServerTimeUtility::UpdateLocalTime();
  EXPECT_FALSE(ExchangeTopScrollViewCellData::IsExchangeTopScrollViewCellData()) << "none open: an empty top";
}

TEST_F(MedalExchangeModels, AMonthlyExchangeEndingLaterShowsTheMonthsLastSecondAndTheMedalsHeld) {
  // Exchange 5 has reset type 1 and ends in a later year, so the end shown is that of the pinned
  // clock's month.
  EXPECT_EQ(MedalExchangeModel::FromId(5)->EndDate(), DateTime(2027, 1, 31, 23, 59, 59));
  // With reset type 0 the end is shown as the row has it, one day after the pinned second.
  EXPECT_EQ(MedalExchangeModel::FromId(1)->EndDate(), ServerTimeUtility::ConvertToDateTime(kExchangeNow + 86400));
  auto first = MedalExchangeModel::FromId(1);
  EXPECT_EQ(first->Name(), Zel::Common::StringUtility::ConvertNewLine("First|Line"));
  EXPECT_EQ(first->ExchangeItemCount(), 30);
  EXPECT_EQ(first->ExchangeItemName(), "Star medal");
  // The row of exchange 2 names no medal, so neither the player's medals nor the medal table has a
  // match for it.
  EXPECT_EQ(MedalExchangeModel::FromId(2)->ExchangeItemCount(), 0) << "no medal of its kind";
  EXPECT_EQ(MedalExchangeModel::FromId(2)->ExchangeItemName(), "");
  EXPECT_FALSE(MedalExchangeModel::FromId(99));
}

TEST_F(MedalExchangeModels, TheItemListPutsOpenItemsFirstByPriorityThenClosedOnesThenTheExpired) {
  // Item 11 has two records; were the second taken, its count of 99 would pass the limit of 5 and
  // sell the item out.
  auto cells = ExchangeItemListScrollViewCellData::CreateExchangeItemListScrollViewCellData(
      *MedalExchangeModel::FromId(1), {Info(11, 2), Info(12, 5), Info(13, 4), Info(11, 99)});
  std::vector<int32_t> ids;
  for (const auto& c : cells) ids.push_back(c->MasterMedalExchangeLineupModel.MedalExchangeLineupId());
  // By priority alone the order is 17, 14, 12, 11, 13, 15, 16. Unit 17 is at its maximum and 12 is
  // sold out, so they follow the available ones, and 14, whose ticket has expired, comes last.
  EXPECT_EQ(ids, (std::vector<int32_t>{11, 13, 15, 16, 17, 12, 14}));

  // Returns a shared pointer by value, so that a cell can be kept after the list is cleared. An
  // unknown id falls back to the first cell.
  auto cell = [&](int32_t id) {
    for (const auto& c : cells)
      if (c->MasterMedalExchangeLineupModel.MedalExchangeLineupId() == id) return c;
    return cells.front();
  };
  // A limit of 5 less the 2 exchanged.
  EXPECT_EQ(cell(11)->RemainCount(), 3) << "the first record of an item counts";
  EXPECT_FALSE(cell(11)->IsSoldout());
  EXPECT_TRUE(cell(11)->CanExchange());
  EXPECT_TRUE(cell(11)->MasterMedalExchangeLineupModel.IsExchangeable()) << "30 medals, 30 needed";
  EXPECT_FALSE(cell(13)->MasterMedalExchangeLineupModel.IsExchangeable()) << "31 needed";
  EXPECT_TRUE(cell(12)->IsSoldout());
  EXPECT_FALSE(cell(12)->CanExchange());
  EXPECT_FALSE(cell(13)->IsSoldout()) << "no limit";
  // Without a limit the sum is 0 - 4, so the remaining count has a meaning only where
  // HasLimitCount is true.
  EXPECT_EQ(cell(13)->RemainCount(), -4);
  EXPECT_EQ(cell(15)->MedalExchangelineupInfoModel.Count(), 0) << "no record: none exchanged";
  // A limit date equal to the present second already counts as passed, whereas an exchange is
  // still open in its last second.
  EXPECT_TRUE(cell(14)->MasterMedalExchangeLineupModel.IsRewardLimitedTimeExpired()) << "its limit is this second";
  EXPECT_FALSE(cell(14)->CanExchange());
  EXPECT_FALSE(cell(15)->MasterMedalExchangeLineupModel.IsRewardLimitedTimeExpired()) << "a limit that is no date";

  // A cell kept on its own outlives its list and the master's cached rows it reads.
  std::shared_ptr<ExchangeItemListScrollViewCellData> kept = cell(13);
  // After the list and the master cache are both dropped, the kept cell is the one owner left, and
  // reading its row shows that it shares the ownership.
  cells.clear();
  MasterDataEnvironment::Reset();
  EXPECT_EQ(kept->MasterMedalExchangeLineupModel.MedalExchangeLineupId(), 13);
  EXPECT_EQ(kept->MasterMedalExchangeLineupModel.NeedCount(), 31);
  EXPECT_EQ(kept->RemainCount(), -4);
}

TEST_F(MedalExchangeModels, AUnitRewardCountsTheStepsItCanStillGive) {
  // No records at all: each item counts as not yet exchanged, which leaves the unit rules alone to
  // be tested.
  auto cells = ExchangeItemListScrollViewCellData::CreateExchangeItemListScrollViewCellData(*MedalExchangeModel::FromId(1), {});
  for (const auto& c : cells) {
    const auto& lineup = c->MasterMedalExchangeLineupModel;
    if (lineup.MedalExchangeLineupId() == 16) {
      EXPECT_TRUE(lineup.IsExchangeableUnit());
      EXPECT_EQ(lineup.RemainExchangeableUnitCount(), 6) << "not owned: max(4, 5) + 1";
    } else if (lineup.MedalExchangeLineupId() == 17) {
      EXPECT_FALSE(lineup.IsExchangeableUnit()) << "owned at overdrive and luck maximum";
      // An owned unit gets no extra 1, so with no steps left the result is 0.
      EXPECT_EQ(lineup.RemainExchangeableUnitCount(), 0);
      EXPECT_TRUE(c->IsUnavailable());
    } else {
      EXPECT_FALSE(lineup.IsRewardTypeUnit());
      // Rewards that are not units give 0, which here means that the count does not apply, not
      // that nothing is left.
      EXPECT_EQ(lineup.RemainExchangeableUnitCount(), 0);
    }
  }
}

}  // namespace
}  // namespace Ludra
