/*
 * Runs the table layer against real SQLite files in a temporary folder made afresh for each
 * fixture test. One plain and one enciphered database take their path and options from a shared
 * global, so a test sets the options it needs and then asks for the instance. Statements are
 * caught by an observer on the wrapper and logged errors are collected, so tests can check the
 * SQL, the bound values and the messages as well as the rows. Teardown destroys the singletons
 * before deleting the folder. The last two tests need no file and check the text cipher alone.
 */
#include "client/data/crypt/zel_sqlite_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/core/log/debug_log.h"
#include "client/data/crypt/crypt_database_base.h"
#include "client/net/crypto/aes_crypt_utility.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

// The common record: a 32-bit number, text, a 64-bit number and one column marked as plain text,
// so both numeric widths and both storage forms are covered.
struct TestItem {
  static constexpr Zel_SQLiteTableNameAttribute TableNameAttribute{"test_item"};
  int32_t item_id = 0;
  std::string name;
  int64_t amount = 0;
  std::string note;
  ENGINE_RECORD(TestItem, item_id, name, amount, note)
  static constexpr Zel_SQLiteNoneCryptValueAttribute NoneCryptValueAttribute{"note"};
  bool operator==(const TestItem&) const = default;
};

// A column without a mark counts as enciphered, so forgetting the mark hides a value rather than
// exposing it.
static_assert(!sqlite_record::IsCryptValue<TestItem>("note") && sqlite_record::IsCryptValue<TestItem>("name"));

// A record without a table name reads the table named like the type.
struct Plain_Named {
  std::string a;
  ENGINE_RECORD(Plain_Named, a)
};

// Maps to the same table as TestItem but with one column that table lacks at first. The default
// "unset" tells two cases apart: a column the row does not carry leaves it as it is, while an
// added column with an empty value turns it into "".
struct Wider {
  static constexpr Zel_SQLiteTableNameAttribute TableNameAttribute{"test_item"};
  int32_t item_id = 0;
  std::string name, extra = "unset";
  ENGINE_RECORD(Wider, item_id, name, extra)
};

// The name holds a space and a backtick. Quoting must double the backtick, or the identifier would
// end after "odd".
struct OddName {
  static constexpr Zel_SQLiteTableNameAttribute TableNameAttribute{"odd`table name"};
  std::string v;
  ENGINE_RECORD(OddName, v)
};

struct Options {
  std::string path;
  bool cache = false;
  bool slave = false;
  bool hash = false;
};
// Global because Instance() takes no arguments. The overrides below read it on each call, so a
// change also reaches an instance that already exists.
Options g_options;

// Leaves CryptLogic at its null default, so names and values reach the file as plain text and can
// be compared literally.
class PlainDb : public Zel_SQLiteDatabase<PlainDb> {
 public:
  std::string ExtensionDbFilePath() override { return g_options.path; }
  bool IsMemoryCache() const override { return g_options.cache; }
  bool IsUseSlave() const override { return g_options.slave; }
  bool NeedsCreatingHashCheckColumns() const override { return g_options.hash; }
};

// Does not pass on the slave option, so setting g_options.slave has no effect here.
class CryptDb : public CryptDatabaseBase<CryptDb> {
 public:
  std::string ExtensionDbFilePath() override { return g_options.path; }
  bool IsMemoryCache() const override { return g_options.cache; }
  bool NeedsCreatingHashCheckColumns() const override { return g_options.hash; }
};

class CryptTableDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running at the same time out of each
    // other's files.
    dir_ = fs::temp_directory_path() / ("ludra_tabledb_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that crashed may have left a folder of the same name, and its rows would spoil the
    // counts.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    g_options = Options{};
    g_options.path = (dir_ / "t.db").string();
    errors_ =
        Zel::Common::Zel_Logger::Instance()->OnLoggingErrEvent.Add([this](const std::string& m) { errorLog_.push_back(m); });
  }
  void TearDown() override {
    // The databases must go first: their destructor closes kept connections before the files are
    // deleted, and the next test then creates an instance that checks its own path.
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    CryptDatabaseSettings::Reset();
    fs::remove_all(dir_);
  }
  // Records every statement of the main file.
  template <class Db>
  void Observe(Db* db) {
    // The observer sits on the wrapper and sees only what runs afterwards, which is why tests fill
    // the table first and then observe.
    db->SqliteDatabase()->SetStatementObserver([this](const std::string& sql, const SqliteParams& params) {
      sql_.push_back({sql, params});
    });
  }
  template <class Db>
  void Fill(Db* db, bool create = true) {
    // Pass false when the test has already created the table, for example to look at it while
    // empty.
    if (create) {
      ASSERT_TRUE(db->template CreateTable<TestItem>());
    }
    db->Insert(TestItem{1, "one", 10, "n1"});
    // 5000000000 is above the 32-bit maximum of 2147483647, so any narrowing on the way in or out
    // would show.
    db->Insert(TestItem{2, "two", 5000000000LL, "n2"});
    // The apostrophe would end an SQL literal if the value were pasted into the statement instead
    // of bound.
    db->Insert(TestItem{3, "it's", 30, "n3"});
  }

  struct Statement {
    std::string sql;
    SqliteParams params;
  };
  fs::path dir_;
  std::vector<Statement> sql_;
  std::vector<std::string> errorLog_;
  int64_t errors_ = 0;
};

TEST_F(CryptTableDatabaseTest, StatementsAreQuotedIdentifiersWithBoundValues) {
  auto* db = PlainDb::Instance();
  Fill(db);
  Observe(db);
  struct Case {
    std::function<void()> run;
    std::string sql;
    SqliteParams params;
  };
  // The cases run in order on one database: row 4 is inserted, then updated, then deleted.
  std::vector<Case> cases = {
      {[&] { db->FetchAll<TestItem>(); }, "select * from `test_item`", {}},
      {[&] {
         db->FetchAll<TestItem>(WhereDic{{"item_id", 2}, {"name", "two"}});
       },
       "select * from `test_item` where `item_id` = ? AND `name` = ?",
       {"2", "two"}},
      {[&] {
         // A list becomes one placeholder for each value, so two ids give "(?, ?)" and two
         // parameters.
         db->FetchAll<TestItem>(WhereDic{{"item_id", std::vector<int>{1, 3}}});
       },
       "select * from `test_item` where `item_id` IN (?, ?)",
       {"1", "3"}},
      {[&] {
         db->FetchOne<TestItem>(WhereDic{{"name", "it's"}});
       },
       "select * from `test_item` where `name` = ? limit 1",
       {"it's"}},
      {[&] { db->FetchOne<TestItem>(); }, "select * from `test_item` limit 1", {}},
      {[&] {
         db->Count<TestItem>(WhereDic{{"amount", 10}});
       },
       "select count(`item_id`) from `test_item` where `amount` = ?",
       {"10"}},
      {[&] {
         db->Insert(TestItem{4, "four", 40, "n4"});
       },
       "insert into `test_item` (`item_id`, `name`, `amount`, `note`) values(?, ?, ?, ?)",
       {"4", "four", "40", "n4"}},
      {[&] {
         // The four new values are bound first and the condition's value last, matching the order
         // of the placeholders; hence "4" appears at both ends.
         db->Update(TestItem{4, "FOUR", 41, "n4"}, WhereDic{{"item_id", 4}});
       },
       "update `test_item` set `item_id` = ?, `name` = ?, `amount` = ?, `note` = ? where `item_id` = ?",
       {"4", "FOUR", "41", "n4", "4"}},
      {[&] {
         db->Delete<TestItem>(WhereDic{{"item_id", 4}});
       },
       "delete from `test_item` where `item_id` = ?",
       {"4"}},
      {[&] { db->CreateTable<OddName>(); }, "create table `odd``table name`(`v` TEXT)", {}},
  };
  for (const auto& c : cases) {
    // Without this, a case that sends no statement would be compared with the one before it.
    sql_.clear();
    c.run();
    ASSERT_FALSE(sql_.empty()) << c.sql;
    // Only the last statement is compared, so an operation may send others before it.
    EXPECT_EQ(sql_.back().sql, c.sql);
    EXPECT_EQ(sql_.back().params, c.params) << c.sql;
  }
}

