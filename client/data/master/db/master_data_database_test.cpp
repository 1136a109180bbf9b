/*
 * Checks the master database from predicate text up to the repositories, against small files built
 * for the tests. The text test uses a plain database, so bound values can be read as they are. The
 * tests that read rows call Install to put a built file at the master path, then query the
 * MasterDataDatabase instance. The tests for a missing or broken file skip Install, because the
 * open itself has to fail. The tags live outside the instance, so those tests store one first and
 * read it back after the failure.
 */
#include "client/data/master/db/master_data_database.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "client/data/master/db/master_query_predicate.h"
#include "client/data/master/tables/item_master.h"
#include "client/data/master/tables/key_story_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "tests/support/shell.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using MQ = MasterQueryPredicate;

// A plain table database, to read the text predicates make.
class IdentityDb : public Zel_SQLiteDatabase<IdentityDb> {
 public:
  std::string ExtensionDbFilePath() override { return (fs::temp_directory_path() / "ludra_identity.db").string(); }
};

// Starts from an empty condition, so the result is the node's own text without the "where " that
// PredicateCondition puts in front.
std::string Text(const MasterPredicatorPtr& p, Zel_SQLiteDatabaseBase& db, SqliteParams* params = nullptr) {
  QueryCondition c;
  p->AppendQuery(c, db);
  if (params) *params = c.params;
  return c.text;
}

class MasterPredicateTextTest : public ::testing::Test {
 protected:
  void TearDown() override { Zel::Common::Zel_SingletonBase::RemoveAllSingleton(); }
  IdentityDb db_;
};

TEST_F(MasterPredicateTextTest, NodesWriteQuotedColumnsBoundValuesAndOneParenthesisPairPerOperator) {
  struct Case {
    MasterPredicatorPtr pred;
    std::string text;
    SqliteParams params;
  };
  // Parameters must come out in the order of the question marks, left to right and depth first:
  // the And case writes main_story_id before the list and so binds 3, 1, 2. An empty list still
  // gives a term SQLite accepts, IN (), which matches nothing. A backtick inside a column name is
  // doubled so that it cannot end the quoted name.
  std::vector<Case> cases = {
      {MQ::Equal("main_story_id", 3, true), "`main_story_id` = ?", {"3"}},
      {MQ::NotEqual("name", "it's", true), "`name` <> ?", {"it's"}},
      {MQ::In("difficulty", std::vector<int>{1, 2}, true), "`difficulty` IN (?, ?)", {"1", "2"}},
      {MQ::In("difficulty", std::vector<std::string>{}, true), "`difficulty` IN ()", {}},
      {MQ::And(MQ::Equal("main_story_id", 3, true), MQ::In("difficulty", std::vector<int>{1, 2}, true)),
       "(`main_story_id` = ? AND `difficulty` IN (?, ?))",
       {"3", "1", "2"}},
      {MQ::Or(MQ::Equal("a", 1, true), MQ::And(MQ::Equal("b", 2, true), MQ::Equal("c", 3, true))),
       "(`a` = ? OR (`b` = ? AND `c` = ?))",
       {"1", "2", "3"}},
      {MQ::Not(MQ::Equal("a`b", "x", false)), "NOT (`a``b` = ?)", {"x"}},
  };
  for (const auto& c : cases) {
    SqliteParams params;
    EXPECT_EQ(Text(c.pred, db_, &params), c.text);
    EXPECT_EQ(params, c.params) << c.text;
    EXPECT_EQ(Text(c.pred, db_), c.text) << "a reused tree gives the same text";
  }
}

class MasterDataDatabaseTest : public master_testing::MasterFixture {};

