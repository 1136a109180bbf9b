/*
 * Tests the purchase store against real files in a temporary folder: replacing and deleting rows,
 * what ends up on disk, and recovery from a missing, damaged or empty file. The fixture gives a
 * test its own folder and collects error logs, so a recovery can be shown to be reported or
 * silent. Tests reach the store through OpenPurchaseDb, which points a new instance at the
 * fixture's path. Where a test inspects or deletes a file the store has used, it calls
 * ReleaseFiles first.
 */
#include "client/boot/purchase/purchase_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "client/core/app/zel_plain_singleton.h"
#include "engine/log.h"
#include "client/data/crypt/crypt_database_settings.h"

namespace Ludra {
namespace {

namespace pdtest_fs = std::filesystem;

class PurchaseDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes that run side by side out of each
    // other's folder.
    dir_ = pdtest_fs::temp_directory_path() /
           ("ludra_pd_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    pdtest_fs::remove_all(dir_);
    pdtest_fs::create_directories(dir_);
    // The listener captures this, so TearDown has to remove it before the fixture is destroyed.
    listener_ = engine::Debug::AddLogMessageReceived([this](const std::string& text, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Error) errorLog_.push_back(text);
    });
  }
  void TearDown() override {
    // Errors logged while the singletons are torn down no longer reach errorLog_. The folder is
    // deleted last, once the database instance is gone.
    engine::Debug::RemoveLogMessageReceived(listener_);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    CryptDatabaseSettings::Reset();
    pdtest_fs::remove_all(dir_);
  }
  std::string Path() const { return (dir_ / PurchaseDatabase::PurchaseDbFileName).string(); }
  // Every stored text of the file, read with SQLite itself.
  std::vector<std::string> RawTexts() {
    // Per table the order is its name, its column names, then its values row by row. The checks
    // are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    std::vector<std::string> out;
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open_v2(Path().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(raw, "select name from sqlite_master where type = 'table'", -1, &st, nullptr), SQLITE_OK);
    std::vector<std::string> tables;
    while (sqlite3_step(st) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const auto& t : tables) {
      out.push_back(t);
      std::string q = "select * from `" + t + "`";
      EXPECT_EQ(sqlite3_prepare_v2(raw, q.c_str(), -1, &st, nullptr), SQLITE_OK);
      // Column names come from the prepared statement, before any step, so a table without rows
      // still adds them.
      for (int i = 0; i < sqlite3_column_count(st); ++i) out.emplace_back(sqlite3_column_name(st, i));
      while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
          out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
      sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    return out;
  }

  pdtest_fs::path dir_;
  std::vector<std::string> errorLog_;
  int listener_ = 0;
};

// The instance reads its path from the persistent data folder; tests point it at their own.
PurchaseDatabase* OpenPurchaseDb(const std::string& path) {
  // A new instance has no checked path yet, so its first operation examines the file. The override
  // must be set before that operation.
  PurchaseDatabase::RemoveInstance();
  auto* db = PurchaseDatabase::Instance();
  db->ReleaseFiles();
  db->SetOverrideDbFilePath(path);
  return db;
}

TEST_F(PurchaseDatabaseTest, CreateReplacesTheProductsRowAndRemoveDeletesOnlyThatProduct) {
  auto* db = OpenPurchaseDb(Path());
  // The file does not exist yet: this read creates it with its table and then finds no row.
  EXPECT_FALSE(db->GetDataByProductId("stone-120").has_value());
  db->CreateData("stone-120", "P-1");
  db->CreateData("stone-120", "P-2");
  db->CreateData("stone-600", "P-3");
  auto row = db->GetDataByProductId("stone-120");
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->PurchaseTransactionId, "P-2");
  EXPECT_EQ(db->Count<PurchaseData>(WhereDic{{"ProductId", "stone-120"}}), 1);

