/*
 * Tests the local saves against real SQLite files: a test changes records, saves, removes the
 * manager singleton, often damages the files, and lets the next LocalData call open and repair
 * them. What the files hold is mostly read back past the managers, by RawRows and StoredRowCount
 * over connections of their own with the same cipher. SaveWorld must be built first, as it sets
 * the data folder and the key store those calls use. The kill test runs this same program again as
 * a child that saves without end, kills it at varied moments and checks both files.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/crypt/database_text_cipher.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/local_save_root.h"
#include "engine/application.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"
#include "tests/support/shell.h"

namespace Ludra {
namespace {
namespace fs = std::filesystem;

// A world with an in-memory key store, on a fresh or a given data folder.
struct SaveWorld {
  explicit SaveWorld(const std::string& folder = "") : world(Options(folder)) {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  }
  static engine::EngineOptions Options(const std::string& folder) {
    engine::EngineOptions o;
    o.persistent_data_path = folder;
    return o;
  }
  // Asks the application for the folder instead of keeping the constructor's argument, which is
  // empty when the world is to have a fresh folder.
  std::string Path(const std::string& name) const {
    return (fs::path(engine::Application::persistentDataPath()) / name).string();
  }
  engine::TestWorld world;
};

// The rows of a file read directly, deciphered: key → JSON.
std::map<std::string, std::string> RawRows(const std::string& path) {
  DatabaseTextCipher cipher(CryptDatabaseSettings::CipherKey());
  // Opened read-write so that a log left beside the file, as after a kill, can be recovered by the
  // read.
  SqliteDatabase db(path, SqliteOpenMode::ReadWrite);
  // Table and column names are enciphered like the values. They can be looked up because the
  // cipher gives the same text for the same name each time.
  std::string q = "select " + QuoteIdentifier(cipher.Encrypt("key")) + ", " + QuoteIdentifier(cipher.Encrypt("value")) +
                  " from " + QuoteIdentifier(cipher.Encrypt("localdata"));
  // A map holds one entry per key, so of two rows under one key the later one read stays. Tests
  // that care about doubled rows count with StoredRowCount instead.
  std::map<std::string, std::string> out;
  for (const auto& row : db.ExecuteQuery(q).Rows)
    out[cipher.Decrypt(SqliteValueText(row.values[0]))] = cipher.Decrypt(SqliteValueText(row.values[1]));
  return out;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Keys whose rows the next saves update (deciphered from the statements' parameters).
struct WriteWatch {
  // Watches the master connection that the save manager shares through Zel_SQLiteManager. Made
  // after LocalData has run, it misses the inserts of the first start; statements on the mirror's
  // connection are not counted.
  explicit WriteWatch(const std::string& path) : db(Zel_SQLiteManager::Instance()->GetDbConnection(path)) {
    db->SetStatementObserver([this](const std::string& sql, const SqliteParams& params) {
      if (sql.rfind("UPDATE", 0) != 0 && sql.rfind("update", 0) != 0 && sql.rfind("INSERT", 0) != 0 &&
          sql.rfind("insert", 0) != 0)
        return;
      ++writes;
      DatabaseTextCipher cipher(CryptDatabaseSettings::CipherKey());
      std::string key;  // the record key of the statement (it may appear twice: set and where)
      for (const auto& p : params) {
        try {
          std::string plain = cipher.Decrypt(p);
          // A record key starts with an underscore and a record's JSON with a brace, so among the
          // deciphered parameters this picks the key. A parameter that does not decipher is passed
          // over.
          if (!plain.empty() && plain[0] == '_') key = plain;
        } catch (...) {}
      }
      if (!key.empty()) keys.push_back(key);
    });
  }
  // The observer holds a pointer to this object while the connection may live on in the manager,
  // so it must be taken off before the object goes.
  ~WriteWatch() { db->SetStatementObserver(nullptr); }
  std::shared_ptr<SqliteDatabase> db;
  int writes = 0;
  std::vector<std::string> keys;
};

// The keys are what finds a stored row. One spelled otherwise would find none and its record would
// start from defaults, so odd spellings such as _platformGametServicesSaveData have to stay as
// they are.
TEST(LocalSaveTest, RootKeysAreTheEighteenStoredKeysInOrder) {
  EXPECT_EQ(LocalSaveRoot::Keys<LudraLocalSaveData>(),
            (std::vector<std::string>{
                "_settingData", "_playerSaveData", "_partySaveData", "_sortSaveData", "_popupSettingSaveData",
                "_questSelectSaveData", "_marathonEventSaveData", "_raidEventSaveData", "_myPageSaveData",
                "_characterQuestSelectSaveData", "_logSaveData", "_closenessCharacterSaveData", "_platformGametServicesSaveData",
                "_multiFilter", "_ludraStoreReviewSaveData", "_ludraVipSaveData", "_guildSaveData", "_revivalEventSaveData"}));
}

TEST(LocalSaveTest, FirstStartWritesEveryRecordsDefaultsToBothFiles) {
  SaveWorld w;
  // The folder is fresh, so each LoadByKey finds no row and queues its defaults; Load then writes
  // all 18 in one WriteRows call, which gives master and mirror the same rows.
  LudraLocalSaveManager::LocalData();
  auto master = RawRows(w.Path("lsd")), slave = RawRows(w.Path("lsd2"));
  EXPECT_EQ(master, slave);
  ASSERT_EQ(master.size(), 18u);
  LudraLocalSaveData defaults;
  auto expectDefault = [&](const char* key, const auto& record) { EXPECT_EQ(master[key], engine::json::ToJson(record)) << key; };
  std::apply([&](const auto&... f) { (expectDefault(f.paramName, defaults.*(f.member)), ...); },
             LudraLocalSaveData::SaveMembers());
  // The first 36 characters cover the first member with its value and the name of the second, so
  // this pins the order of the members as well as the default.
  EXPECT_EQ(master["_settingData"].substr(0, 36), R"({"_quality":2,"_advMessageSpeedType")");
  EXPECT_NE(master["_logSaveData"].find(R"("_playerName":null)"), std::string::npos);
  EXPECT_NE(master["_myPageSaveData"].find(R"("_lastTransitionDateTime":"0001-01-01 00:00:00")"), std::string::npos);
  EXPECT_NE(master["_ludraStoreReviewSaveData"].find(R"("lastTryReviewDateTime")"), std::string::npos);
  EXPECT_NE(master["_questSelectSaveData"].find(R"("OpenedStoryId":0)"), std::string::npos);
  // Position 1 is right after the opening brace: the event model is the first member of the
  // record.
  EXPECT_EQ(master["_marathonEventSaveData"].find(R"("_questLimitedEventModel":{"_limitedEventId":0})"), 1u);
  EXPECT_TRUE(w.world.LogContains("LocalSaveData Load Begin"));
  EXPECT_TRUE(w.world.LogContains("LocalSaveData Load End"));
}

TEST(LocalSaveTest, OnlyRecordsWhoseValueChangedAreWritten) {
  SaveWorld w;
  auto& data = LudraLocalSaveManager::LocalData();
  {
    WriteWatch watch(w.Path("lsd"));
    // 70 is the stored default, so SetValue returns before it sets the mark and the save has
    // nothing to write.
    data.SettingData.SetBgmVolume(70);
    EXPECT_FALSE(data.SettingData.IsSaveFlag());
    LudraLocalSaveManager::SaveLocalData();
    EXPECT_EQ(watch.writes, 0);
    data.SettingData.SetBgmVolume(50);
    EXPECT_TRUE(data.SettingData.IsSaveFlag());
    LudraLocalSaveManager::SaveLocalData();
    EXPECT_EQ(watch.keys, std::vector<std::string>{"_settingData"});
    EXPECT_FALSE(data.SettingData.IsSaveFlag());
    // A field assigned directly is written too: its JSON differs from the stored one.
    watch.keys.clear();
    data.QuestSelectSaveData.OpenedStoryId = 12;
    LudraLocalSaveManager::SaveLocalData();
    EXPECT_EQ(watch.keys, std::vector<std::string>{"_questSelectSaveData"});
  }
  // The watch sees the master alone, so the mirror is checked from its own file.
  EXPECT_NE(RawRows(w.Path("lsd2"))["_settingData"].find(R"("_bgmVolume":50)"), std::string::npos);
}

TEST(LocalSaveTest, SaveByKeyWritesOneRecordUnderItsKeyAndClearsItsMark) {
  SaveWorld w;
  auto* m = LudraLocalSaveManager::Instance();
  auto& data = LudraLocalSaveManager::LocalData();
  data.PartySaveData.SetSelectingPartyNo(4);
  data.SettingData.SetBgmVolume(20);
  // Writes just the record it is given. The setting record keeps its mark, and both files keep its
  // default volume of 70 until a later save.
  LocalSaveRoot::SaveByKey(*m, data.PartySaveData, "_partySaveData");
  EXPECT_FALSE(data.PartySaveData.IsSaveFlag());
  EXPECT_TRUE(data.SettingData.IsSaveFlag());
  for (const char* file : {"lsd", "lsd2"}) {
    auto rows = RawRows(w.Path(file));
    EXPECT_NE(rows["_partySaveData"].find(R"("_selectingPartyNo":4)"), std::string::npos) << file;
    EXPECT_NE(rows["_settingData"].find(R"("_bgmVolume":70)"), std::string::npos) << file;
  }
}

TEST(LocalSaveTest, AChangedNeverLoadedRecordRaisesAfterTheOthersAreWritten) {
  SaveWorld w;
  auto* m = LudraLocalSaveManager::Instance();
  LudraLocalSaveData stray;  // never loaded
  stray.SettingData.SetBgmVolume(5);
  // Marks this record as loaded by hand, so that one changed record may be written and the other,
  // the setting record, may not.
  stray.PartySaveData.SetIsLoaded(true);
  stray.PartySaveData.SetSelectingPartyNo(3);
  try {
    // Save notes the error when it collects the setting record, writes the party record and only
    // then raises. The rows below therefore hold 3 for the party and still 70, not 5, for the
    // volume.
    LocalSaveRoot::Save(*m, stray);
    ADD_FAILURE() << "no exception";
  } catch (const LocalSaveNotLoadedError& e) {
    EXPECT_STREQ(e.what(), LocalSaveNotLoadedError::kMessage);
  }
  auto rows = RawRows(w.Path("lsd"));
  EXPECT_NE(rows["_partySaveData"].find(R"("_selectingPartyNo":3)"), std::string::npos);
  EXPECT_NE(rows["_settingData"].find(R"("_bgmVolume":70)"), std::string::npos);
  // The game's save logs instead of raising.
  LudraLocalSaveManager::SaveLocalData();
}

TEST(LocalSaveTest, RestartKeepsValuesAndAMissingKeyGetsItsDefaults) {
  SaveWorld w;
  LudraLocalSaveManager::LocalData().SettingData.SetQuality(0);
  LudraLocalSaveManager::LocalData().GuildSaveData.SetNewChatMessageDateTime("2026-12-31 23:59:59");
  LudraLocalSaveManager::SaveLocalData();
  // The delete goes past the records, so the loaded root still holds its date. The gap is seen
  // only after the manager is removed, when the next load finds no row and takes the defaults.
  LudraLocalSaveManager::Instance()->Delete<Zel_LocalSaveTableData>(WhereDic{{"key", "_guildSaveData"}});
  LudraLocalSaveManager::RemoveInstance();
  auto& data = LudraLocalSaveManager::LocalData();
  EXPECT_EQ(data.SettingData.Quality, 0);
  EXPECT_EQ(data.GuildSaveData.NewChatMessageDateTime, LocalSaveDateText::MinValue);
  // The defaults of the missing key were written to the mirror as well, which brings it back to 18
  // rows.
  EXPECT_EQ(RawRows(w.Path("lsd2")).size(), 18u);
}

TEST(LocalSaveTest, ALostOrBrokenCopyIsRestoredFromTheOther) {
  for (bool breakMaster : {false, true}) {
    SCOPED_TRACE(breakMaster ? "master broken" : "slave deleted");
    SaveWorld w;
    LudraLocalSaveManager::LocalData().PartySaveData.SetSelectingPartyNo(4);
    LudraLocalSaveManager::SaveLocalData();
    // The manager keeps its connections open, so it is removed before the files are touched; the
    // next LocalData call then runs PrepareFiles over them.
    LudraLocalSaveManager::RemoveInstance();
    // The value lives only in the write-ahead logs so far: the restore must carry it over.
    ASSERT_GT(fs::file_size(w.Path("lsd2-wal")), 0u);
    // A broken master is moved aside with its own log, while a deleted mirror is simply absent.
    // Both end in ReplaceByCopy from the sound file, in opposite directions.
    if (breakMaster)
      std::ofstream(w.Path("lsd"), std::ios::trunc) << "this is no database at all, not even close";
    else
      fs::remove(w.Path("lsd2"));
    EXPECT_EQ(LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo, 4);
    EXPECT_EQ(RawRows(w.Path("lsd")), RawRows(w.Path("lsd2")));
    EXPECT_FALSE(fs::exists(w.Path(breakMaster ? "lsd.tmp" : "lsd2.tmp")));
  }
}

TEST(LocalSaveTest, ARestoredCopyNeverReplaysTheLostCopysOldLog) {
  SaveWorld w;
  LudraLocalSaveManager::LocalData().PartySaveData.SetSelectingPartyNo(2);
  LudraLocalSaveManager::SaveLocalData();
  // Taken while the party number was 2; the save of 4 comes after it.
  fs::copy_file(w.Path("lsd2-wal"), w.Path("old-wal"));
  LudraLocalSaveManager::LocalData().PartySaveData.SetSelectingPartyNo(4);
  LudraLocalSaveManager::SaveLocalData();
  LudraLocalSaveManager::RemoveInstance();
  // The mirror is lost, and a log of an older state of it is left where it lay.
  fs::remove(w.Path("lsd2"));
  fs::copy_file(w.Path("old-wal"), w.Path("lsd2-wal"), fs::copy_options::overwrite_existing);
  EXPECT_EQ(LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo, 4);
  LudraLocalSaveManager::RemoveInstance();
  // MoveAside renames the stale log before the new copy takes the mirror's name. Were it replayed,
  // the mirror could fall back to 2 or mix two states, and the rows would differ.
  EXPECT_EQ(RawRows(w.Path("lsd2")), RawRows(w.Path("lsd")));
}

// The rows a file stores, counted as stored (a key held twice counts twice).
size_t StoredRowCount(const std::string& path) {
  DatabaseTextCipher cipher(CryptDatabaseSettings::CipherKey());
  SqliteDatabase db(path, SqliteOpenMode::ReadWrite);
  // Gives one result per stored row whatever its key, so a file of 18 records with one key held
  // twice counts 19.
  return db.ExecuteQuery("select 1 from " + QuoteIdentifier(cipher.Encrypt("localdata"))).Rows.size();
}

// A copy whose log was lost before any checkpoint holds no table; one emptied holds nothing.
// Either is restored from the other copy, and no record ends up stored twice in either.
TEST(LocalSaveTest, AnEmptyOrTablelessCopyIsRestoredFromTheSoundOne) {
  struct Case {
    const char* file;
    const char* mirror;
    bool emptied;  // else its log is removed
  };
  // Each of the four files is damaged in both ways while its partner stays whole, so the restore
  // is run from master to mirror and from mirror to master, for the game save and the in-game
  // save.
  const Case cases[] = {{"lsd", "lsd2", false}, {"lsd", "lsd2", true}, {"lsd2", "lsd", false}, {"lsd2", "lsd", true},
                        {"lid", "lid2", false}, {"lid", "lid2", true}, {"lid2", "lid", false}, {"lid2", "lid", true}};
  // The fourth value is above 4294967295, so a number cut to 32 bits on its way through the file
  // would fail the comparison.
  const WorldRaidSaveData raid{"tok", 3, 4, 9000000000LL, 120, 17, true, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.emptied ? " emptied" : " without its log"));
    SaveWorld w;
    const bool inGame = std::string(c.file).rfind("lid", 0) == 0;
    const size_t records = inGame ? 2u : 18u;
    LudraLocalSaveManager::LocalData().PartySaveData.SetSelectingPartyNo(4);
    LudraLocalSaveManager::SaveLocalData();
    LudraLocalInGameSaveManager::LoadLocalData();
    LudraLocalInGameSaveManager::SaveWorldRaidResumeData(raid);
    LudraLocalSaveManager::RemoveInstance();
    LudraLocalInGameSaveManager::RemoveInstance();
    // Guards the setup: with an empty log, removing it would lose nothing and the case would prove
    // nothing.
    ASSERT_GT(fs::file_size(w.Path(std::string(c.file) + "-wal")), 0u);
    // Only the partner is read here. Opening the file about to be damaged could fold its log into
    // it, and removing the log would then no longer lose the table.
    const auto before = RawRows(w.Path(c.mirror));
    if (c.emptied) {
      fs::resize_file(w.Path(c.file), 0);
    } else {
      fs::remove(w.Path(std::string(c.file) + "-wal"));
      // The -shm file is SQLite's index of the log, so it goes together with it.
      fs::remove(w.Path(std::string(c.file) + "-shm"));
    }
    // The first start restores the damaged copy. The second finds two sound copies and must leave
    // rows and counts as they are.
    for (int start = 0; start < 2; ++start) {
      EXPECT_EQ(LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo, 4);
      EXPECT_EQ(LudraLocalInGameSaveManager::WorldRaidResumeData().WorldRaidResumeSaveData.SaveData, raid);
      LudraLocalSaveManager::RemoveInstance();
      LudraLocalInGameSaveManager::RemoveInstance();
      EXPECT_EQ(StoredRowCount(w.Path(c.file)), records) << "start " << start;
      EXPECT_EQ(StoredRowCount(w.Path(c.mirror)), records) << "start " << start;
      EXPECT_EQ(RawRows(w.Path(c.file)), before);
      EXPECT_EQ(RawRows(w.Path(c.mirror)), before);
    }
    // The messages for a restored master and a restored slave share this ending, so one check
    // serves both directions.
    EXPECT_TRUE(w.world.LogContains("database restored from " + w.Path(c.mirror)));
    // These are SQLite's words for a table created twice and for one read before it exists;
    // neither may come up while a copy without its table is repaired.
    EXPECT_FALSE(w.world.LogContains("already exists"));
    EXPECT_FALSE(w.world.LogContains("no such table"));
  }
}

// The account file has a mirror: a damaged copy (emptied, its log lost, or gone) is restored from
// the other, and the account is kept; it is never silently a new player.
TEST(LocalSaveTest, ADamagedAccountFileIsRestoredFromItsMirror) {
  enum class Damage { Emptied, LogRemoved, FileRemoved };
  for (const char* damaged : {"lhd", "lhd2"}) {
    for (Damage damage : {Damage::Emptied, Damage::LogRemoved, Damage::FileRemoved}) {
      SCOPED_TRACE(std::string(damaged) + " " + std::to_string(static_cast<int>(damage)));
      SaveWorld w;
      LudraLocalHostSaveManager::LocalData().HostSaveData.SetPlayerCode("P-1");
      LudraLocalHostSaveManager::SaveLocalData();
      // The account file lies in a folder of its host, not directly in the data folder, so its
      // place is asked of the manager rather than built with Path.
      const std::string folder = fs::path(LudraLocalHostSaveManager::LocalSaveDataPath()).parent_path().string();
      const std::string path = folder + "/" + damaged;
      LudraLocalHostSaveManager::RemoveInstance();
      ASSERT_TRUE(fs::exists(folder + "/lhd2"));
      if (damage == Damage::Emptied) fs::resize_file(path, 0);
      if (damage == Damage::LogRemoved) {
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
      }
      // The log stays behind without its file. PrepareFiles still restores from the other copy,
      // and MoveAside puts that log apart first.
      if (damage == Damage::FileRemoved) fs::remove(path);
      EXPECT_EQ(LudraLocalHostSaveManager::LocalData().HostSaveData.PlayerCode, "P-1");
      // These words belong to the message for a broken file without a mirror, so their absence
      // shows that this branch was not taken.
      EXPECT_FALSE(w.world.LogContains("its records are lost"));
      // Both copies work on.
      LudraLocalHostSaveManager::LocalData().HostSaveData.SetClientId("C-2");
      LudraLocalHostSaveManager::SaveLocalData();
      LudraLocalHostSaveManager::RemoveInstance();
      // A further start reads the new client id and the old player code from the files, so the
      // restored pair also takes writes.
      EXPECT_EQ(LudraLocalHostSaveManager::LocalData().HostSaveData.ClientId, "C-2");
      EXPECT_EQ(LudraLocalHostSaveManager::LocalData().HostSaveData.PlayerCode, "P-1");
    }
  }
}

// At the application's quit the saves write their logs into their files: a copy of the folder
// without its "-wal" files holds every record.
TEST(LocalSaveTest, AtTheQuitTheFilesAloneHoldEveryRecord) {
  std::string folder;
  {
    SaveWorld w;
    // Has to be installed before the quit is requested, as it is what carries the logs into the
    // files.
    InstallSaveCheckpointAtQuit();
    LudraLocalSaveManager::LocalData().PartySaveData.SetSelectingPartyNo(4);
    LudraLocalSaveManager::SaveLocalData();
    LudraLocalHostSaveManager::LocalData().HostSaveData.SetPlayerCode("P-1");
    LudraLocalHostSaveManager::SaveLocalData();
    folder = engine::Application::persistentDataPath();
    ASSERT_GT(fs::file_size(w.Path("lsd-wal")), 0u);
    w.world.engine().RequestQuit(0);
    w.world.Tick(1.0 / 60);
    ASSERT_TRUE(w.world.engine().hasQuit());
    // Copied while the managers still hold the files open: closing a connection could fold its log
    // in and hide a checkpoint that never ran.
    const fs::path copy = fs::path(folder).parent_path() / "copy";
    fs::remove_all(copy);
    fs::copy(folder, copy, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(copy))
      if (e.path().string().ends_with("-wal") || e.path().string().ends_with("-shm")) fs::remove(e.path());
    // The connections must be gone before the folder is swapped under them. The copy then takes
    // the old path, so the managers made next find it where they look.
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    fs::remove_all(folder);
    fs::rename(copy, folder);
    EXPECT_EQ(LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo, 4);
    EXPECT_EQ(LudraLocalHostSaveManager::LocalData().HostSaveData.PlayerCode, "P-1");
  }
}

TEST(LocalSaveTest, BothCopiesBrokenAreMovedAsideAndDefaultsStart) {
  SaveWorld w;
  // Written before any save manager opens the files, so the first LocalData call meets two files
  // that fail IsSound and takes the branch that moves both aside.
  std::ofstream(w.Path("lsd")) << "garbage garbage garbage garbage garbage garbage";
  std::ofstream(w.Path("lsd2")) << "garbage garbage garbage garbage garbage garbage";
  EXPECT_EQ(LudraLocalSaveManager::LocalData().SettingData.BgmVolume, 70);
  EXPECT_TRUE(fs::exists(w.Path("lsd.broken")));
  EXPECT_TRUE(fs::exists(w.Path("lsd2.broken")));
  // A new file took the old name and holds the defaults of all 18 records.
  EXPECT_EQ(RawRows(w.Path("lsd")).size(), 18u);
  EXPECT_TRUE(w.world.LogContains("both of database are broken."));
}

// The marathon quest's event was once stored as an empty object: such a save still loads, as no event.
// A write updates a row both copies hold in place and inserts one the master lacks, also when
// the mirror holds it: each copy ends with every key once, holding the new value.
TEST(LocalSaveTest, AWriteLeavesEachKeyOnceInBothCopies) {
  SaveWorld w;
  LudraLocalSaveManager::LocalData();
  const size_t rows = StoredRowCount(w.Path("lsd"));
  {
    DatabaseTextCipher cipher(CryptDatabaseSettings::CipherKey());
    // A direct connection reaches the master alone, so the mirror keeps its row and the two copies
    // now differ, as the asserts after the block confirm.
    SqliteDatabase master(w.Path("lsd"), SqliteOpenMode::ReadWrite);
    master.ExecuteNonQuery("delete from " + QuoteIdentifier(cipher.Encrypt("localdata")) + " where " +
                               QuoteIdentifier(cipher.Encrypt("key")) + " = ?",
                           {cipher.Encrypt("_settingData")});
  }
  ASSERT_EQ(RawRows(w.Path("lsd")).count("_settingData"), 0u);
  ASSERT_EQ(RawRows(w.Path("lsd2")).count("_settingData"), 1u);
  // The two rows take the two ways through WriteRows. The party row is updated in place. The
  // setting row changes nothing on the master, so it is deleted from both copies and inserted;
  // without that delete the mirror would end with 19 rows instead of 18.
  LudraLocalSaveManager::Instance()->WriteRows(
      {{"_settingData", R"({"_seVolume":30})"}, {"_partySaveData", R"({"_selectingPartyNo":5})"}});
  for (const char* file : {"lsd", "lsd2"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(StoredRowCount(w.Path(file)), rows);
    auto stored = RawRows(w.Path(file));
    EXPECT_EQ(stored["_settingData"], R"({"_seVolume":30})");
    EXPECT_EQ(stored["_partySaveData"], R"({"_selectingPartyNo":5})");
  }
}

TEST(LocalSaveTest, AMarathonEventSavedAsAnEmptyObjectReadsAsNone) {
  SaveWorld w;
  LudraLocalSaveManager::LocalData().MarathonEventSaveData.SetLimitedEventModel(QuestLimitedEventModel{7});
  LudraLocalSaveManager::SaveLocalData();
  LudraLocalSaveManager::RemoveInstance();
  EXPECT_EQ(LudraLocalSaveManager::LocalData().MarathonEventSaveData.LimitedEventModel.LimitedEventId, 7);
  // Written past the record, so the loaded data knows nothing of it; removing the manager makes
  // the next LocalData call parse this row.
  LudraLocalSaveManager::Instance()->WriteRows(
      {{"_marathonEventSaveData", R"({"_questLimitedEventModel":{},"_readPrologueAdvEventIdList":[3]})"}});
  LudraLocalSaveManager::RemoveInstance();
  auto& data = LudraLocalSaveManager::LocalData();
  // The empty object names no id, so the member keeps its default 0. The list beside it still
  // reads as 3, which shows that the record was parsed and not replaced by defaults.
  EXPECT_EQ(data.MarathonEventSaveData.LimitedEventModel.LimitedEventId, 0);
  EXPECT_EQ(data.MarathonEventSaveData.ReadPrologueAdvEventIdList, std::vector<int32_t>{3});
  EXPECT_FALSE(w.world.LogContains("LocalSaveData Load Error : _marathonEventSaveData"));
}

TEST(LocalSaveTest, AnUnreadableRecordTakesItsDefaultsAndIsWrittenLoaded) {
  SaveWorld w;
  LudraLocalSaveManager::LocalData().SettingData.SetSeVolume(10);
  // A second changed record shows that a bad row costs that one record and no other.
  LudraLocalSaveManager::LocalData().PartySaveData.SetSelectingPartyNo(2);
  LudraLocalSaveManager::SaveLocalData();
  // A value of the wrong type for its field.
  LudraLocalSaveManager::Instance()->WriteRows({{"_settingData", R"({"_seVolume":"loud"})"}});
  LudraLocalSaveManager::RemoveInstance();
  auto& data = LudraLocalSaveManager::LocalData();
  // The default of 100, not the 10 saved before the bad row was written.
  EXPECT_EQ(data.SettingData.SeVolume, 100);
  EXPECT_EQ(data.PartySaveData.SelectingPartyNo, 2);
  EXPECT_TRUE(w.world.LogContains("LocalSaveData Load Error : _settingData"));
  data.SettingData.SetSeVolume(20);
  // SaveOrThrow would raise for a changed record that is not marked loaded. LoadByKey sets that
  // mark after it falls back to the defaults, so the new value can be saved.
  LudraLocalSaveManager::Instance()->SaveOrThrow();
  EXPECT_NE(RawRows(w.Path("lsd"))["_settingData"].find(R"("_seVolume":20)"), std::string::npos);
}

TEST(LocalSaveTest, AnUnreadableHostSaveIsKeptAsideAndAnEmptyOneStarts) {
  SaveWorld w;
  LudraLocalHostSaveManager::LocalData().HostSaveData.SetPlayerCode("P-1");
  LudraLocalHostSaveManager::SaveLocalData();
  std::string path = LudraLocalHostSaveManager::LocalSaveDataPath();
  // A number where the player code is a text: the row can be fetched but not parsed.
  LudraLocalHostSaveManager::Instance()->WriteRows({{"_hostSaveData", R"({"_playerCode":7})"}});
  LudraLocalHostSaveManager::RemoveInstance();
  EXPECT_EQ(LudraLocalHostSaveManager::LocalData().HostSaveData.PlayerCode, "");
  // Here the whole file is put aside, whereas the game's save in the test before resets the one
  // record and keeps the file.
  EXPECT_TRUE(fs::exists(path + ".broken"));
  EXPECT_TRUE(w.world.LogContains("HostSaveData Load Error : _hostSaveData"));
  // A file that is no database at all goes the same way.
  LudraLocalHostSaveManager::RemoveInstance();
  std::ofstream(path, std::ios::trunc) << "not a database, only some text that is long enough";
  EXPECT_EQ(LudraLocalHostSaveManager::LocalData().HostSaveData.PlayerCode, "");
  LudraLocalHostSaveManager::LocalData().HostSaveData.SetClientId("C-2");
  LudraLocalHostSaveManager::SaveLocalData();
  LudraLocalHostSaveManager::RemoveInstance();
  // The value comes back through a new manager, so the replaced file stores records again.
  EXPECT_EQ(LudraLocalHostSaveManager::LocalData().HostSaveData.ClientId, "C-2");
}

TEST(LocalSaveTest, LogNameReadsNullAndEmpty) {
  for (const char* json : {R"({"_playerName":null})", R"({"_playerName":""})", R"({})"}) {
    LogSaveData log;
    engine::json::FromJsonOverwrite(json, log);
    // A null and a missing member both leave the name without a value, so value_or gives the dash;
    // an empty text is a value and stays empty.
    EXPECT_EQ(log.PlayerName.value_or("-"), std::string(json) == R"({"_playerName":""})" ? "" : "-") << json;
  }
}

TEST(LocalSaveTest, FlagsTakeOneToThreeKeys) {
  SaveWorld w;
  auto& flags = LudraLocalSaveManager::LocalFlagData();
  struct Case {
    std::vector<std::string> keys;
    bool valid;
  } cases[] = {{{}, false}, {{"1"}, true}, {{"1", "2"}, true}, {{"1", "2", "3"}, true}, {{"1", "2", "3", "4"}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.size());
    flags.FlagOn("cat", c.keys);
    EXPECT_EQ(flags.IsFlag("cat", c.keys), c.valid);
    flags.FlagOn("cat", c.keys);  // a second on adds no row
  }
  // Three of the five key lists are valid, and the second FlagOn finds its row through IsFlag, so
  // three rows stand and not six.
  EXPECT_EQ(LudraLocalSaveManager::Instance()->Count<Zel_LocalSaveFlagData>(), 3);
  // Keys match by position: no row has 2 as its first key, although 2 is stored as a second key.
  EXPECT_FALSE(flags.IsFlag("cat", {"2"}));
  EXPECT_FALSE(flags.IsFlag("other", {"1"}));
  // The toggle compares all three key columns, with absent keys as empty text, so the row with
  // only 1 goes and the row with 1 and 2 stays.
  flags.FlagToggle("cat", {"1"});
  EXPECT_FALSE(flags.IsFlag("cat", {"1"}));
  EXPECT_TRUE(flags.IsFlag("cat", {"1", "2"}));
  flags.FlagOn("keep", {"1"});
  flags.ClearFlags("cat", {"1"});  // every row of the category whose first key is "1"
  EXPECT_FALSE(flags.IsFlag("cat", {"1", "2", "3"}));
  EXPECT_TRUE(flags.IsFlag("keep", {"1"}));
  // An empty category returns at once and does not stand for all categories.
  flags.ClearFlags("");
  EXPECT_TRUE(flags.IsFlag("keep", {"1"}));
}

TEST(LocalSaveTest, AHandEditedInGameValueIsRefused) {
  SaveWorld w;
  WorldRaidSaveData raid;
  raid.EventId = 9;
  LudraLocalInGameSaveManager::SaveWorldRaidResumeData(raid);
  EXPECT_FALSE(LudraLocalInGameSaveManager::ExistInGameReturnData());
  // Removed before the edit, so that the record is read from the altered file and not from memory.
  LudraLocalInGameSaveManager::RemoveInstance();
  {
    // Put another record's valid enciphered text in place of the raid's, without its check value.
    DatabaseTextCipher cipher(CryptDatabaseSettings::CipherKey());
    SqliteDatabase db(w.Path("lid"), SqliteOpenMode::ReadWrite);
    db.ExecuteNonQuery(
        "update " + QuoteIdentifier(cipher.Encrypt("localdata")) + " set " + QuoteIdentifier(cipher.Encrypt("value")) +
            " = ? where " + QuoteIdentifier(cipher.Encrypt("key")) + " = ?",
        {cipher.Encrypt(R"({"_saveData":{"EventId":99,"PartyNo":0}})"), cipher.Encrypt("_worldRaidResumeSaveData")});
  }
  // An altered value is not treated like an unreadable one: the error leaves the call instead of
  // giving way to defaults. In LoadByKey a handler that rethrows has this effect, as it ends the
  // load before the defaults are written over the row.
  try {
    LudraLocalInGameSaveManager::WorldRaidResumeData();
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "data was altered.");
  }
  EXPECT_TRUE(w.world.LogContains("InGameSaveData Load Error : data was altered."));
}

TEST(LocalSaveTest, KeyStoreCodes) {
  SaveWorld w;
  EXPECT_EQ(SecureKeyStore::Get("k").errorCode, SecureKeyStore::KeyNotFound);
  EXPECT_EQ(SecureKeyStore::Delete("k"), SecureKeyStore::KeyNotFound);
  EXPECT_EQ(SecureKeyStore::Set("k", "v"), 0);
  auto got = SecureKeyStore::Get("k");
  EXPECT_EQ(got.errorCode, 0);
  EXPECT_EQ(got.result, "v");
  EXPECT_EQ(SecureKeyStore::Delete("k"), 0);
  EXPECT_EQ(SecureKeyStore::Get("k").errorCode, SecureKeyStore::KeyNotFound);
  auto all = SecureKeyStore::DeleteAll();
  EXPECT_FALSE(all.result);
  EXPECT_EQ(all.errorCode, -1);
  // Sealed under another store's key: the key store's own code.
  SecureKeyStore::Set("k", "v");
  // The sealed value outlives the change of store. The code Refused, and not KeyNotFound, shows
  // that the entry was found but could not be opened with the new store's key.
  sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  EXPECT_EQ(SecureKeyStore::Get("k").errorCode, sdk::keystore::KeyStoreError::Refused);
}

TEST(LocalSaveTest, EachHostKeepsItsOwnAccountAndTheTokenNeverAppearsInTheClear) {
  SaveWorld w;
  const std::string token = "PLAIN-TOKEN-0123456789abcdef";
  // The name is saved before the reload, because the host save that the reload opens is the one of
  // the host named last.
  auto switchHost = [](const std::string& host) {
    LudraLocalSaveManager::LocalData().PlayerSaveData.SetLastManageCheckHostName(host);
    LudraLocalSaveManager::SaveLocalData();
    LudraLocalHostSaveManager::ReloadSaveData();
  };
  switchHost("host-a.example");
  DataManager::MutablePlayerData().PlayerCode = std::string("CODE-A");
  DataManager::SetPlayerToken(token);
  EXPECT_EQ(DataManager::PlayerToken(), token);
  switchHost("host-b.example");
  // A host seen for the first time starts with an empty account; going back to the first host
  // finds its code and token again.
  EXPECT_EQ(std::string(DataManager::MutablePlayerData().PlayerCode), "");
  EXPECT_EQ(DataManager::PlayerToken(), "");
  switchHost("host-a.example");
  EXPECT_EQ(std::string(DataManager::MutablePlayerData().PlayerCode), "CODE-A");
  EXPECT_EQ(DataManager::PlayerToken(), token);
  std::string folder = HostPersistentPaths::LudraHostPersistentDataPath();
  EXPECT_EQ(fs::path(folder).parent_path().filename(), "hosts");
  EXPECT_EQ(fs::path(folder).filename().string().size(), 64u);
  EXPECT_EQ(folder.find("host-a"), std::string::npos);

  // The scan runs while the saves are in use, so it also takes in the -wal files, where the latest
  // writes may still lie.
  for (const auto& e : fs::recursive_directory_iterator(w.world.dataDir()))
    if (e.is_regular_file()) {
      EXPECT_EQ(ReadAll(e.path()).find(token), std::string::npos) << e.path();
    }
  for (const auto& line : w.world.logs()) EXPECT_EQ(line.text.find(token), std::string::npos);
}

// Runs a shell command, giving its standard output.
std::string Shell(const std::string& cmd, int* status = nullptr) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // The output is read to its end before this, as closing the pipe early could cut the command
  // off. The status has the form that wait gives, so 0 means a normal end with code 0.
  int rc = ::pclose(p);
  if (status) *status = rc;
  return out;
}

TEST(LocalSaveTest, OtherToolsOpenTheFilesAndSeeOnlyHexAndJson) {
  ASSERT_TRUE(ludra::testing::ProgramInstalled("sqlite3"));
  ASSERT_TRUE(ludra::testing::ProgramInstalled("python3"));
  SaveWorld w;
  // Text outside ASCII and quotes inside the name make the JSON depend on right escaping, which
  // the parser run below would reject if it were wrong.
  LudraLocalSaveManager::LocalData().LogSaveData.SetPlayerName("名前 \"quoted\"");
  LudraLocalSaveManager::SaveLocalData();
  LudraLocalSaveManager::LocalFlagData().FlagOn("seen", {"1", "2"});
  LudraLocalInGameSaveManager::LocalData();
  for (const char* name : {"lsd", "lid"}) {
    std::string file = w.Path(name);
    EXPECT_EQ(Shell("sqlite3 '" + file + "' 'PRAGMA integrity_check'"), "ok\n");
    std::string dump = Shell("sqlite3 '" + file + "' \"select name from sqlite_master where type='table'\"");
    std::string all = dump;
    std::istringstream tables(dump);
    for (std::string t; std::getline(tables, t);) {
      all += Shell("sqlite3 '" + file + "' \"select name from pragma_table_info('" + t + "')\"");
      // The backticks quote the table name for SQLite, which a name of hex digits may need. The
      // shell leaves them alone because the statement stands in single quotes.
      all += Shell("sqlite3 -list -noheader '" + file + "' 'select * from `" + t + "`'");
    }
    // Table names, column names and values were all gathered, so one readable name anywhere fails
    // here. The newline and the bar are the separators of the tool's list output.
    for (char c : all) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) || c == '\n' || c == '|') << name << ": " << c;
    for (const auto& [key, json] : RawRows(file)) {
      std::string tmp = w.Path("value.json");
      // The JSON goes through a file because its quotes would not survive the shell command. The
      // stream is a temporary and closes at the end of the statement, so the text is complete when
      // python3 reads it.
      std::ofstream(tmp, std::ios::trunc) << json;
      int status = 0;
      Shell("python3 -m json.tool '" + tmp + "' >/dev/null 2>&1", &status);
      EXPECT_EQ(status, 0) << key << ": " << json;
    }
  }
}

TEST(LocalSaveTest, RecordHelpers) {
  SaveWorld w;
  auto& d = LudraLocalSaveManager::LocalData();
  // A new save starts on Normal, so the first switch gives Hard and the second goes back.
  EXPECT_EQ(d.QuestSelectSaveData.SwitchDifficulty(), QuestDifficulty::Hard);
  EXPECT_EQ(d.QuestSelectSaveData.SwitchDifficulty(), QuestDifficulty::Normal);
  auto& revival = d.RevivalEventSaveData;
  revival.SaveEventInfo(5, 100);
  revival.SaveEventInfo(5, 999);  // an existing entry stays as it is
  revival.SaveEventInfo(6, int64_t{4000000000});
  EXPECT_FALSE(revival.CheckEventNotRead(5));
  EXPECT_TRUE(revival.CheckEventNotRead(7));
  // Event 5 kept its end of 100, long past, and is dropped. Event 6 ends at 4000000000, which lies
  // in the year 2096, and stays.
  revival.ClearValidData();
  ASSERT_EQ(revival.EventData.RevivalEventHasReadList.size(), 1u);
  EXPECT_EQ(revival.EventData.RevivalEventHasReadList[0].EventId, 6);
  // No save is called before the removal, as ClearValidData has already saved the shortened list.
  LudraLocalSaveManager::RemoveInstance();
  EXPECT_EQ(LudraLocalSaveManager::LocalData().RevivalEventSaveData.EventData.RevivalEventHasReadList.size(), 1u);
}

// The chapter of the quest lists: the first read of a save takes the master's first chapter
// (over whatever was set before it, such as the start-up's chapter), marks the read done and
// saves at once; later reads answer the stored id. Without a chapter in the master the read
// answers the stored id and stays to come.
class LocalSaveChapterTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // Does what SaveWorld does for the other tests: the key store is set once the surroundings are
    // up.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  }
  // Reads the record from the master file, so it shows what was saved and not what is in memory.
  std::string Stored() const {
    return RawRows((fs::path(engine::Application::persistentDataPath()) / "lsd").string())["_questSelectSaveData"];
  }
};

TEST_F(LocalSaveChapterTest, TheFirstReadTakesTheMastersFirstChapterAndSavesIt) {
  using master_testing::TableOf;
  Install({TableOf<MasterMainChapter>(
      {{{"main_chapter_id", "10"}, {"chapter_no", "1"}}, {{"main_chapter_id", "20"}, {"chapter_no", "2"}}})});
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  ASSERT_TRUE(save.IsFirstChapterGet);
  save.SetChapterId(20);  // as the start-up puts back the chapter of the furthest story
  // The 20 set just before gives way to the first chapter, 10, because the flag is still on.
  EXPECT_EQ(save.ChapterId(), 10);
  EXPECT_FALSE(save.IsFirstChapterGet);
  // The test has called no save: the read itself stored the id and the cleared flag, both in one
  // record.
  EXPECT_NE(Stored().find(R"("_isFirstChapterGet":false,"_chapterId":10)"), std::string::npos) << Stored();

  save.SetChapterId(20);
  EXPECT_EQ(save.ChapterId(), 20) << "only the first read takes the default";
  LudraLocalSaveManager::SaveLocalData();
  LudraLocalSaveManager::RemoveInstance();
  // The data is fetched again after the removal, so the cleared flag comes from the file; were it
  // still on, the answer would be 10.
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.ChapterId(), 20) << "the read is done for good";
}

TEST_F(LocalSaveChapterTest, WithoutAChapterInTheMasterTheReadStaysToCome) {
  using master_testing::TableOf;
  // With an empty table the repository gives no first chapter, so ChapterId skips the setters and
  // the save, and leaves the flag on for a later read.
  Install({TableOf<MasterMainChapter>({})});
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  save.SetChapterId(7);
  EXPECT_EQ(save.ChapterId(), 7);
  EXPECT_TRUE(save.IsFirstChapterGet);
}

TEST(LocalSaveTest, ARaidStartSettingBecomesTheChangedResumeRecord) {
  // No world is needed here: the root is used as plain data and is neither loaded nor saved.
  WorldRaidResumeData root;
  ASSERT_FALSE(root.WorldRaidResumeSaveData.SaveData.has_value());
  const WorldRaidSaveData raid{"tok", 3, 4, 9000000000LL, 120, 17, true, 2};
  root.SetRaidStartSetting(raid);
  ASSERT_TRUE(root.WorldRaidResumeSaveData.SaveData.has_value());
  EXPECT_EQ(*root.WorldRaidResumeSaveData.SaveData, raid);
  EXPECT_TRUE(root.WorldRaidResumeSaveData.IsSaveFlag());
  // The same setting again leaves a written record unchanged.
  root.WorldRaidResumeSaveData.SetIsSaveFlag(false);
  root.SetRaidStartSetting(raid);
  EXPECT_FALSE(root.WorldRaidResumeSaveData.IsSaveFlag());
}

TEST(LocalSaveTest, DateTextOneFixedForm) {
  // The refused texts fail for different reasons: 2023 is no leap year, a month of one digit makes
  // the text 18 characters long instead of 19, a slash stands where a dash must be, and the last
  // is empty.
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"0001-01-01 00:00:00", true}, {"2024-02-29 23:59:59", true},  {"2023-02-29 00:00:00", false},
               {"2024-1-01 00:00:00", false}, {"2024/01/01 00:00:00", false}, {"", false}};
  for (const auto& c : cases) {
    int64_t s = -1;
    EXPECT_EQ(LocalSaveDateText::Parse(c.text, s), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(LocalSaveDateText::Format(s), c.text);
    }
  }
  // Starts at -1 so that the 0 expected below can only come from Parse.
  int64_t min = -1;
  LocalSaveDateText::Parse(LocalSaveDateText::MinValue, min);
  EXPECT_EQ(min, 0);
}

// ---- the kill test ----

constexpr const char* kKillChildEnv = "LUDRA_LOCAL_SAVE_KILL_DIR";

// Not a test by itself: the saving loop of the child process the kill test starts.
TEST(LocalSaveKillChild, SaveLoop) {
  const char* dir = std::getenv(kKillChildEnv);
  if (!dir) return;  // only the kill test's child runs the loop; as a test of its own it has nothing to do
  SaveWorld w(dir);
  auto& d = LudraLocalSaveManager::LocalData();
  // Goes on from the stored number, so the numbers keep rising from one child to the next. The
  // loop has no end: the parent's kill is the expected way out.
  for (int32_t i = d.PartySaveData.SelectingPartyNo + 1;; ++i) {
    // Keeps the volumes within 0 to 100 while the party number grows: 205 gives 3.
    // ExpectWholeRecords relies on the same remainder.
    int32_t v = i % 101;
    d.SettingData.SetBgmVolume(v);
    d.SettingData.SetVoiceVolume(v);
    d.SettingData.SetSeVolume(v);
    d.PartySaveData.SetSelectingPartyNo(i);
    d.RaidEventSaveData.AddReadPrologueAdvEventIdList(i);
    // At 51 entries the list is emptied, so the row keeps changing its length without growing for
    // ever.
    if (d.RaidEventSaveData.ReadPrologueAdvEventIdList.size() > 50) d.RaidEventSaveData.ReadPrologueAdvEventIdList.clear();
    // Used instead of SaveLocalData, which logs a failure: a failing save has to end the child by
    // itself, so that the parent finds no kill signal in its status.
    LudraLocalSaveManager::Instance()->SaveOrThrow();
  }
}

// Every record of a file must be one that was written: the three volumes of one save agree.
void ExpectWholeRecords(const std::string& path, int round) {
  // No table is named, as a kill during the very first start may leave a file that opens but has
  // no table yet; that case is told apart below.
  ASSERT_TRUE(LocalSaveFiles::IsSound(path)) << path << " round " << round;
  std::map<std::string, std::string> rows;
  try {
    rows = RawRows(path);
  } catch (const SqliteException& e) {
    // Killed while the very first start made the file: no table yet, the next start makes it.
    ASSERT_TRUE(e.IsNoSuchTable()) << e.what();
    return;
  }
  // The first start writes every record's defaults in one transaction: all or none.
  ASSERT_TRUE(rows.empty() || rows.size() == 18u) << path << " " << rows.size();
  if (rows.empty()) return;
  auto setting = engine::json::FromJson<SettingSaveData>(rows["_settingData"]);
  EXPECT_EQ(setting.BgmVolume, setting.VoiceVolume) << path << " round " << round;
  EXPECT_EQ(setting.BgmVolume, setting.SeVolume) << path << " round " << round;
  auto party = engine::json::FromJson<PartySaveData>(rows["_partySaveData"]);
  // Both records go in one transaction, so they come from the same save.
  if (party.SelectingPartyNo > 1) {
    // A party number of 205 must come with a volume of 3. The defaults are left out by the
    // condition above, as their volume of 70 was not computed from the number.
    EXPECT_EQ(party.SelectingPartyNo % 101, setting.BgmVolume) << path;
  }
  // The result is not used: a row cut short would raise in the parser and fail the test.
  engine::json::FromJson<RaidEventSaveData>(rows["_raidEventSaveData"]);
}

TEST(LocalSaveTest, KilledWhileSavingLeavesWholeRecordsInBothFiles) {
  // The process id in the name keeps two runs at the same time out of each other's files.
  auto dir = fs::temp_directory_path() / ("ludra_kill_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The fixed seed gives the same row of delays in each run, though where a kill lands still
  // depends on the machine.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> delayMs(5, 250);
  constexpr int kRounds = 25;
  // The rounds share one folder, so each child starts from whatever the kill before it left
  // behind.
  for (int round = 0; round < kRounds; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child replaces itself at once with a new run of this program, limited to the saving
    // loop; the variable is set in the child alone. Should the start fail it leaves with 127,
    // which the check of its status reports.
    if (child == 0) {
      ::setenv(kKillChildEnv, dir.c_str(), 1);
      ::execl("/proc/self/exe", "child", "--gtest_filter=LocalSaveKillChild.SaveLoop", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (round == 0) {
      // The first child makes the files and saves; on a busy machine that may take a while.
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      // Waits until a save of the loop is in the master. A kill before that could leave the bare
      // defaults, whose BgmVolume of 70 and SeVolume of 100 would fail the agreement of the
      // volumes.
      while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!fs::exists(dir / "lsd2")) continue;
        // The file is read while the child may still be making it, so a read that raises is just
        // tried again.
        try {
          auto rows = RawRows((dir / "lsd").string());
          if (rows.count("_partySaveData") && engine::json::FromJson<PartySaveData>(rows["_partySaveData"]).SelectingPartyNo > 1)
            break;
        } catch (const std::exception&) {}
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that ended on its own failed to start or to save, and its round would say nothing
    // about a kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
    if (round == 0) {
      ASSERT_TRUE(fs::exists(dir / "lsd"));
    }
    // A log left by the kill is recovered (a journal rolled back) when the file is next opened.
    ExpectWholeRecords((dir / "lsd").string(), round);
    if (fs::exists(dir / "lsd2")) ExpectWholeRecords((dir / "lsd2").string(), round);
  }
  {
    // After 25 kills on the same files an ordinary start still reads a number saved by the loop.
    // The block ends the world before the folder is removed.
    SaveWorld w(dir.string());
    EXPECT_GT(LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo, 1);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace Ludra