TEST_F(MasterDataDatabaseTest, PredicatesSelectRowsOfTheEncipheredFile) {
  Install();
  auto* db = MasterDataDatabase::Instance();
  auto ids = [](const RecordList<MasterStaminaItem>& l) {
    std::vector<int32_t> out;
    for (const auto& r : *l) out.push_back(r.stamina_item_id);
    return out;
  };
  // Results are compared in order, and they follow the file's rows 10, 7, 3, 4, not the order of
  // values in a condition. Items 10 and 3 are in group 1, items 7 and 4 in group 2.
  EXPECT_EQ(ids(db->FetchAll<MasterStaminaItem>(*MQ::Equal("group_id", 2, true))), (std::vector<int32_t>{7, 4}));
  EXPECT_EQ(ids(db->FetchAll<MasterStaminaItem>(*MQ::NotEqual("group_id", 2, true))), (std::vector<int32_t>{10, 3}));
  EXPECT_EQ(ids(db->FetchAll<MasterStaminaItem>(*MQ::In("stamina_item_id", std::vector<int>{3, 4, 99}, true))),
            (std::vector<int32_t>{3, 4}));
  EXPECT_TRUE(db->FetchAll<MasterStaminaItem>(*MQ::In("stamina_item_id", std::vector<int>{}, true))->empty());
  EXPECT_EQ(ids(db->FetchAll<MasterStaminaItem>(*MQ::In("stamina_item_id", std::vector<int>{7}, true))),
            ids(db->FetchAll<MasterStaminaItem>(*MQ::Equal("stamina_item_id", 7, true))));
  // Group 1 gives 10 and 3; the Not removes 10, the one of the two whose recover_count is 10.
  auto both = MQ::And(MQ::Equal("group_id", 1, true), MQ::Not(MQ::Equal("recover_count", 10, true)));
  EXPECT_EQ(ids(db->FetchAll<MasterStaminaItem>(*both)), (std::vector<int32_t>{3}));
  EXPECT_EQ(ids(db->FetchAll<MasterStaminaItem>(
                *MQ::Or(MQ::Equal("stamina_item_id", 10, true), MQ::Equal("stamina_item_id", 4, true)))),
            (std::vector<int32_t>{10, 4}));
  EXPECT_EQ(db->Count<MasterStaminaItem>(*MQ::Equal("group_id", 1, true)), 2);
  // A value compared in plain text never matches the enciphered file.
  EXPECT_TRUE(db->FetchAll<MasterStaminaItem>(*MQ::Equal("group_id", 1, false))->empty());
  // Search pairs: AND of equalities, lists as IN.
  EXPECT_EQ(ids(db->FetchAll<MasterStaminaItem>(std::vector<SearchMasterData>{{"group_id", 1}, {"recover_type", 1}})),
            (std::vector<int32_t>{10, 3}));
  EXPECT_EQ(ids(db->FetchAll<MasterStaminaItem>(std::vector<SearchMasterData>{{"stamina_item_id", std::vector<int>{4, 10}}})),
            (std::vector<int32_t>{10, 4}));
  // The quote and the percent sign must compare as ordinary characters, neither ending the SQL
  // text nor acting as a wildcard.
  EXPECT_EQ(db->FetchOne<MasterStaminaItem>(std::vector<SearchMasterData>{{"description", "it's 10%"}})->name, "Small potion");
}

TEST_F(MasterDataDatabaseTest, CacheAnswersRepeatsWithTheSameObjects) {
  Install();
  auto* db = MasterDataDatabase::Instance();
  int statements = 0;
  db->SqliteDatabase()->SetStatementObserver([&](const std::string&, const SqliteParams&) { ++statements; });
  std::vector<SearchMasterData> pairs{{"group_id", 2}};
  auto all = db->FetchAll<MasterStaminaItem>(pairs);
  EXPECT_EQ(all.get(), db->FetchAll<MasterStaminaItem>(pairs).get());
  EXPECT_EQ(statements, 1);
  auto one = db->FetchOne<MasterStaminaItem>(pairs);
  EXPECT_EQ(statements, 2) << "FetchOne has its own key (limit 1)";
  EXPECT_EQ(one->stamina_item_id, 7);
  // The limited query built its own record, so the address differs from the list's first row
  // although both are item 7.
  EXPECT_NE(one.get(), &all->front());

  auto pred = MQ::Equal("group_id", 1, true);
  auto byPred = db->FetchAll<MasterStaminaItem>(*pred);
  // The predicate form of FetchOne points into the cached FetchAll list, so the addresses agree
  // and the two calls together run one statement, taking the count from 2 to 3.
  EXPECT_EQ(db->FetchOne<MasterStaminaItem>(*pred).get(), &byPred->front());
  EXPECT_EQ(statements, 3);

  // Removing the instance drops every cached answer.
  MasterDataDatabase::RemoveInstance();
  // The variable all still holds the old list, so its address cannot be reused and unequal
  // pointers prove a new list.
  EXPECT_NE(MasterDataDatabase::Instance()->FetchAll<MasterStaminaItem>(pairs).get(), all.get());
}

