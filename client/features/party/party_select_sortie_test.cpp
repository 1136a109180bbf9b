// The sortie rules of the party select: the decision for each mode, its label, the room settings
// a new room is created with and when they are dropped, the start request of a party, and the
// key-release limit that stops a sortie before any request.
#include "client/features/party/party_select_sortie.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"

namespace Ludra {
namespace {

// Gives each test the same world: a fixed server time, two parties and a stored quest. The code
// under test reads singletons and static data, so the fixture writes its inputs there instead of
// passing them in.
class PartySelectSortieTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    // Limits in the tests are chosen around this clock value: 1,500,000,000 is already reached,
    // 1,700,000,000 is still ahead.
    SetServerTime(1'600'000'000);
    PartySlotInfo a, b;
    a.UnitId = 102;
    a.PlayerEquipmentId = "E1";
    b.UnitId = 103;
    b.PlayerEquipmentId = "";
    PartyInfo one, two;
    one.PartyNo = 1;
    one.PartyName = "One";
    // Party 1 has a list that is present but empty, while party 2 has two filled slots, so a
    // request built from the wrong party would show in the slot count.
    one.PartySlotInfoList = std::vector<PartySlotInfo>{};
    two.PartyNo = 2;
    two.PartyName = "Two";
    two.PartySlotInfoList = std::vector<PartySlotInfo>{a, b};
    DataManager::MutablePlayerData().PartyList = {one, two};
    auto& storage = QuestStageStorageModel::Instance();
    storage.SetSelectedEpisodeId(1101);
    storage.SetQuestType(QuestType::Character);
    storage.SetRoomSettingCommentNoList({});
    storage.SetRoomSettingPassword("");
    // ExtraTopTime() returns a reference to shared static data, so assigning to the call sets the
    // value that CreateQuestStartRequest later copies.
    QuestStageStorageModel::ExtraTopTime() = 777;
  }
  // Player data, extra time and quest type outlive a single test, so they are reset here. The base
  // fixture goes last, mirroring SetUp, where it came first.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    QuestStageStorageModel::ExtraTopTime() = 0;
    QuestStageStorageModel::Instance().SetQuestType(QuestType::None);
    MasterTimeFixture::TearDown();
  }
};

TEST_F(PartySelectSortieTest, TheDecisionAndItsLabelFollowTheModeAndThePlayerType) {
  struct Case {
    bool editing, multi;
    MultiPlayerType type;
    PartySelectSortieAction action;
    const char* label;
  };
  // The rows cover the precedence in Decide. The third has a Host type outside multi and must
  // still start the quest; the last is a multi guest who is editing and must get SaveEdit rather
  // than GuestReturn.
  const Case cases[] = {
      {true, false, MultiPlayerType::None, PartySelectSortieAction::SaveEdit, "Decision"},
      {false, false, MultiPlayerType::None, PartySelectSortieAction::QuestStart, "PartySelectSortieButtonText"},
      {false, false, MultiPlayerType::Host, PartySelectSortieAction::QuestStart, "PartySelectSortieButtonText"},
      {false, true, MultiPlayerType::Guest, PartySelectSortieAction::GuestReturn, "Decision"},
      {false, true, MultiPlayerType::Host, PartySelectSortieAction::MakeRoom, "Decision"},
      {true, true, MultiPlayerType::Guest, PartySelectSortieAction::SaveEdit, "Decision"},
  };
  for (const auto& c : cases) {
    MultiPlayModeData data;
    data.IsMulti = c.multi;
    data.MultiPlayerType = c.type;
    EXPECT_EQ(PartySelectSortie::Decide(c.editing, data), c.action) << c.editing << c.multi;
    EXPECT_STREQ(PartySelectSortie::DecisionLabelKey(c.multi, c.editing), c.label) << c.editing << c.multi;
  }
  EXPECT_EQ(PartySelectSortie::BackgroundId(false), 1);
  EXPECT_EQ(PartySelectSortie::BackgroundId(true), 16);
}

