/*
 * Checks the storage of the current quest choice and the quest types and records declared beside
 * it: what it starts with, which writes change other values, and how numbers are read. The tests
 * of the storage create a test world first and then take the one instance, using the reference
 * only while that world lives. The tests of the enumeration and the flat record need no world.
 */
#include "client/data/user/quest_stage_storage.h"

#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "engine/test_world.h"

using namespace Ludra;

namespace {

TEST(QuestStageStorage, StartsEmptyAndIsTheOneStorageTheRequestsRead) {
  engine::TestWorld world;
  QuestStageStorageModel& s = QuestStageStorageModel::Instance();
  EXPECT_EQ(s.SelectedEpisodeId(), 0);
  EXPECT_EQ(s.QuestType(), QuestType::None);
  EXPECT_EQ(QuestStageStorageModel::ExtraTopTime(), 0);
  EXPECT_EQ(s.EpisodeInfoModelBase(), nullptr);
  EXPECT_FALSE(s.MultiQuestData().IsMulti);
  EXPECT_EQ(s.MultiQuestData().MultiPlayerType, MultiPlayerType::None);
  EXPECT_TRUE(s.RoomSettingCommentNoList().empty());
  EXPECT_EQ(s.RoomSettingPassword(), "");
  // Written through the instance and read through the static accessor: both reach the same value.
  s.SetExtraTopTime(1700000000);
  EXPECT_EQ(QuestStageStorageModel::ExtraTopTime(), 1700000000);  // what the co-op requests echo
  EXPECT_EQ(&QuestStageStorageModel::Instance(), &s);
}

TEST(QuestStageStorage, LeavingCoopClearsThePlayerTypeJoiningKeepsIt) {
  engine::TestWorld world;
  QuestStageStorageModel& s = QuestStageStorageModel::Instance();
  s.SetIsMulti(true);
  s.SetMultiPlayerType(MultiPlayerType::Host);
  // The order matters: the host type set above is wiped by this call, not by a later one.
  s.SetIsMulti(false);
  EXPECT_FALSE(s.MultiQuestData().IsMulti);
  EXPECT_EQ(s.MultiQuestData().MultiPlayerType, MultiPlayerType::None);
  // The type is set while co-op is still off and survives switching it on, so on joining the two
  // setters may be called in either order.
  s.SetMultiPlayerType(MultiPlayerType::Guest);
  s.SetIsMulti(true);
  EXPECT_TRUE(s.MultiQuestData().IsMulti);
  EXPECT_EQ(s.MultiQuestData().MultiPlayerType, MultiPlayerType::Guest);
}

TEST(QuestStageStorage, ASecondEpisodeReplacesTheEpisodeValuesAndKeepsTheExtraQuestOnes) {
  engine::TestWorld world;
  QuestStageStorageModel& s = QuestStageStorageModel::Instance();
  s.SetExtraTopTime(42);
  s.SetRoomSettingPassword("1234");
  // This spelling of the setter writes the same field that SelectedEpisodeId reads.
  s.SetSelectedEpidodeId(101);
  s.SetQuestType(QuestType::Main);
  s.SetMultiSoloType(MultiSoloType::Solo);
  // Each setter changes its own value only, so a new episode needs all three calls; a skipped one
  // would leave the first episode's value in place.
  s.SetSelectedEpidodeId(5001);
  s.SetQuestType(QuestType::Daily);
  s.SetMultiSoloType(MultiSoloType::Both);
  EXPECT_EQ(s.SelectedEpisodeId(), 5001);
  EXPECT_EQ(static_cast<int32_t>(s.QuestType()), 21);
  EXPECT_EQ(s.MultiQuestData().MultiSoloType, MultiSoloType::Both);
  EXPECT_EQ(QuestStageStorageModel::ExtraTopTime(), 42);
  EXPECT_EQ(s.RoomSettingPassword(), "1234");
}

TEST(QuestStageStorage, QuestTypesKeepTheValuesTheServerSees) {
  const std::pair<QuestType, int32_t> cases[] = {
      {QuestType::Main, 1},       {QuestType::Character, 11}, {QuestType::Daily, 21}, {QuestType::Time, 22},
      {QuestType::Guerrilla, 23}, {QuestType::Marathon, 31},  {QuestType::Unit, 41},  {QuestType::KeyRelease, 51},
      {QuestType::Advent, 61},    {QuestType::Raid, 71},
  };
  for (const auto& [type, value] : cases) EXPECT_EQ(static_cast<int32_t>(type), value);
}

TEST(QuestStageStorage, QuestRecordFlagsAreSetOnlyByOne) {
  MasterQuestData d;
  d.QuestId = 7, d.QuestTitle = "Gate", d.QuestEnemyLevel = 30;
  // The values 2 and -1 are not zero and yet read as false, because the model compares with 1
  // instead of testing for non-zero.
  d.QuestBoss = 2, d.QuestFlag1 = 1, d.QuestFlag2 = -1, d.QuestFlag3 = 0, d.QuestFlag6 = 1;
  const QuestDataModel m(d);
  EXPECT_EQ(m.QuestId(), 7);
  EXPECT_EQ(m.QuestTitle(), "Gate");
  EXPECT_EQ(m.QuestEnemyLevel(), 30);
  EXPECT_FALSE(m.QuestBoss());
  EXPECT_TRUE(m.QuestFlag1());
  EXPECT_FALSE(m.QuestFlag2());
  EXPECT_FALSE(m.QuestFlag3());
  EXPECT_TRUE(m.QuestFlag6());
}

}  // namespace