TEST_F(CryptTableDatabaseTest, RowsRoundTripAndConditionsSelect) {
  auto* db = PlainDb::Instance();
  Fill(db);
  auto all = db->FetchAll<TestItem>();
  ASSERT_EQ(all->size(), 3u);
  // The fetch has no "order by"; this relies on SQLite scanning a plain table in the order the
  // rows were inserted.
  EXPECT_EQ((*all)[1], (TestItem{2, "two", 5000000000LL, "n2"}));
  EXPECT_EQ(db->FetchAll<TestItem>(WhereDic{{"item_id", std::vector<int>{1, 3}}})->size(), 2u);
  EXPECT_EQ(db->FetchOne<TestItem>(WhereDic{{"name", "it's"}})->item_id, 3);
  // No match is an ordinary result, returned as null and not raised.
  EXPECT_EQ(db->FetchOne<TestItem>(WhereDic{{"name", "none"}}), nullptr);
  EXPECT_EQ(db->Count<TestItem>(), 3);
  EXPECT_TRUE(db->ExistTable<TestItem>());
  EXPECT_FALSE(db->ExistTable<OddName>());

  // An update writes every column of the record, so the unchanged note has to be given again.
  db->Update(TestItem{2, "deux", 2, "n2"}, WhereDic{{"item_id", 2}});
  EXPECT_EQ(db->FetchOne<TestItem>(WhereDic{{"item_id", 2}})->name, "deux");
  // Deleting by record builds a condition over all four columns; a row that differed in just one
  // would stay.
  db->Delete(TestItem{1, "one", 10, "n1"});
  EXPECT_EQ(db->Count<TestItem>(), 2);
  // An empty condition would touch every row, so both delete and update refuse it. Emptying a
  // table has its own call, TruncateTable.
  EXPECT_THROW(db->Delete<TestItem>(QueryCondition{}), DatabaseError);
  EXPECT_THROW(db->Update(TestItem{}, QueryCondition{}), DatabaseError);
  db->TruncateTable<TestItem>();
  EXPECT_EQ(db->Count<TestItem>(), 0);

  ASSERT_TRUE(db->CreateTable<Plain_Named>());
  EXPECT_EQ(PlainDb::GetTableName<Plain_Named>(), "Plain_Named");
  EXPECT_NE(db->GetSQLiteVersion(), "unknown");
}

TEST_F(CryptTableDatabaseTest, UnknownKeyAndEmptyInListMatchNothing) {
  auto* db = PlainDb::Instance();
  Fill(db);
  EXPECT_TRUE(db->FetchAll<TestItem>(WhereDic{{"no_such_column", 1}})->empty());
  ASSERT_EQ(errorLog_.size(), 1u);
  EXPECT_NE(errorLog_[0].find("no_such_column"), std::string::npos);
  // The known pair alone would match one row, but one unknown column makes the whole condition
  // match nothing.
  EXPECT_EQ(db->Count<TestItem>(WhereDic{{"item_id", 1}, {"nope", 1}}), 0);
  // An empty list means "none of these"; it must not drop out of the condition and select
  // everything.
  EXPECT_TRUE(db->FetchAll<TestItem>(WhereDic{{"item_id", std::vector<std::string>{}}})->empty());
  // An unknown key never widens a delete to every row.
  db->Delete<TestItem>(WhereDic{{"nope", 1}});
  EXPECT_EQ(db->Count<TestItem>(), 3);
}

