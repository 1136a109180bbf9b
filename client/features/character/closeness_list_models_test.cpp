// The closeness character list: which characters are listed and how, sorted by id, and when the
// server must first release the characters the player's units bring.
#include "client/features/character/closeness_list_models.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

constexpr const char* kListPast = "1500000000";
constexpr const char* kListFuture = "1700000000";

Row ListCharacterRow(int32_t id, int32_t friendship, const char* open, const char* display,
                     const char* friendshipOpen = kListPast) {
  return {{"character_id", S(id)},
          {"is_friendship", S(friendship)},
          {"open_date", open},
          {"unacquired_display_date", display},
          {"friendship_open_date", friendshipOpen}};
}

class ClosenessListTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    SetServerTime(1'600'000'000);
    Install({
        TableOf<MasterCharacter>({
            ListCharacterRow(7, 1, kListPast, kListPast),  // not met, shown closed (listed before 1: sorted by id)
            ListCharacterRow(1, 1, kListPast, kListPast),
            ListCharacterRow(2, 0, kListPast, kListPast),    // no closeness
            ListCharacterRow(3, 1, "", kListPast),           // unreadable open date
            ListCharacterRow(4, 1, kListFuture, kListPast),  // not open yet
            ListCharacterRow(5, 1, kListPast, "0"),          // not met, never shown
            ListCharacterRow(6, 1, kListPast, kListFuture),  // not met, shown later
            ListCharacterRow(8, 1, kListPast, kListPast, "not a date"),
        }),
        TableOf<MasterUnit>({{{"unit_id", "101"}, {"character_id", "1"}},
                             {{"unit_id", "107"}, {"character_id", "7"}},
                             {{"unit_id", "108"}, {"character_id", "8"}}}),
    });
    CharacterInfo met{};
    met.CharacterId = 1;
    met.FriendlyLevel = 3;
    met.FriendlyPoint = 45;
    DataManager::MutablePlayerData().CharacterList = {met};
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    MasterTimeFixture::TearDown();
  }
  static void Units(std::vector<int32_t> ids) {
    auto& list = DataManager::MutablePlayerData().UnitList;
    list.clear();
    for (int32_t id : ids) {
      UnitInfo u{};
      u.UnitId = id;
      list.push_back(u);
    }
  }
};

TEST_F(ClosenessListTest, MetCharactersWithTheirClosenessAndClosedRowsOnceShownSortedById) {
  const auto rows = ClosenessCharacterListRules::BuildCellDataList();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].CharacterId, 1);
  EXPECT_EQ(rows[0].CellState, ClosenessCharacterListCellData::CellStateType::Acquired);
  EXPECT_EQ(rows[0].FriendlyLevel, 3);
  EXPECT_EQ(rows[0].FriendlyPoint, 45);
  EXPECT_EQ(rows[1].CharacterId, 7);
  EXPECT_EQ(rows[1].CellState, ClosenessCharacterListCellData::CellStateType::Unaquired);
  EXPECT_EQ(rows[1].FriendlyLevel, 0);
  EXPECT_EQ(rows[2].CharacterId, 8);
  EXPECT_TRUE(world_->LogContains("OpenDate Parse Error."));
}

TEST_F(ClosenessListTest, ReleaseIsNeededForAnOpenCharacterWithAUnitAndNoRecord) {
  Units({101});
  EXPECT_FALSE(ClosenessCharacterListRules::IsNeedCharacterReleaseApiRequest());  // character 1 is met
  Units({101, 107});
  EXPECT_TRUE(ClosenessCharacterListRules::IsNeedCharacterReleaseApiRequest());
  // An unreadable friendship date counts as not open (logged) instead of stopping the screen.
  Units({108});
  EXPECT_FALSE(ClosenessCharacterListRules::IsNeedCharacterReleaseApiRequest());
  EXPECT_TRUE(world_->LogContains("ClosenessCharacterList: "));
}

}  // namespace
}  // namespace Ludra
