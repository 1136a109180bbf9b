// The voice tab's list: which lines are listed, their order and states, the ids heard for the
// first time, and the music volume while a line plays.
#include "client/features/character/closeness_voice_models.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// Builds one master row with every value as text. The key "priorty" has to keep this spelling,
// which is also that of the field the sort reads.
Row VoiceRow(int32_t id, int32_t character, int32_t category, int32_t priority, int32_t level, int32_t unit) {
  return {{"id", S(id)},
          {"character_id", S(character)},
          {"open_category", S(category)},
          {"priorty", S(priority)},
          {"voice_name", "Voice " + S(id)},
          {"release_friendly_level", S(level)},
          {"release_unit_id", S(unit)},
          {"file", "vo_" + S(id)}};
}

// One character at level 5 who owns units 701 and 702. Own and unit rows are installed
// interleaved, and unit 702 comes before 701 in both the rows and the player's list, so the
// expected order can only come from the sorting. Row 20 belongs to character 71, for whom the
// player has no record.
class ClosenessVoiceListTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    Install({TableOf<MasterCharacterVoice>({
        VoiceRow(1, 70, 1, 0, 1, 0),
        VoiceRow(10, 70, 2, 2, 1, 702),
        VoiceRow(2, 70, 1, 0, 5, 0),
        VoiceRow(11, 70, 2, 3, 1, 701),
        VoiceRow(13, 70, 2, 1, 1, 799),  // a unit the player does not own
        VoiceRow(3, 70, 1, 0, 8, 0),
        VoiceRow(12, 70, 2, 1, 9, 701),
        VoiceRow(14, 70, 3, 0, 1, 0),  // a category that is not listed
        VoiceRow(20, 71, 1, 0, 1, 0),
    })});
    auto& player = DataManager::MutablePlayerData();
    CharacterInfo info{};
    info.CharacterId = 70;
    info.FriendlyLevel = 5;
    player.CharacterList = {info};
    UnitInfo a{}, b{};
    a.UnitId = 702;
    b.UnitId = 701;
    player.UnitList = {a, b};
  }
  // The player data is reached through static calls and would outlast this test, so it is reset
  // here.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    MasterFixture::TearDown();
  }
};

TEST_F(ClosenessVoiceListTest, OwnLinesThenOwnedUnitsLinesByUnitAndPriorityWithTheirStates) {
  auto list = ClosenessVoiceRules::BuildVoiceCellDataList(70, {2, 11});
  ASSERT_TRUE(list);
  struct Expected {
    int32_t id;
    VoiceStatusType status;
    int32_t unlock;
  };
  const Expected expected[] = {
      {1, VoiceStatusType::New, 1},     {2, VoiceStatusType::Played, 5},  {3, VoiceStatusType::Locked, 8},
      {12, VoiceStatusType::Locked, 9}, {11, VoiceStatusType::Played, 1}, {10, VoiceStatusType::New, 1},
  };
  // This has to stop the test on a mismatch, because the loop runs to the list's size and indexes
  // the expected array with it.
  ASSERT_EQ(list->size(), std::size(expected));
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& cell = (*list)[i];
    EXPECT_EQ(cell.VoiceId, expected[i].id) << i;
    EXPECT_EQ(cell.VoiceStatus, expected[i].status) << cell.VoiceId;
    EXPECT_EQ(cell.UnlockLevel, expected[i].unlock) << cell.VoiceId;
    EXPECT_EQ(cell.VoiceFileName, "vo_" + std::to_string(cell.VoiceId));
    EXPECT_EQ(cell.Text, "Voice " + std::to_string(cell.VoiceId));
    EXPECT_FALSE(cell.IsPlaying);
  }
}

// Character 71 does have a voice row, so the missing list is caused by the missing player record
// and not by a lack of lines.
TEST_F(ClosenessVoiceListTest, NoCharacterRecordGivesNoListAndLogs) {
  EXPECT_FALSE(ClosenessVoiceRules::BuildVoiceCellDataList(71, {}));
  EXPECT_TRUE(world_->LogContains("キャラクター情報取得失敗 71"));
}

TEST_F(ClosenessVoiceListTest, ANewLinePlayedTwiceIsRegisteredOnce) {
  auto list = *ClosenessVoiceRules::BuildVoiceCellDataList(70, {2});
  ClosenessFirstTimePlayedVoices heard;
  EXPECT_TRUE(heard.Empty());  // leaving now sends nothing
  EXPECT_TRUE(heard.Play(list[0]));
  EXPECT_EQ(list[0].VoiceStatus, VoiceStatusType::Played);
  // The first call left the cell Played, so this one is turned away by the status check before the
  // ids are searched.
  EXPECT_FALSE(heard.Play(list[0]));
  EXPECT_FALSE(heard.Play(list[1]));  // heard on an earlier visit
  EXPECT_FALSE(heard.Play(list[2]));  // locked
  EXPECT_EQ(list[2].VoiceStatus, VoiceStatusType::Locked);
  EXPECT_TRUE(heard.Play(list[5]));
  EXPECT_EQ(heard.VoiceIdList(), (std::vector<int32_t>{1, 10}));
  heard.Clear();
  EXPECT_TRUE(heard.Empty());
}

TEST(ClosenessVoiceBgm, MusicIsLoweredToTwoTenthsAndNeverRaised) {
  struct Case {
    int32_t setting;
    float volume;
  };
  // The setting 20 sits on the limit itself, 15 shows a quieter setting passing through unchanged,
  // and 0 keeps the music silent.
  const Case cases[] = {{70, 0.2f}, {100, 0.2f}, {20, 0.2f}, {15, 0.15f}, {0, 0.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ClosenessVoiceRules::DuckedBgmVolume(c.setting), c.volume) << c.setting;
}

}  // namespace
}  // namespace Ludra