TEST_F(PartySelectSortieTest, RoomCommentsInOrderAndThePasswordOnlyWhenSet) {
  struct Case {
    std::vector<int32_t> comments;
    std::string password;
    int32_t comment1, comment2, usePassword;
  };
  // The first two rows hold the same numbers in opposite order and expect the same result, which
  // pins the sorting. The single comment leaves the second number at its default of 0.
  const Case cases[] = {
      {{7, 3}, "", 3, 7, 0},
      {{3, 7}, "", 3, 7, 0},
      {{5}, "pw12", 5, 0, 1},
      {{}, "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto s = PartySelectSortie::RoomSettings(c.comments, c.password);
    EXPECT_EQ(s.RoomComment1SetNo, c.comment1) << c.comments.size();
    EXPECT_EQ(s.RoomComment2SetNo, c.comment2) << c.comments.size();
    EXPECT_EQ(s.UsePassword, c.usePassword) << c.password;
    EXPECT_EQ(s.Password, c.password);
  }
}

TEST_F(PartySelectSortieTest, RoomSettingsSurvivePartyScreensOnly) {
  auto& storage = QuestStageStorageModel::Instance();
  storage.SetRoomSettingCommentNoList({7, 3});
  storage.SetRoomSettingPassword("pw12");
  // CharacterSelectScreen counts as party related, so the early return leaves both values alone.
  PartySelectSortie::ClearRoomSettingsUnlessPartyRelated(ScreenName::CharacterSelectScreen);
  // Seven is the larger of the stored 7 and 3, so it lands in the second field. This also runs the
  // overload without arguments, which reads the storage.
  EXPECT_EQ(PartySelectSortie::RoomSettings().RoomComment2SetNo, 7);
  EXPECT_EQ(storage.RoomSettingPassword(), "pw12");
  // An unrelated destination drops both the comments and the password in one call.
  PartySelectSortie::ClearRoomSettingsUnlessPartyRelated(ScreenName::QuestEpisodeSelectScreen);
  EXPECT_TRUE(storage.RoomSettingCommentNoList().empty());
  EXPECT_EQ(storage.RoomSettingPassword(), "");
}

TEST_F(PartySelectSortieTest, TheStartRequestCarriesThePartysSlotsAndTheStoredQuest) {
  auto r = PartySelectSortie::CreateQuestStartRequest(2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->PartyNo, 2);
  ASSERT_TRUE(r->PartySlotInfoList);
  const auto& slots = *r->PartySlotInfoList;
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0].UnitId, 102);
  EXPECT_EQ(slots[0].PlayerEquipmentId, "E1");
  EXPECT_EQ(slots[1].UnitId, 103);
  EXPECT_EQ(r->EpisodeId, 1101);
  // The request carries the quest type as a plain number; the Character type stored in SetUp
  // arrives as 11.
  EXPECT_EQ(r->QuestType, 11);
  EXPECT_EQ(r->ExtraTopTime, 777);
  // Only parties 1 and 2 exist, so number 3 yields no request at all rather than one with empty
  // slots.
  EXPECT_FALSE(PartySelectSortie::CreateQuestStartRequest(3));

  PartySelectSortie::SaveSelectingPartyNo(2);
  // Loading again before the check makes it compare what was written by the save, not just the
  // value set in memory.
  LudraLocalSaveManager::LoadLocalData();
  EXPECT_EQ(LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo, 2);
}

TEST_F(PartySelectSortieTest, AKeyReleaseQuestPastItsLimitStopsAndClearsTheLimit) {
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  auto& storage = QuestStageStorageModel::Instance();
  struct Case {
    QuestType type;
    int32_t limit;
    bool over;
    int32_t limitAfter;
  };
  // With the clock at 1,600,000,000, only the first row is a key-release quest with a reached
  // limit, so it alone answers true and ends at 0. The Main row has the same reached limit but
  // keeps it, because the quest type is tested first.
  const Case cases[] = {
      {QuestType::KeyRelease, 1'500'000'000, true, 0},
      {QuestType::KeyRelease, 1'700'000'000, false, 1'700'000'000},
      {QuestType::KeyRelease, 0, false, 0},
      {QuestType::Main, 1'500'000'000, false, 1'500'000'000},
  };
  for (const auto& c : cases) {
    storage.SetQuestType(c.type);
    save.SetLimitTime(c.limit);
    EXPECT_EQ(PartySelectSortie::TakeKeyReleaseLimitOver(), c.over) << c.limit;
    EXPECT_EQ(save.LimitTime, c.limitAfter) << c.limit;
  }
  // The cleared limit was written.
  storage.SetQuestType(QuestType::KeyRelease);
  // The limit is set anew because the answer depends on it, and the loop's first row already
  // showed that a true answer uses it up.
  save.SetLimitTime(1'500'000'000);
  ASSERT_TRUE(PartySelectSortie::TakeKeyReleaseLimitOver());
  LudraLocalSaveManager::LoadLocalData();
  // Reads through LocalData() again after the load instead of using the reference taken at the
  // start of the test.
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.LimitTime, 0);
}

}  // namespace
}  // namespace Ludra
