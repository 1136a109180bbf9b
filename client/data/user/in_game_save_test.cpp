/*
 * Checks the in-game save against real files: snapshots are written, the manager is removed, and
 * the data is read back through a new one. Some tests also open the SQLite files directly, to
 * compare the master with the slave or to change a row behind the manager's back. Each scenario
 * runs in its own world, and two fixed builders supply both the data written and the values
 * expected.
 */
#include "client/data/user/in_game_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/crypt/database_text_cipher.h"
#include "engine/application.h"
#include "engine/json.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {
namespace fs = std::filesystem;

// One scenario's surroundings: an engine world and a key store held in memory. Tests with two
// scenarios put each in its own block, so the first world is gone before the second starts.
struct InGameWorld {
  InGameWorld() : world(engine::EngineOptions{}) {
    // Set before a test first touches the save, and new for each world, so no key is carried over
    // from an earlier scenario.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  }
  // The destructor body runs before the members are destroyed, so the manager is removed while the
  // engine world still exists.
  ~InGameWorld() { LudraLocalInGameSaveManager::RemoveInstance(); }
  static std::string Path(const std::string& name) {
    return (fs::path(engine::Application::persistentDataPath()) / name).string();
  }
  engine::TestWorld world;
};

// key → deciphered JSON, read straight from a file.
std::map<std::string, std::string> RawRows(const std::string& path) {
  DatabaseTextCipher cipher(CryptDatabaseSettings::CipherKey());
  SqliteDatabase db(path, SqliteOpenMode::ReadWrite);
  // The table and column names are enciphered in the file as well, so the query has to encipher
  // and quote each of them.
  std::string q = "select " + QuoteIdentifier(cipher.Encrypt("key")) + ", " + QuoteIdentifier(cipher.Encrypt("value")) +
                  " from " + QuoteIdentifier(cipher.Encrypt("localdata"));
  std::map<std::string, std::string> out;
  for (const auto& row : db.ExecuteQuery(q).Rows)
    out[cipher.Decrypt(SqliteValueText(row.values[0]))] = cipher.Decrypt(SqliteValueText(row.values[1]));
  return out;
}

// Builds equal records on each call, so a test can hand one to the writer and compare the result
// with another. Values such as Mode 2 and WaveCount 2 differ from the defaults 0 and 1, so a field
// lost on the way shows up.
InGameReturnSaveData FullRecord() {
  InGameReturnData d;
  d.Mode = 2;
  d.RoomId = "room";
  d.RoomHash = "hash";
  d.WsUri = "wss://x";
  d.StartLogicVersion = 7;
  d.ResultDiffCheckVersion = "v1";
  d.WaveCount = 2;
  d.TurnCount = 5;
  d.TurnCountFromWaveStart = 3;
  d.StatusIdSeed = 44;
  d.DropList = {1, 3, 2};
  d.StealSuccessDataList = {InGameSavedStealData{2, 1, 3, true, false}};
  InGameReturnPersonalData p;
  p.ShouldReturn = true;
  p.IsAdvSkip = true;
  p.IsHost = true;
  SavedUnitJudgeData judge;
  judge.UniqueId = "p1";
  judge.UnitOwner = 1;
  judge.UnitId = 100;
  // These amounts exceed the 32-bit range, so narrowing anywhere between the record and the file
  // would change them.
  judge.CurrentHpLimit = 5000000000LL;
  judge.LastHp = 4999999999LL;
  judge.HealCount = 2;
  judge.OverdriveCount = 1;
  judge.GivenDamage = 6000000000LL;
  judge.SkillCountList = {SavedUsedSkillData{9, 2}};
  p.JudgeData.UnitJudgeList = {judge};
  p.DontCallMultiQuestEndApi = true;
  // The lowest 32-bit integer, written as a subtraction because 2147483648 does not fit an int and
  // cannot simply be negated as one.
  p.SingleBattleRandomSeed = -2147483647 - 1;
  InGameReturnSaveData r;
  r.ReturnData = d;
  r.ReturnPersonalData = p;
  return r;
}

// The values are given by position, so reordering the record's fields changes what this builds.
// The fourth is again too large for 32 bits.
WorldRaidSaveData Raid() { return WorldRaidSaveData{"tok", 3, 4, 9000000000LL, 120, 17, true, 2}; }

TEST(BattleSequenceInGameSave, ASnapshotRoundTripsFieldByFieldInKeyOrder) {
  InGameWorld w;
  InGameSaveWriter::ReplaceSaveData(FullRecord(), Raid());
  // Drops what the manager holds in memory; without this the comparisons below would see the
  // objects just written and not the stored rows.
  LudraLocalInGameSaveManager::RemoveInstance();
  const auto& back = LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData;
  EXPECT_EQ(back.ReturnData, FullRecord().ReturnData);
  EXPECT_EQ(back.ReturnPersonalData, FullRecord().ReturnPersonalData);
  EXPECT_EQ(LudraLocalInGameSaveManager::WorldRaidResumeData().WorldRaidResumeSaveData.SaveData, Raid());
  EXPECT_TRUE(LudraLocalInGameSaveManager::ExistMultiReturnData());

  // Both files hold the same rows, keys in the stored order.
  auto master = RawRows(w.Path("lid"));
  // The writer fills the master and then the slave, so after a finished write their deciphered
  // rows must match.
  EXPECT_EQ(master, RawRows(w.Path("lid2")));
  const std::string& json = master.at("_inGameReturnSaveData");
  // PlayerList and EnemyList are not filled by the builder, so their presence here also shows that
  // unset lists are still written.
  const char* keys[] = {"\"Mode\"",
                        "\"RoomId\"",
                        "\"RoomHash\"",
                        "\"WsUri\"",
                        "\"StartLogicVersion\"",
                        "\"ResultDiffCheckVersion\"",
                        "\"WaveCount\"",
                        "\"TurnCount\"",
                        "\"TurnCountFromWaveStart\"",
                        "\"StatusIdSeed\"",
                        "\"DropList\"",
                        "\"PlayerList\"",
                        "\"EnemyList\"",
                        "\"StealSuccessDataList\"",
                        "\"_returnPersonalData\"",
                        "\"ShouldReturn\"",
                        "\"IsAdvSkip\"",
                        "\"IsHost\"",
                        "\"JudgeData\"",
                        "\"CurrentHpLimit\"",
                        "\"GivenDamage\"",
                        "\"DontCallMultiQuestEndApi\"",
                        "\"SingleBattleRandomSeed\""};
  size_t at = 0;
  for (const char* k : keys) {
    // Each search starts at the preceding match, so a key that stands earlier in the text than its
    // predecessor is not found and the test stops there.
    size_t next = json.find(k, at);
    ASSERT_NE(next, std::string::npos) << k << " after " << at << " in " << json;
    at = next;
  }
  // Large numbers must appear as plain digits, with no exponent or rounding.
  EXPECT_NE(json.find("\"GivenDamage\":6000000000"), std::string::npos) << json;
  EXPECT_NE(master.at("_worldRaidResumeSaveData").find("\"CurrentHP\":9000000000"), std::string::npos);
}

TEST(BattleSequenceInGameSave, ASecondSnapshotReplacesBothRowsWithoutDeletingTheFiles) {
  InGameWorld w;
  InGameSaveWriter::ReplaceSaveData(FullRecord(), Raid());
  auto second = FullRecord();
  // Only the turn count changes, from 5 to 9, so reading 9 later proves that the second snapshot
  // replaced the first.
  second.ReturnData->TurnCount = 9;
  InGameSaveWriter::ReplaceSaveData(second, std::nullopt);
  LudraLocalInGameSaveManager::RemoveInstance();
  EXPECT_EQ(LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData.ReturnData->TurnCount, 9);
  // Outside a world raid the raid record is emptied in the same write.
  EXPECT_FALSE(WorldRaidResumeUtility::IsResumePossible(&LudraLocalInGameSaveManager::WorldRaidResumeData()));
  EXPECT_EQ(RawRows(w.Path("lid")), RawRows(w.Path("lid2")));
}

TEST(BattleSequenceInGameSave, RegisteringTheLogicVersionKeepsOrStartsTheRecord) {
  {
    InGameWorld w;  // a device that never saved
    // Nothing is stored yet, so the writer starts from default records and sets only the version.
    // Mode 0 and WaveCount 1 below are those defaults, and such a record must not send the player
    // back into a battle.
    InGameSaveWriter::RegisterInGameLogicVersion(12);
    LudraLocalInGameSaveManager::RemoveInstance();
    const auto& r = LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData;
    ASSERT_TRUE(r.ReturnData && r.ReturnPersonalData);
    EXPECT_EQ(r.ReturnData->StartLogicVersion, 12);
    EXPECT_EQ(r.ReturnData->Mode, 0);
    EXPECT_EQ(r.ReturnData->WaveCount, 1);
    EXPECT_FALSE(LudraLocalInGameSaveManager::ShouldReturnInGame());
  }
  {
    InGameWorld w;
    InGameSaveWriter::ReplaceSaveData(FullRecord(), Raid());
    // The writer reads the stored raid and passes it on with the changed record. Handing over no
    // raid would empty that row, which the last check of this block would catch.
    InGameSaveWriter::RegisterInGameLogicVersion(13);
    LudraLocalInGameSaveManager::RemoveInstance();
    auto expected = FullRecord();
    expected.ReturnData->StartLogicVersion = 13;
    EXPECT_EQ(LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData.ReturnData, expected.ReturnData);
    EXPECT_EQ(LudraLocalInGameSaveManager::WorldRaidResumeData().WorldRaidResumeSaveData.SaveData, Raid());
  }
}

// The cases follow the order of the tests in the function: a null pointer, no setting, a setting
// with an empty token, and one with a token. The third is also what registering a version leaves
// when there was no battle record.
TEST(BattleSequenceInGameSave, AWorldRaidResumesOnlyWithATokenedSetting) {
  WorldRaidResumeData noRecord;
  WorldRaidResumeData emptyToken;
  emptyToken.WorldRaidResumeSaveData.SaveData = WorldRaidSaveData{};
  WorldRaidResumeData tokened;
  tokened.WorldRaidResumeSaveData.SaveData = Raid();
  EXPECT_FALSE(WorldRaidResumeUtility::IsResumePossible(nullptr));
  EXPECT_FALSE(WorldRaidResumeUtility::IsResumePossible(&noRecord));
  EXPECT_FALSE(WorldRaidResumeUtility::IsResumePossible(&emptyToken));
  EXPECT_TRUE(WorldRaidResumeUtility::IsResumePossible(&tokened));
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

TEST(BattleSequenceInGameSave, OnlyAFailedCheckCountsAsAlteredAndAFailedReadKeepsTheData) {
  {
    InGameWorld w;
    InGameSaveWriter::ReplaceSaveData(FullRecord(), Raid());
    EXPECT_EQ(InGameSaveReader::LoadForResume(), InGameSaveReadOutcome::Read);
    LudraLocalInGameSaveManager::RemoveInstance();
    {
      // A value changed outside the program: a valid enciphered text without its check value.
      DatabaseTextCipher cipher(CryptDatabaseSettings::CipherKey());
      // Only the master file is changed. The slave still holds the good row, yet the read must
      // report altered data.
      SqliteDatabase db(w.Path("lid"), SqliteOpenMode::ReadWrite);
      db.ExecuteNonQuery("update " + QuoteIdentifier(cipher.Encrypt("localdata")) + " set " +
                             QuoteIdentifier(cipher.Encrypt("value")) + " = ? where " + QuoteIdentifier(cipher.Encrypt("key")) +
                             " = ?",
                         {cipher.Encrypt(R"({"_returnData":{"Mode":1}})"), cipher.Encrypt("_inGameReturnSaveData")});
    }
    std::string message;
    EXPECT_EQ(InGameSaveReader::LoadForResume(&message), InGameSaveReadOutcome::Altered);
    // The text comes from the caught exception, passed on unchanged through the out parameter.
    EXPECT_EQ(message, "data was altered.");
  }
  {
    InGameWorld w;
    InGameSaveWriter::ReplaceSaveData(FullRecord(), Raid());
    LudraLocalInGameSaveManager::RemoveInstance();
    // The folder cannot be read (its place taken by a plain file): not altered, nothing deleted.
    fs::path folder = engine::Application::persistentDataPath();
    // The folder is moved and not deleted, so the same save files can be put back for the final
    // read.
    fs::path aside = folder.string() + ".aside";
    // The temporary stream closes at the end of its statement, so the plain file is complete
    // before the read is tried.
    fs::rename(folder, aside);
    { std::ofstream(folder.string()) << "x"; }
    std::string message;
    EXPECT_EQ(InGameSaveReader::LoadForResume(&message), InGameSaveReadOutcome::Unreadable) << message;
    EXPECT_TRUE(w.world.LogContains("InGameSaveData Read Failed : "));
    // Removes the manager that met the failure, so the last read starts anew once the folder is
    // back. The plain file has to go first, as it occupies the folder's path.
    LudraLocalInGameSaveManager::RemoveInstance();
    fs::remove(folder);
    fs::rename(aside, folder);
    // The same files load again with their full content, which shows that the failed read left
    // them untouched.
    EXPECT_EQ(InGameSaveReader::LoadForResume(), InGameSaveReadOutcome::Read);
    EXPECT_EQ(LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData.ReturnData, FullRecord().ReturnData);
  }
}

}  // namespace
}  // namespace Ludra