  db->RemoveData("stone-999");  // no row: nothing changes
  EXPECT_EQ(db->Count<PurchaseData>(), 2);
  db->RemoveData("stone-120");
  EXPECT_FALSE(db->GetDataByProductId("stone-120").has_value());
  EXPECT_EQ(db->GetDataByProductId("stone-600")->PurchaseTransactionId, "P-3");
}

TEST_F(PurchaseDatabaseTest, TheFileHoldsOnlyEncipheredHexAndPassesAnIntegrityCheck) {
  auto* db = OpenPurchaseDb(Path());
  db->CreateData("stone-120", "P-1");
  // The store lets go of the file before plain SQLite opens it.
  db->ReleaseFiles();
  auto texts = RawTexts();
  ASSERT_EQ(texts.size(), 5u);  // table, two columns, two values
  for (const auto& t : texts) {
    EXPECT_FALSE(t.empty());
    // The cast matters because isxdigit is undefined for a negative char.
    for (char c : t) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << t;
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(Path().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, "pragma integrity_check", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
  sqlite3_finalize(st);
  // A rollback journal, not a write-ahead log.
  ASSERT_EQ(sqlite3_prepare_v2(raw, "pragma journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // SQLite keeps write-ahead mode in the file itself, so this separate connection would report
  // "wal" if the store had set it.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "delete");
  sqlite3_finalize(st);
  sqlite3_close(raw);
}

TEST_F(PurchaseDatabaseTest, AFileThatWentMissingIsRecreatedWithItsTable) {
  auto* db = OpenPurchaseDb(Path());
  db->CreateData("stone-120", "P-1");
  db->ReleaseFiles();
  // The instance has already checked this path, so recreation rests on the existence test that
  // EnsureFile repeats at every operation.
  pdtest_fs::remove(Path());
  EXPECT_FALSE(db->GetDataByProductId("stone-120").has_value());
  db->CreateData("stone-120", "P-4");
  EXPECT_EQ(db->GetDataByProductId("stone-120")->PurchaseTransactionId, "P-4");
}

TEST_F(PurchaseDatabaseTest, ABrokenFileIsMovedAsideLoggedAndRecreated) {
  {
    std::ofstream junk(Path(), std::ios::binary);
    // 64 times 15 characters gives 960 bytes that do not start with SQLite's header.
    for (int i = 0; i < 64; ++i) junk << "not a database ";
  }
  auto* db = OpenPurchaseDb(Path());
  EXPECT_FALSE(db->GetDataByProductId("stone-120").has_value());
  db->CreateData("stone-120", "P-5");
  EXPECT_EQ(db->GetDataByProductId("stone-120")->PurchaseTransactionId, "P-5");
  // Exactly one error: the first read moves the file aside and marks the path as checked, so the
  // later calls work on the new file without another check.
  ASSERT_EQ(errorLog_.size(), 1u);
  EXPECT_NE(errorLog_[0].find("moved aside"), std::string::npos);
  int aside = 0;
  // The name ends in a time that varies, so only its start is compared.
  for (const auto& e : pdtest_fs::directory_iterator(dir_))
    if (e.path().filename().string().rfind(std::string("pd") + PurchaseDatabase::BrokenFileSuffix, 0) == 0) ++aside;
  EXPECT_EQ(aside, 1);
}

TEST_F(PurchaseDatabaseTest, AnEmptyFileLeftByAnInterruptedCreationGetsItsTable) {
  { std::ofstream empty(Path(), std::ios::binary); }
  // SQLite accepts a zero-byte file as an empty database, so it is not moved aside; EnsureFile
  // notices the missing table and adds it, without logging an error.
  auto* db = OpenPurchaseDb(Path());
  db->CreateData("stone-120", "P-6");
  EXPECT_EQ(db->GetDataByProductId("stone-120")->PurchaseTransactionId, "P-6");
  EXPECT_TRUE(errorLog_.empty());
}

}  // namespace
}  // namespace Ludra