TEST_F(CryptTableDatabaseTest, OnlyAMissingTableReadsAsEmpty) {
  auto* db = PlainDb::Instance();
  // The table has not been created yet, which is the one failure a fetch turns into an empty list.
  EXPECT_TRUE(db->FetchAll<TestItem>()->empty());
  Fill(db);
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // fetch. The wrapper opens the file again for each statement and therefore meets a header that
  // is not SQLite's.
  std::ofstream(g_options.path, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
  try {
    db->FetchAll<TestItem>();
    FAIL() << "a broken file read as empty";
  } catch (const SqliteException& e) {
    EXPECT_EQ(e.SqliteResultCode(), SqliteResult::SQLITE_NOTADB);
  }
}

TEST_F(CryptTableDatabaseTest, UnparsableIntegerIsLoggedAndLeavesTheDefault) {
  auto* db = PlainDb::Instance();
  ASSERT_TRUE(db->CreateTable<TestItem>());
  // Goes straight to the wrapper, because Insert could never write "x1" for an integer field.
  db->SqliteDatabase()->ExecuteNonQuery("insert into test_item values('x1', 'n', '', 'z')");
  auto all = db->FetchAll<TestItem>();
  ASSERT_EQ(all->size(), 1u);
  EXPECT_EQ((*all)[0].item_id, 0);
  // Empty text reads as 0 and counts as parsed, so only item_id is logged.
  EXPECT_EQ((*all)[0].amount, 0);
  // A field that does not parse costs only that field; the rest of the row is still filled.
  EXPECT_EQ((*all)[0].name, "n");
  ASSERT_EQ(errorLog_.size(), 1u);
  EXPECT_EQ(errorLog_[0], "parse failed. column name : item_id, valueStr : x1, row.Value : x1");
}

TEST_F(CryptTableDatabaseTest, MemoryCacheReturnsTheSameListAndFetchOneHasItsOwnKey) {
  g_options.cache = true;
  auto* db = PlainDb::Instance();
  Fill(db);
  Observe(db);
  WhereDic cond{{"item_id", 2}};
  auto a = db->FetchAll<TestItem>(cond);
  auto b = db->FetchAll<TestItem>(cond);
  EXPECT_EQ(a.get(), b.get());
  // The second fetch was answered from memory and sent nothing.
  EXPECT_EQ(sql_.size(), 1u);
  auto one = db->FetchOne<TestItem>(cond);
  // FetchOne appends " limit 1" to the condition text, which gives another cache key and so one
  // more statement.
  EXPECT_EQ(sql_.size(), 2u);
  // The returned pointer shares ownership of the cached list and points at its first element, so
  // equal addresses prove a cache hit.
  EXPECT_EQ(one.get(), db->FetchOne<TestItem>(cond).get());
  EXPECT_NE(one.get(), &a->front());
  // The bound values belong to the key.
  EXPECT_EQ(db->FetchAll<TestItem>(WhereDic{{"item_id", 3}})->front().item_id, 3);
  db->CacheClear();
  // The old list is still held by `a`, so a new list cannot land on the same address by chance.
  EXPECT_NE(db->FetchAll<TestItem>(cond).get(), a.get());
}

TEST_F(CryptTableDatabaseTest, WithoutCacheEachFetchIsANewEqualList) {
  auto* db = PlainDb::Instance();
  Fill(db);
  auto a = db->FetchAll<TestItem>();
  auto b = db->FetchAll<TestItem>();
  // Both lists are alive here, so different addresses really mean two objects.
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(*a, *b);
}

TEST_F(CryptTableDatabaseTest, CheckColumnsDetectEditedRows) {
  g_options.hash = true;
  auto* db = PlainDb::Instance();
  ASSERT_TRUE(db->CreateTable<TestItem>());
  EXPECT_TRUE(db->FetchAll<TestItem>()->empty());
  Fill(db, false);
  ASSERT_EQ(db->FetchAll<TestItem>()->size(), 3u);
  // A column added later reads with its empty default and check value.
  ASSERT_TRUE(db->AddTableColumn<Wider>("extra"));
  ASSERT_EQ(db->FetchAll<Wider>()->size(), 3u);
  // The empty default replaced "unset", so the column was read and passed its check.
  EXPECT_EQ(db->FetchAll<Wider>()->front().extra, "");

  // Changes the value past the table layer. The row's check column still holds the hex of
  // "^5000000000$", which no longer fits "999".
  db->SqliteDatabase()->ExecuteNonQuery("update test_item set amount = '999' where item_id = '2'");
  try {
    db->FetchAll<TestItem>();
    FAIL() << "an edited row was read";
  } catch (const DataAlteredException& e) {
    EXPECT_STREQ(e.what(), "data was altered.");
  }
  // Known answers from Python's hmac and hashlib: the column name is
  // hex(HMAC-SHA1(key, HMAC-SHA1(key, "amount"))) under the default key "k3Rw9", and the check
  // value of a row is the upper-case hex of "^" + value + "$".
  EXPECT_EQ(PlainDb::CreateHashCheckColumnName("amount"), "f50d60869cafe4284875bf0084342a2fc0dc47e7");
  // A second wrapper on the same file reads the check column as stored, which the record fetch
  // does not show.
  SqliteDatabase raw(g_options.path);
  SqliteDataTable t =
      raw.ExecuteQuery("select `" + PlainDb::CreateHashCheckColumnName("amount") + "` from test_item where item_id = '1'");
  ASSERT_EQ(t.Rows.size(), 1u);
  // Traced by byte: "^" is 5E, "1" is 31, "0" is 30 and "$" is 24.
  EXPECT_EQ(SqliteValueText(t.Rows[0].values.at(0)), "5E313024");  // "^10$"
  // An empty value checks as EMPTY_HASH (the default of a check column added later), and the
  // check results' aliases start with the key and "_".
  SqliteDataTable empty = raw.ExecuteQuery(std::string("select ") + PlainDb::CREATE_HASH_QUERY_METHOD_FORMAT, {""});
  EXPECT_EQ(SqliteValueText(empty.Rows.at(0).values.at(0)), PlainDb::EMPTY_HASH);
  EXPECT_EQ(PlainDb::FETCH_HASH_NAME_AS_PREFIX(), "k3Rw9_");
}

TEST_F(CryptTableDatabaseTest, SlaveRepairsTheMainFileAndBothBrokenStops) {
  g_options.slave = true;
  auto* db = PlainDb::Instance();
  Fill(db);
  std::string main = db->DbFilePath(), slave = db->SlaveDbFilePath();
  EXPECT_EQ(slave, (dir_ / "t_s.db").string());
  // The files are checked when the instance is created, so each damage below is done between
  // removing one instance and making the next.
  PlainDb::RemoveInstance();

  std::ofstream(main, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
  db = PlainDb::Instance();
  // The main file was overwritten, so these rows can only have come from the slave.
  EXPECT_EQ(db->FetchAll<TestItem>()->size(), 3u);
  PlainDb::RemoveInstance();

  // A deleted copy comes back from the other, whichever it was.
  for (const std::string& lost : {main, slave}) {
    fs::remove(lost);
    db = PlainDb::Instance();
    EXPECT_TRUE(fs::exists(lost));
    EXPECT_EQ(db->FetchAll<TestItem>()->size(), 3u);
    PlainDb::RemoveInstance();
  }

  std::ofstream(main, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
  std::ofstream(slave, std::ios::binary | std::ios::trunc) << std::string(4096, 'y');
  try {
    PlainDb::Instance();
    FAIL();
  } catch (const DatabaseError& e) {
    EXPECT_STREQ(e.what(), "both of database are broken.");
  }
  // Instance() removes the half-made object before raising again; otherwise the next call would
  // hand out a database whose check had failed.
  EXPECT_FALSE(PlainDb::Exist());
}

// A commit of the master that fails (a full disk) ends the transaction of both copies: the
// records of that transaction are in neither, and the next transaction begins and commits.
TEST_F(CryptTableDatabaseTest, AFailedCommitEndsTheTransactionOfBothCopies) {
  g_options.slave = true;
  auto* db = PlainDb::Instance();
  Fill(db);
  bool failCommit = true;
  // Set on the main copy's wrapper only. The flag is cleared before the throw, so just the first
  // commit fails and the later one goes through.
  db->SqliteDatabase()->SetStatementObserver([&failCommit](const std::string& sql, const SqliteParams&) {
    if (failCommit && sql == "commit transaction") {
      failCommit = false;
      throw SqliteException("database or disk is full", 13);
    }
  });
  db->BeginTransaction();
  db->Insert(TestItem{4, "four", 40, "n4"});
  EXPECT_THROW(db->EndTransactionCommit(), SqliteException);
  // SQLite does not nest transactions, so a copy left inside one would refuse the next begin.
  EXPECT_FALSE(db->SqliteDatabase()->isTransaction());
  EXPECT_FALSE(db->SlaveSqliteDatabase()->isTransaction());

  db->BeginTransaction();
  db->Insert(TestItem{5, "five", 50, "n5"});
  db->EndTransactionCommit();
  // Reads each copy through its own wrapper. Rows 1 to 3 were stored before the transaction, 4 was
  // lost with the failed commit and 5 came with the next.
  for (const auto& copy : {db->SqliteDatabase(), db->SlaveSqliteDatabase()}) {
    SqliteDataTable rows = copy->ExecuteQuery("SELECT item_id FROM test_item ORDER BY item_id");
    std::vector<std::string> ids;
    for (const auto& row : rows.Rows) ids.push_back(SqliteValueText(row.values.at(0)));
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "5"})) << copy->pathDB();
  }
}

