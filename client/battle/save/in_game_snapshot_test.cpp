/*
 * Checks the snapshot at two levels: single units turned into JSON entries and back, and whole
 * records written to the in-game save and read again. The fixture builds small battles of two
 * players and one enemy on a minimal master table. Tests that read a record back first drop the
 * save manager's instance, so that the result comes from storage and not from memory. Most
 * comparisons are made on JSON text, which covers values and key order at once.
 */
#include "client/battle/save/in_game_snapshot.h"

#include <gtest/gtest.h>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/rules/testing/battle_master.h"
#include "client/data/user/in_game_save.h"
#include "client/data/user/local_save_data.h"
#include "engine/json.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

using namespace battle_testing;

// Holds the master data and the in-memory key store that the unit and save code run on, and the
// helpers that build equal battles on demand.
class BattleSequenceSnapshot : public BattleMasterFixture {
 protected:
  void SetUp() override {
    // A new key store for each test, so no key is carried over from the test before.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    BattleMasterFixture::SetUp();
    // The extra tables have to be in place before InstallBattleMaster below. The enemy made in
    // Make starts with the same 7 as this row's enemy_id.
    extra.push_back(TableOf<MasterEnemy>({Row{{"enemy_id", "7"},
                                              {"name", "E7"},
                                              {"max_level", "10"},
                                              {"hp_min", "900"},
                                              {"hp_max", "900"},
                                              {"offense_min", "50"},
                                              {"offense_max", "50"},
                                              {"defense_min", "100"},
                                              {"defense_max", "100"},
                                              {"speed_min", "100"},
                                              {"speed_max", "100"},
                                              {"growth_rate", "100"},
                                              {"stun_threshold", "100"},
                                              {"hate_threshold", "1000"},
                                              {"action_rate_attack", "100"}}}));
    extra.push_back(TableOf<MasterEnemyAi>({}));
    extra.push_back(TableOf<MasterWeaponGenre>({}));
    InstallBattleMaster();
    // A fixed seed keeps random draws the same from run to run.
    InGameRandomSingleton::Instance()->SetUp(5);
  }
  void TearDown() override {
    // The save manager is a singleton, so without this its record would stay in memory for the
    // next test.
    LudraLocalInGameSaveManager::RemoveInstance();
    BattleMasterFixture::TearDown();
  }
  // Units differ only in id and HP, and the third flag is true for id 1 alone.
  static std::shared_ptr<PlayerBattleDataModel> Player(int32_t id, int64_t hp) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = hp;
    m->Offense = 600;
    m->Defense = 200;
    m->Speed = 100;
    m->HateLimit = 100;
    m->OverdriveLevel = 1;
    return PlayerBattleDataModel::Create(true, true, id == 1, "C", m, nullptr, 0, 0, {});
  }
  struct Battle {
    UnitList players, enemies;
  };
  // Two calls with the same HP give separate units whose unique ids match, which lets triggers
  // saved from one battle find their users in another.
  static Battle Make(int64_t hp) {
    Battle b;
    b.players = {Player(1, hp), Player(2, hp)};
    b.enemies = {EnemyBattleDataModel::Create({7, 3, 1, 0, 0}, b.players, 1, false)};
    return b;
  }
};