// The instance keeps its connection between lookups; a file put in place under it (moved over the
// path, as a download does) is what the next lookup reads, never the file it had open, and one
// removed is missing, not answered from the removed file.
TEST_F(MasterDataDatabaseTest, KeptConnectionReadsTheFileAtItsPathAfterAReplacement) {
  Install();
  auto* db = MasterDataDatabase::Instance();
  // The three lookups ask for ids 10, 7 and 4 because each new condition misses the cache; a
  // repeated one would be answered from memory and would not test the file.
  EXPECT_EQ(db->FetchOne<MasterStaminaItem>(*MQ::Equal("stamina_item_id", 10, true))->name, "Small potion");
  EXPECT_TRUE(db->SqliteDatabase()->IsConnectionOpend()) << "the connection stays open between lookups";

  auto tables = master_testing::SampleTables();
  tables[0].rows[1][1] = "AP drink (new)";
  const std::string next = DataDir() + "/md.next";
  Build(tables, next);
  fs::rename(next, MasterDataDatabase::MasterDbFilePath());
  EXPECT_EQ(db->FetchOne<MasterStaminaItem>(*MQ::Equal("stamina_item_id", 7, true))->name, "AP drink (new)");

  fs::remove(MasterDataDatabase::MasterDbFilePath());
  std::shared_ptr<const MasterStaminaItem> removed;
  // Both an exception and a null result are accepted; what must not come back is item 4 of the
  // deleted file.
  try {
    removed = db->FetchOne<MasterStaminaItem>(*MQ::Equal("stamina_item_id", 4, true));
  } catch (const std::exception&) {}
  EXPECT_EQ(removed, nullptr) << "answered from the removed file";
}

TEST_F(MasterDataDatabaseTest, RepositoriesAndRecordsReadTheirTables) {
  auto tables = master_testing::SampleTables();
  mdbuild::MasterTable episodes{"master_key_episode", {}, {}};
  for (const auto& c : MasterDataDatabase::GetTableFields<MasterKeyEpisode>()) episodes.columns.push_back(c);
  std::vector<std::string> row;
  // Column i gets the value 100 + i, so a getter can be traced to its column: the id is column 0
  // and reads 100, and BossBgmNo reads 125 from column 25. Columns 2 and 3 are then replaced by
  // the name and the boss flag.
  for (size_t i = 0; i < episodes.columns.size(); ++i) row.push_back(std::to_string(100 + i));
  row[2] = "Boss rush";
  row[3] = "1";
  episodes.rows.push_back(row);
  tables.push_back(episodes);
  Install(tables);

  EXPECT_EQ(MasterStaminaItemRepository::GetStaminaItemByGroupId(2)->stamina_item_id, 7);
  EXPECT_EQ(MasterStaminaItemRepository::GetStaminaItem(3)->limit_date, "2030-01-01 00:00:00");
  EXPECT_TRUE(MasterStaminaItemRepository::GetStaminaItem(7)->IsApRecoveryItem());
  EXPECT_EQ(MasterStaminaItemRepository::GetStaminaItem(99), nullptr);
  EXPECT_EQ(MasterUnlockKeyItemRepository::GetAllUnlockKeyItem()->size(), 2u);
  EXPECT_EQ(MasterUnlockKeyItemRepository::GetUnlockKeyItem(2)->Name(), "Blue key");
  // A table the file does not hold reads as empty.
  EXPECT_EQ(MasterInvestigationTimesavingItem::GetMasterInvestigationTimesavingItem(1), nullptr);

  auto ep = KeyStoryMasterRepository::GetKeyEpisode(100);
  ASSERT_NE(ep, nullptr);
  EXPECT_EQ(ep->Name(), "Boss rush");
  EXPECT_TRUE(ep->IsBossFlg());
  EXPECT_EQ(ep->BossBgmNo(), 125);
  EXPECT_EQ(KeyStoryMasterRepository::GetKeyEpisode(1), nullptr);
  EXPECT_TRUE(KeyStoryMasterRepository::GetAllKeyStory()->empty());

  MasterUnlockKeyItem key = *MasterUnlockKeyItemRepository::GetUnlockKeyItem(1);
  EXPECT_EQ(key.ToString(), "<MasterUnlockKeyItem Log>\n[unlock_key_item_id] = 1\n[name] = Red key\n[description] = opens red\n");
  EXPECT_EQ(key.Clone().name, "Red key");
}

TEST_F(MasterDataDatabaseTest, TableNamesFollowTheRecordName) {
  EXPECT_EQ(MasterTableNameOf("MasterKeyEpisode"), "master_key_episode");
  EXPECT_EQ(MasterTableNameOf("MasterMypageBackground"), "master_mypage_background");
  auto check = [](const std::string& type, const std::string& table) { EXPECT_EQ(MasterTableNameOf(type), table); };
  check("MasterStaminaItem", MasterStaminaItem::TableNameAttribute.tableName);
  check("MasterPlayerBoostItem", MasterPlayerBoostItem::TableNameAttribute.tableName);
  check("MasterUnlockKeyItem", MasterUnlockKeyItem::TableNameAttribute.tableName);
  check("MasterInvestigationTimesavingItem", MasterInvestigationTimesavingItem::TableNameAttribute.tableName);
  check("MasterKeyStory", MasterKeyStory::TableNameAttribute.tableName);
  check("MasterKeyEpisode", MasterKeyEpisode::TableNameAttribute.tableName);
  // 5000000000 lies above the signed 32-bit limit of 2147483647, so a narrower conversion would
  // fail here.
  EXPECT_EQ(MasterData<MasterKeyStory>::ConvertToLong("5000000000"), 5000000000LL);
  EXPECT_THROW(MasterData<MasterKeyStory>::ConvertToLong("x"), std::invalid_argument);
}