TEST_F(CryptTableDatabaseTest, EncipheredFileHoldsNoPlainNamesOrValues) {
  auto* db = CryptDb::Instance();
  Fill(db);
  Observe(db);
  auto row = db->FetchOne<TestItem>(WhereDic{{"name", "it's"}});
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(*row, (TestItem{3, "it's", 30, "n3"}));
  ASSERT_FALSE(sql_.empty());
  EXPECT_EQ(sql_.back().sql, "select * from `" + db->Encrypt("test_item") + "` where `" + db->Encrypt("name") + "` = ? limit 1");
  // Searching by an enciphered value works because equal text always gives equal cipher text; a
  // random IV for each value would break every condition.
  EXPECT_EQ(sql_.back().params, SqliteParams{db->Encrypt("it's")});

  // Reads without the cipher, so the names and values appear as they are stored.
  SqliteDatabase raw(g_options.path);
  SqliteDataTable t = raw.ExecuteQuery("select * from `" + db->Encrypt("test_item") + "`");
  ASSERT_EQ(t.Rows.size(), 3u);
  for (const auto& c : t.Columns) EXPECT_EQ(c.find("item"), std::string::npos);
  EXPECT_EQ(std::get<std::string>(*t[0].Get(db->Encrypt("name"))), db->Encrypt("one"));
  // The plain-text field is stored as it is.
  EXPECT_EQ(std::get<std::string>(*t[0].Get(db->Encrypt("note"))), "n1");

  // Takes the plain table name from the record; the statement must still reach the table under its
  // enciphered name.
  db->TruncateTable<TestItem>();
  EXPECT_EQ(db->Count<TestItem>(), 0);
}