TEST_F(BattleSequenceSnapshot, UnitEntriesKeepTheStoredKeyOrderAndAWholePlayerHp) {
  // The model's HP lies above the current HP set below, so the large value is a plausible one for
  // this unit.
  auto b = Make(5'000'000'000);
  auto* p = b.players[0]->CastToPlayer();
  auto* e = b.enemies[0]->CastToEnemy();
  p->SetCurrentHp(4'294'967'396);  // 2^32 + 100: a 32-bit field would read 100
  p->ElementCharge(SkillEnum::ElementChargeKind::Ice, 2);
  // One trigger without a user and one whose user is the other player, to cover both stored forms
  // of the user id.
  p->TriggerDataGroup.AddTrigger(41, SkillOption::Passive(6, 1), b.players[0], nullptr);
  p->TriggerDataGroup.AddTrigger(42, SkillOption::Passive(6, 1), b.players[0], b.players[1]);
  e->AddHatePoint(b.players[1], 33);
  e->IsStealed = true;

  std::string player = engine::json::ToJson(InGameUnitSnapshot::Create(*p));
  std::string enemy = engine::json::ToJson(InGameUnitSnapshot::Create(*e));
  // Returns an empty text when the keys appear in the given order, else a message naming the first
  // key that fails. Each search starts at the previous hit, so nested keys such as UniqueTriggerId
  // can be listed between outer ones.
  auto inOrder = [](const std::string& json, std::vector<std::string> keys) {
    size_t at = 0;
    for (const auto& k : keys) {
      // The opening quote and the colon make this match a whole key: "Sp": is not found inside
      // "CachedSp":.
      size_t next = json.find("\"" + k + "\":", at);
      if (next == std::string::npos) return "'" + k + "' missing or out of order in " + json;
      at = next;
    }
    // Spelled as std::string because both returns of the lambda must deduce the same type.
    return std::string();
  };
  EXPECT_EQ(inOrder(player, {"UniqueId", "UnitId", "Hp", "Sp", "Mp", "Stun", "PrevTurnMode", "CurrentTurnMode",
                             "IsExecutedOneShotEffectStatus", "StatusGroup", "TriggerGroup", "UniqueTriggerId",
                             "SkillUserUniqueUnitId", "ElementChargeKind", "ElementChargeLevel"}),
            "");
  EXPECT_EQ(inOrder(enemy, {"UniqueId",
                            "EnemyId",
                            "Hp",
                            "Sp",
                            "Mp",
                            "Stun",
                            "PrevTurnMode",
                            "CurrentTurnMode",
                            "IsExecutedOneShotEffectStatus",
                            "StatusGroup",
                            "TriggerGroup",
                            "HateList",
                            "HatePoint",
                            "CountSkill",
                            "CountDataList",
                            "IsCountSuspended",
                            "RecastData",
                            "Category",
                            "RecastCount",
                            "RecastLimit",
                            "AiId",
                            "IsStealed"}),
            "");
  EXPECT_NE(player.find("\"Hp\":4294967396"), std::string::npos) << player;
  // A trigger without a skill user stores an empty text, one with a user that user's id.
  EXPECT_NE(player.find("\"SkillUserUniqueUnitId\":\"\""), std::string::npos) << player;
  EXPECT_NE(player.find("\"SkillUserUniqueUnitId\":\"" + b.players[1]->UniqueUnitId() + "\""), std::string::npos) << player;
  EXPECT_EQ(player.find("null"), std::string::npos) << player;

  // Back onto fresh units: every field returns, the triggers naming the new units.
  auto fresh = Make(5'000'000'000);
  auto saved = engine::json::FromJson<InGameSavedPlayerData>(player);
  InGameUnitSnapshot::Apply(*fresh.players[0]->CastToPlayer(), saved);
  // Comes after Apply and takes the full lists of the new battle, since the second trigger's user
  // is another unit.
  InGameUnitSnapshot::ApplyReturnTriggerData(*fresh.players[0], saved.TriggerGroup, fresh.players, fresh.enemies);
  auto savedEnemy = engine::json::FromJson<InGameSavedEnemyData>(enemy);
  // This test adds no trigger to the enemy, so Apply alone is enough for its entry to come back
  // equal.
  InGameUnitSnapshot::Apply(*fresh.enemies[0]->CastToEnemy(), savedEnemy);
  EXPECT_EQ(fresh.players[0]->CurrentHp(), 4'294'967'396);
  // Saving the restored unit again must give the same text, so a field dropped on the way shows up
  // wherever its saved value differs from a fresh unit's.
  EXPECT_EQ(engine::json::ToJson(InGameUnitSnapshot::Create(*fresh.players[0]->CastToPlayer())), player);
  EXPECT_EQ(engine::json::ToJson(InGameUnitSnapshot::Create(*fresh.enemies[0]->CastToEnemy())), enemy);
  const auto& triggers = fresh.players[0]->TriggerDataGroup.TriggerList;
  ASSERT_EQ(triggers.size(), 2u);
  // The stored empty text has to come back as no user, and the stored id as the unit of the new
  // battle, not of the old one.
  EXPECT_EQ(triggers[0]->SkillUser.lock(), nullptr);
  EXPECT_EQ(triggers[1]->SkillUser.lock(), fresh.players[1]);
}

TEST_F(BattleSequenceSnapshot, HpThatFits32BitsIsWrittenAsBefore) {
  // The last value is 2^31 - 1, the largest that a signed 32-bit field holds; up to there the
  // entry and the rules' own record must agree.
  for (int64_t hp : {int64_t{0}, int64_t{1234}, int64_t{2'147'483'647}}) {
    auto b = Make(3000);
    b.players[0]->SetCurrentHp(hp);
    auto mine = engine::json::ToValue(InGameUnitSnapshot::Create(*b.players[0]->CastToPlayer()));
    auto rules = engine::json::ToValue(b.players[0]->CastToPlayer()->CreateReturnData());
    EXPECT_EQ(mine.at("Hp"), rules.at("Hp")) << hp;
  }
}

TEST_F(BattleSequenceSnapshot, TheStoredRecordRoundTripsThroughBothFiles) {
  auto b = Make(3000);
  InGameSnapshot s;
  s.ReturnData.Mode = 1;
  s.ReturnData.WaveCount = 2;
  s.ReturnData.TurnCount = 4;
  s.ReturnData.TurnCountFromWaveStart = 2;
  s.ReturnData.StatusIdSeed = 17;
  s.ReturnData.DropList = {1, 3};
  for (const auto& p : b.players) s.ReturnData.PlayerList.push_back(InGameUnitSnapshot::Create(*p->CastToPlayer()));
  s.ReturnData.EnemyList.push_back(InGameUnitSnapshot::Create(*b.enemies[0]->CastToEnemy()));
  // Set on the entry itself, with no live unit involved, to show that the save also keeps an HP
  // beyond 32 bits.
  s.ReturnData.PlayerList[1].Hp = 9'000'000'000;
  s.ReturnData.StealSuccessDataList = {{3, 2, 1, true, false}};
  s.PersonalData.ShouldReturn = true;
  s.PersonalData.SingleBattleRandomSeed = -2147483647;
  s.PersonalData.JudgeData.UnitJudgeList = {{"pC1", 1, 1, 3000, 2500, 1, 0, 6'000'000'000, {{11, 2}}}};
  InGameSnapshotStore::Write(s);
  // Drops the record held in memory, so the Read below has to load what Write stored.
  LudraLocalInGameSaveManager::RemoveInstance();

  InGameSnapshot back;
  ASSERT_EQ(InGameSnapshotStore::Read(&back), InGameSnapshotReadOutcome::Read);
  EXPECT_EQ(engine::json::ToJson(back.ReturnData), engine::json::ToJson(s.ReturnData));
  EXPECT_EQ(engine::json::ToJson(back.PersonalData), engine::json::ToJson(s.PersonalData));
  EXPECT_TRUE(InGameSnapshotStore::ShouldReturnInGame());
  // The unit lists sit between the drops and the steals, as stored.
  std::string row = engine::json::ToJson(LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData);
  size_t drops = row.find("\"DropList\""), players = row.find("\"PlayerList\""), enemies = row.find("\"EnemyList\""),
         steals = row.find("\"StealSuccessDataList\"");
  // Key positions in the text must rise in this order, which comparing the typed records could not
  // show.
  EXPECT_TRUE(drops < players && players < enemies && enemies < steals) << row;

  InGameSnapshotStore::Delete();
  EXPECT_FALSE(InGameSnapshotStore::ShouldReturnInGame());
  // After Delete the record is a default one, not a missing one, so Current still returns a
  // snapshot. The assert also guards the dereference on the next line.
  ASSERT_TRUE(InGameSnapshotStore::Current());
  EXPECT_TRUE(InGameSnapshotStore::Current()->ReturnData.PlayerList.empty());
}

TEST_F(BattleSequenceSnapshot, UnitEntriesThatDoNotDecodeAreAlteredData) {
  // Rows that pass their check but whose unit entries are not the records: altered, not unreadable.
  for (const char* entry : {R"("text")", R"({"Hp":"many"})", R"({"StatusGroup":{"StatusList":7}})", R"({"Hp":1e40})"}) {
    InGameReturnSaveData record;
    // The save's own record takes unit entries as raw JSON, so a malformed one can be stored; the
    // typed snapshot that Write takes could not hold it.
    record.ReturnData.emplace().PlayerList.push_back(boost::json::parse(entry));
    record.ReturnPersonalData.emplace().ShouldReturn = true;
    InGameSaveWriter::ReplaceSaveData(record, std::nullopt);
    LudraLocalInGameSaveManager::RemoveInstance();
    std::string message;
    // A null out is allowed: the entries are still decoded, and only the outcome and the message
    // are reported.
    EXPECT_EQ(InGameSnapshotStore::Read(nullptr, &message), InGameSnapshotReadOutcome::Altered) << entry;
    // The message carries the path of the field that failed, built from the root name that Decode
    // passes along.
    EXPECT_NE(message.find("PlayerList"), std::string::npos) << message;
    // Current meets the same decode error but reports it as an empty optional, without throwing.
    EXPECT_FALSE(InGameSnapshotStore::Current()) << entry;
  }
}

}  // namespace
}  // namespace Ludra