TEST_F(MasterDataDatabaseTest, ExistsMasterTableKeepsItsFirstAnswer) {
  Install();
  auto* db = MasterDataDatabase::Instance();
  EXPECT_TRUE(db->ExistsMasterTable<MasterStaminaItem>());
  EXPECT_FALSE(db->ExistsMasterTable<MasterKeyStory>());
  // The new file reverses both answers: it has the key story table and lacks the stamina one. The
  // same instance must still return what it stored at its first lookup.
  Install({{"master_key_story", {"key_story_id"}, {{"1"}}}});
  EXPECT_TRUE(db->ExistsMasterTable<MasterStaminaItem>());
  EXPECT_FALSE(db->ExistsMasterTable<MasterKeyStory>());
}

TEST_F(MasterDataDatabaseTest, MissingFileIsNeverCreatedAndForgetsTheStoredTag) {
  // A stored tag has to exist first, otherwise the empty tag at the end would prove nothing.
  MasterDataEnvironment::SaveCurrentClientMasterTag("abc");
  const std::string path = MasterDataDatabase::MasterDbFilePath();
  try {
    MasterDataDatabase::Instance();
    FAIL() << "a missing master file opened";
  } catch (const DatabaseError& e) {
    EXPECT_STREQ(e.what(), "master database is broken.");
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(MasterDataDatabase::Exist());
  EXPECT_EQ(MasterDataEnvironment::CurrentClientMasterTag(), "");
}

TEST_F(MasterDataDatabaseTest, BrokenFileIsDeletedAndForgetsTheStoredTag) {
  const std::string path = MasterDataDatabase::MasterDbFilePath();
  fs::create_directories(fs::path(path).parent_path());
  // The stream is a temporary, closed at the end of this statement, so all 8192 bytes are written
  // before Instance reads the file. They lack the SQLite header, which makes the open fail.
  std::ofstream(path, std::ios::binary) << std::string(8192, '\x5a');
  MasterDataEnvironment::SaveCurrentClientMasterTag("abc");
  EXPECT_THROW(MasterDataDatabase::Instance(), DatabaseError);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(MasterDataEnvironment::CurrentClientMasterTag(), "");
  // The server announces the same tag that was stored before the failure, yet a download is needed
  // because "abc" is now compared with an empty tag.
  MasterDataEnvironment::SetClientMasterTag("abc");
  EXPECT_TRUE(MasterDownloadCheck::IsNeedMasterDownload());
}

TEST_F(MasterDataDatabaseTest, UrlAndDownloadDecisionFollowTheTags) {
  MasterDataEnvironment::SetMasterDataServerUrl("https://md.example.test/master");
  MasterDataEnvironment::SetClientMasterTag("0123abcd");
  EXPECT_EQ(MasterDataDatabase::GetMasterDataDatabaseUrl(), "https://md.example.test/master/0123abcd");
  EXPECT_TRUE(MasterDataDatabase::MasterDbFilePath().ends_with("/md"));

  struct Case {
    std::string announced, installed;
    bool need;
  };
  // Any difference counts, in either direction: an empty announced tag against an installed one
  // asks for a download too, while two empty tags are equal and do not. Both tags are set on each
  // pass, so no case depends on the one before.
  for (const Case& c :
       std::vector<Case>{{"", "", false}, {"a", "", true}, {"", "a", true}, {"a", "a", false}, {"a", "b", true}}) {
    MasterDataEnvironment::SetClientMasterTag(c.announced);
    MasterDataEnvironment::SaveCurrentClientMasterTag(c.installed);
    EXPECT_EQ(MasterDownloadCheck::IsNeedMasterDownload(), c.need) << "'" << c.announced << "' vs '" << c.installed << "'";
  }
}

TEST_F(MasterDataDatabaseTest, SqliteShellOpensABuiltFileAndFindsItIntact) {
  ASSERT_TRUE(ludra::testing::ProgramInstalled("sqlite3"));
  Install();
  // The ordinary shell can open the file because the enciphering lies in what the tables store,
  // not in the file format.
  std::string cmd = "sqlite3 -readonly '" + MasterDataDatabase::MasterDbFilePath() +
                    "' 'PRAGMA integrity_check; select count(*) from sqlite_master;'";
  auto result = ludra::testing::RunShell(cmd);
  EXPECT_EQ(result.code, 0);
  // The ok comes from the integrity check, and 2 is the number of schema entries, one for each
  // sample table.
  EXPECT_EQ(result.out, "ok\n2\n");
}

}  // namespace
}  // namespace Ludra
