/*
 * Checks that start records carry over what their sources hold, that a world raid survives the
 * round trip through its save, and that the battle menu stores play settings by battle mode. The
 * fixture adds one raid event to the battle master data, which the raid test starts and restarts.
 * Player data and local settings are shared state outside the fixture, so the tests set the values
 * they rely on themselves.
 */
#include "client/battle/sequence/in_game_start_data.h"

#include <gtest/gtest.h>

#include "client/battle/rules/testing/battle_master.h"
#include "client/battle/sequence/battle_menu_model.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/in_game_save_records.records.h"
#include "client/data/user/local_save_data.h"

namespace Ludra {
namespace {

using namespace battle_testing;

class BattleSequenceStartData : public BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    // Event 7 with a single rank, 3: one enemy, 500, and a limit of 15 turns. The raid test's
    // expected values come from these rows.
    extra.push_back(TableOf<MasterRaidEvent>({{{"raid_id", "7"}}}));
    extra.push_back(TableOf<MasterRaidEnemyManage>(
        {{{"raid_enemy_manage", "7"}, {"rank_id", "3"}, {"enemy1_id", "500"}, {"raid_lv", "40"}, {"gameover_trun", "15"}}}));
    // Comes after the extra tables are added, so that the raid rows are part of what is installed.
    InstallBattleMaster();
  }
  static PartySlotInfo Slot(int32_t unit) {
    PartySlotInfo s;
    s.UnitId = unit;
    return s;
  }
  static WaveInfo Wave(int32_t n) {
    WaveInfo w;
    w.Wave = n;
    // Gives the optional list a value, making it present but empty.
    w.EnemyList.emplace();
    return w;
  }
};

// Covers four builders in turn: quest start, resumed quest, tutorial and resource listing. Besides
// copied values it checks fields a builder leaves alone, such as the continue turn of a fresh
// start.
TEST_F(BattleSequenceStartData, SoloAndTutorialStartsCopyWhatTheyCarry) {
  ResponseQuestStart start;
  start.Token = "tok";
  start.QuestData = std::vector<WaveInfo>{Wave(1), Wave(2)};
  start.PartySlotInfoList = std::vector<PartySlotInfo>{Slot(11)};
  start.PartyNo = 2;
  start.EpisodeId = 101;
  start.QuestType = QuestTypeValue::Daily;
  auto solo = InGameStartData::FromQuestStart(start, true);
  EXPECT_EQ(solo.Token, "tok");
  EXPECT_EQ(solo.QuestData.size(), 2u);
  EXPECT_EQ(solo.PartySlotInfoList.size(), 1u);
  EXPECT_EQ(solo.PartyNo, 2);
  EXPECT_EQ(solo.EpisodeId, 101);
  EXPECT_EQ(solo.QuestType, QuestTypeValue::Daily);
  EXPECT_TRUE(solo.IsAdvSkip);
  EXPECT_EQ(solo.LastContinueTurn, 0);
  EXPECT_FALSE(solo.IsTutorial);

  // Party and quest type are left unset here, which the builder has to accept.
  QuestPlayingInfo playing;
  playing.Token = "again";
  playing.QuestData = std::vector<WaveInfo>{Wave(1)};
  playing.ContinueTurn = 6;
  playing.EpisodeId = 5;
  auto resumed = InGameStartData::FromQuestPlaying(playing, false);
  EXPECT_EQ(resumed.Token, "again");
  EXPECT_EQ(resumed.LastContinueTurn, 6);
  EXPECT_EQ(resumed.EpisodeId, 5);
  EXPECT_FALSE(resumed.IsAdvSkip);

  ResponseTutorialQueststart tutorial;
  tutorial.QuestData = std::vector<WaveInfo>{Wave(1)};
  tutorial.EpisodeId = 1;
  tutorial.TutorialUnitList = std::vector<TutorialUnitInfo>(3);
  auto t = InGameStartData::FromTutorialQuestStart(tutorial);
  EXPECT_TRUE(t.IsTutorial);
  EXPECT_EQ(t.TutorialUnitList.size(), 3u);
  // The tutorial builder never sets a token, so the default must be empty.
  EXPECT_TRUE(t.Token.empty());

  auto listing = InGameStartData::CreateInGameSingleStartDataForResourceList(QuestTypeValue::Main, 9, {Slot(1), Slot(2)});
  // No waves is what marks a record as usable for listing assets only.
  EXPECT_TRUE(listing.QuestData.empty());
  EXPECT_EQ(listing.EpisodeId, 9);
  EXPECT_EQ(listing.PartySlotInfoList.size(), 2u);
}