TEST_F(CryptTableDatabaseTest, UniversalDatabaseKeepsItsOwnWrapperAcrossATransaction) {
  Zel_SQLiteDatabaseUniversul::dbPath = g_options.path;
  auto* db = Zel_SQLiteDatabaseUniversul::Instance();
  EXPECT_NE(db->SqliteDatabase(), Zel_SQLiteManager::Instance()->GetDbConnection(g_options.path));
  ASSERT_TRUE(db->CreateTable<TestItem>());
  // Begin, inserts and roll back must share one connection. If each call got a new wrapper, the
  // inserts would commit by themselves and the count below would be 2.
  db->BeginTransaction();
  db->Insert(TestItem{1, "one", 1, ""});
  db->Insert(TestItem{2, "two", 2, ""});
  db->EndTransactionRollBack();
  EXPECT_EQ(db->Count<TestItem>(), 0);
  // A static member outlives the instance and teardown does not reset it, so it is cleared by
  // hand.
  Zel_SQLiteDatabaseUniversul::dbPath.clear();
}

// Kept connections stay open between statements on both copies, and close when released or
// when the database goes (before its files are moved aside or removed).
TEST_F(CryptTableDatabaseTest, KeptConnectionsStayOpenUntilReleasedOrTheDatabaseGoes) {
  g_options.slave = true;
  auto* db = PlainDb::Instance();
  ASSERT_TRUE(db->CreateTable<TestItem>());
  // Holding the wrappers here lets the test ask for their state after the database itself is gone.
  auto main = db->SqliteDatabase(), slave = db->SlaveSqliteDatabase();
  db->Insert(TestItem{1, "one", 1, ""});
  EXPECT_FALSE(main->IsConnectionOpend());
  EXPECT_FALSE(slave->IsConnectionOpend());

  db->KeepFilesOpen();
  db->Insert(TestItem{2, "two", 2, ""});
  EXPECT_EQ(db->Count<TestItem>(), 2);
  EXPECT_TRUE(main->IsConnectionOpend());
  EXPECT_TRUE(slave->IsConnectionOpend());

  db->ReleaseFiles();
  EXPECT_FALSE(main->IsConnectionOpend());
  EXPECT_FALSE(slave->IsConnectionOpend());
  db->Insert(TestItem{3, "three", 3, ""});
  // Releasing also ends the keeping, so the insert opened and closed its own connection.
  EXPECT_FALSE(main->IsConnectionOpend());

  db->KeepFilesOpen();
  EXPECT_EQ(db->Count<TestItem>(), 3);
  EXPECT_TRUE(main->IsConnectionOpend());
  PlainDb::RemoveInstance();
  // Nobody called ReleaseFiles this time; the destructor of the base class did.
  EXPECT_FALSE(main->IsConnectionOpend());
  EXPECT_FALSE(slave->IsConnectionOpend());
}

TEST(CryptDatabaseTextCipher, DeterministicLowerHexAndReversible) {
  DatabaseTextCipher c(CryptDatabaseSettings::CipherKey());
  // The lengths cover no text, less than a block, exactly one block of 16 bytes, and text beyond
  // ASCII.
  for (std::string text : {std::string(), std::string("1"), std::string("sixteen bytes!!!"), std::string("名前 'x'")}) {
    std::string e = c.Encrypt(text);
    EXPECT_EQ(e, c.Encrypt(text));
    // One 16-byte block is written as 32 hex digits, so every result is a multiple of 32.
    EXPECT_EQ(e.size() % 32, 0u);
    EXPECT_EQ(e.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(c.Decrypt(e), text);
  }
  // Padding always adds at least one byte: empty text fills one whole block (32 digits), and 16
  // bytes need a second block (64 digits).
  EXPECT_EQ(c.Encrypt("").size(), 32u);
  EXPECT_EQ(c.Encrypt("sixteen bytes!!!").size(), 64u);
  EXPECT_THROW(c.Decrypt("zz"), std::exception);
  // The length is right for one block, so it is the digit "g" that must be refused.
  EXPECT_THROW(c.Decrypt(std::string(32, 'g')), std::exception);
  DatabaseTextCipher other("another key 16b!");
  EXPECT_NE(other.Encrypt("1"), c.Encrypt("1"));
  EXPECT_THROW(DatabaseTextCipher("short"), std::exception);
}

// The read path undoes CBC and the padding itself; it must agree with the transport's cipher on
// every length around the block size, and refuse a wrong key or damaged text.
TEST(CryptDatabaseTextCipher, AgreesWithTheTransportCipherAndRefusesDamage) {
  const std::string key = CryptDatabaseSettings::CipherKey();
  DatabaseTextCipher c(key);
  // The IV is derived from the key and not drawn at random, which is what makes the same text
  // encipher the same way each time.
  const auto iv = AesCryptUtility::CriptStrGenerateIV(key);
  // 0 to 49 passes the block edges at 16, 32 and 48 with a length on either side of each.
  for (size_t len = 0; len <= 49; ++len) {
    std::string text;
    // Mixing in the length gives each length its own text; length 3 gives "dkr" from the offsets
    // 3, 10 and 17.
    for (size_t i = 0; i < len; ++i) text += static_cast<char>('a' + (i * 7 + len) % 26);
    std::vector<uint8_t> reference = AesCryptUtility::Encrypt(text, key, iv);
    std::string hex = c.Encrypt(text);
    ASSERT_EQ(hex.size(), reference.size() * 2);
    EXPECT_EQ(c.Decrypt(hex), text) << len;
    std::vector<uint8_t> back = AesCryptUtility::Decrypt(reference, key, iv);
    EXPECT_EQ(std::string(back.begin(), back.end()), text);
  }
  std::string hex = c.Encrypt("a value");
  // Key and text are fixed, so the outcome is the same on every run and does not depend on how a
  // random block would unpad.
  EXPECT_THROW(DatabaseTextCipher("another key 16b!").Decrypt(hex), CryptoError);
  // Upper-case digits read the same.
  std::string upper = hex;
  // The cast to unsigned char is needed because toupper is undefined for negative values, and char
  // may be signed.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(c.Decrypt(upper), "a value");
}

}  // namespace
}  // namespace Ludra