// Starts event 7 at rank 3 with party 4, then restarts from the attached save under three
// conditions: no matching party, a matching party, and an unknown event.
TEST_F(BattleSequenceStartData, AWorldRaidRestartedFromItsSaveFightsTheSameRank) {
  ResponseRaidStart r;
  r.Token = "raid";
  r.Rank = 3;
  r.DamagedHP = 5000000000LL;  // beyond 32 bits
  r.AttackRate = 150;
  r.BP = 2;
  auto started = InGameStartData::FromRaidStart(7, r, true, {Slot(11), Slot(12)}, 4);
  ASSERT_TRUE(started);
  EXPECT_EQ(started->QuestType, QuestTypeValue::Raid);
  EXPECT_EQ(started->EpisodeId, 7);
  // The one wave is built from the master row, as the answer itself carries none.
  ASSERT_EQ(started->QuestData.size(), 1u);
  EXPECT_EQ(started->QuestData[0].EnemyList->at(0).EnemyId, 500);
  EXPECT_EQ(started->FinalTrunCount, 15);
  EXPECT_EQ(started->DamagedBossHP, 5000000000LL);
  EXPECT_EQ(started->AttckBounusRate, 150);
  EXPECT_EQ(started->BossRank, 3);
  ASSERT_TRUE(started->WorldRaidSaveData);
  // Copied out of the shared pointer, so that the later comparison does not depend on `started`.
  const WorldRaidSaveData saved = *started->WorldRaidSaveData;
  EXPECT_EQ(saved.EventId, 7);
  EXPECT_EQ(saved.PartyNo, 4);
  EXPECT_EQ(saved.CurrentHP, 5000000000LL);

  // The saved party must still be one of the player's parties.
  EXPECT_FALSE(InGameStartData::FromWorldRaidSave(saved));
  PlayerData player;
  PartyInfo party;
  party.PartyNo = 4;
  // Unit 21 differs from the 11 and 12 of the first start, which shows whether the restart reads
  // the player's party or old slots.
  party.PartySlotInfoList = std::vector<PartySlotInfo>{Slot(21)};
  player.PartyList.push_back(party);
  DataManager::SetPlayerData(player);
  auto again = InGameStartData::FromWorldRaidSave(saved);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Token, "raid");
  EXPECT_EQ(again->BossRank, 3);
  EXPECT_EQ(again->DamagedBossHP, 5000000000LL);
  EXPECT_EQ(again->FinalTrunCount, started->FinalTrunCount);
  EXPECT_EQ(again->QuestType, QuestTypeValue::Raid);
  ASSERT_EQ(again->PartySlotInfoList.size(), 1u);
  EXPECT_EQ(again->PartySlotInfoList[0].UnitId, 21);
  // The restart must hand on an unchanged save, or a second restart would differ from the first.
  EXPECT_EQ(*again->WorldRaidSaveData, saved);

  WorldRaidSaveData gone = saved;
  // No raid row exists for 99, so this fails at the master data although party 4 is now present.
  gone.EventId = 99;
  EXPECT_FALSE(InGameStartData::FromWorldRaidSave(gone));
  // Clears the global player data so that it does not leak into later tests.
  DataManager::SetPlayerData(std::nullopt);
}

// The steps build on each other: the speed and auto flag stored by one menu are what the next menu
// starts from.
TEST_F(BattleSequenceStartData, PlaySettingsAreStoredOutsideTheCoopRoomsSpeed) {
  auto& stored = LudraLocalSaveManager::LocalData().SettingData;
  // Speed 2 differs from the co-op starting speed of 1, so a mix-up between the two shows.
  stored.SetGameSpeed(2);
  stored.SetAutoFlag(0);

  BattleMenuModel solo;
  solo.ApplyStageStart(InGameMode::Single, false, false);
  EXPECT_EQ(solo.GameSpeed().Value(), 2);
  EXPECT_FALSE(solo.IsAutoMode().Value());

  // Co-op: the room's speed, never stored; auto mode is stored in every battle.
  BattleMenuModel coop;
  coop.ApplyStageStart(InGameMode::Multi, false, false);
  EXPECT_TRUE(coop.IsMulti);
  EXPECT_EQ(coop.GameSpeed().Value(), 1);
  coop.ToggleGameSpeed();
  EXPECT_EQ(coop.GameSpeed().Value(), 2);
  // Going back to 1 matters: after the toggle the room's speed equals the stored 2, and only a
  // different value proves that nothing was written.
  coop.SetGameSpeed(1);
  EXPECT_EQ(stored.GameSpeed, 2);
  coop.ToggleAutoMode();
  EXPECT_EQ(stored.AutoFlag, 1);
  LudraLocalSaveManager::LoadLocalData();  // what was saved, not only what is held
  // Settings are fetched anew after loading instead of through `stored`, so the check reads the
  // loaded data.
  EXPECT_EQ(LudraLocalSaveManager::LocalData().SettingData.AutoFlag, 1);
  EXPECT_EQ(LudraLocalSaveManager::LocalData().SettingData.GameSpeed, 2);

  BattleMenuModel next;
  next.ApplyStageStart(InGameMode::Single, false, false);
  EXPECT_TRUE(next.IsAutoMode().Value());
  EXPECT_EQ(next.GameSpeed().Value(), 2);
  // A speed other than 1 or 2 becomes 1 at the speed button.
  next.SetGameSpeed(5);
  next.ToggleGameSpeed();
  EXPECT_EQ(next.GameSpeed().Value(), 1);
  EXPECT_EQ(LudraLocalSaveManager::LocalData().SettingData.GameSpeed, 1);

  // A tutorial leaves the menu as made.
  BattleMenuModel tutorial;
  tutorial.ApplyStageStart(InGameMode::Single, true, true);
  // The stored auto flag is 1 at this point, so false shows that the tutorial did not read it.
  EXPECT_FALSE(tutorial.IsAutoMode().Value());
  EXPECT_EQ(tutorial.GameSpeed().Value(), 1);
  EXPECT_FALSE(tutorial.IsMulti);
}

}  // namespace
}  // namespace Ludra
