/*
 * Exercises the SQLite wrapper against real files: typed results, bound parameters, scripts, open
 * modes, transactions, kept-open connections, error codes and the shared manager. Each fixture
 * test gets its own directory, opens databases below it and checks both the data and the state of
 * the connection. Outside a transaction, and without keep-open, a connection is expected to be
 * closed again after every call, which is why many tests end by asking whether it is still open.
 * Failures are expected as SqliteException carrying SQLite's own result code.
 */
#include "client/data/crypt/sqlite_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Ludra {
namespace {

namespace fs = std::filesystem;

class CryptSqliteDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time in different processes
    // out of each other's files. A directory left by an earlier crashed run with the same id is
    // wiped before use.
    dir_ = fs::temp_directory_path() /
           ("ludra_sqlite_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Singletons are dropped before the directory is deleted, so nothing they hold for these paths
    // is carried into the next test.
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(CryptSqliteDatabaseTest, ValuesComeBackWithTheirTypesAndIntegersAre64Bit) {
  SqliteDatabase db(Path("a.db"));
  db.ExecuteNonQuery("create table t(i, f, s, b, n)");
  // The columns have no declared type, so SQLite applies no conversion and each value keeps the
  // type it was given. 5000000000 is above 4294967296, so a path that narrowed to 32 bits would
  // show here.
  db.ExecuteNonQuery("insert into t values(?, 1.5, 'x', x'0102', null)", {"5000000000"});
  // A bound text is stored as text; cast to see the integer path.
  db.ExecuteNonQuery("insert into t values(cast(? as integer), 2.0, '', x'', null)", {"-5000000000"});
  SqliteDataTable table = db.ExecuteQuery("select * from t");
  ASSERT_EQ(table.Columns, (std::vector<std::string>{"i", "f", "s", "b", "n"}));
  ASSERT_EQ(table.Rows.size(), 2u);
  EXPECT_EQ(std::get<std::string>(*table[0].Get("i")), "5000000000");
  EXPECT_EQ(std::get<int64_t>(*table[1].Get("i")), -5000000000LL);
  EXPECT_EQ(std::get<double>(*table[0].Get("f")), 1.5);
  EXPECT_EQ(std::get<std::vector<uint8_t>>(*table[0].Get("b")), (std::vector<uint8_t>{1, 2}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*table[0].Get("n")));
  // An unknown column gives a null pointer, while a SQL NULL gives a pointer to a monostate value;
  // callers can tell the two apart.
  EXPECT_EQ(table[0].Get("missing"), nullptr);
  EXPECT_FALSE(db.IsConnectionOpend());
}

TEST_F(CryptSqliteDatabaseTest, EmptyResultKeepsColumnsAndDuplicateNamesFindTheFirst) {
  SqliteDatabase db(Path("a.db"));
  db.ExecuteNonQuery("create table t(a, b)");
  SqliteDataTable empty = db.ExecuteQuery("select a, b from t");
  EXPECT_EQ(empty.Columns, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(empty.Rows.empty());

  SqliteDataTable dup = db.ExecuteQuery("select 1 as x, 2 as x");
  // Both columns are called x; the lookup by name gives 1, the value of the first.
  EXPECT_EQ(std::get<int64_t>(*dup[0].Get("x")), 1);
  // One value for two columns is refused, so a row cannot be shorter than the column list.
  EXPECT_THROW(dup.AddRow({int64_t{1}}), std::out_of_range);
}

TEST_F(CryptSqliteDatabaseTest, BoundValuesAreNeverParsedAsSql) {
  SqliteDatabase db(Path("a.db"));
  db.ExecuteNonQuery("create table t(v)");
  // Pasted into the statement, this text would close the literal and drop the table. Bound, it is
  // stored and matched as plain data, so the select finds exactly one row.
  const std::string hostile = "x'); drop table t; --";
  db.ExecuteNonQuery("insert into t values(?)", {hostile});
  SqliteDataTable table = db.ExecuteQuery("select v from t where v = ?", {hostile});
  ASSERT_EQ(table.Rows.size(), 1u);
  EXPECT_EQ(std::get<std::string>(*table[0].Get("v")), hostile);
}

TEST_F(CryptSqliteDatabaseTest, ScriptRunsEachStatementOnceWhateverTheSemicolonsInLiterals) {
  SqliteDatabase db(Path("a.db"));
  std::vector<std::string> ran;
  // Cutting the text at each semicolon would split 'a;b' in two. The lone semicolon and the
  // trailing blanks are empty statements that must neither fail nor repeat the one before.
  db.ExecuteScript("create table t(v);\n ; insert into t values('a;b'); insert into t values('c');  \n");
  SqliteDataTable table = db.ExecuteQuery("select v from t");
  ASSERT_EQ(table.Rows.size(), 2u);
  EXPECT_EQ(std::get<std::string>(*table[0].Get("v")), "a;b");
  EXPECT_EQ(std::get<std::string>(*table[1].Get("v")), "c");

  // The first failure stops the script.
  EXPECT_THROW(db.ExecuteScript("insert into t values('d'); insert into nowhere values(1); insert into t values('e');"),
               SqliteException);
  // The two earlier rows plus 'd' make three: statements before the failure stay in effect,
  // because the script is not wrapped in a transaction, and 'e' is never reached.
  EXPECT_EQ(db.ExecuteQuery("select v from t").Rows.size(), 3u);
  EXPECT_FALSE(db.IsConnectionOpend());
}

TEST_F(CryptSqliteDatabaseTest, ReadOnlyOpenNeverCreatesAndAFailedOpenIsNotUsable) {
  const std::string missing = Path("missing.db");
  // Constructing the wrapper does not touch the file; the open, and so the failure, happens at the
  // first query.
  SqliteDatabase ro(missing, SqliteOpenMode::ReadOnly);
  try {
    ro.ExecuteQuery("select 1");
    FAIL() << "a missing file opened read-only";
  } catch (const SqliteException& e) {
    EXPECT_EQ(e.SqliteResultCode(), SqliteResult::SQLITE_CANTOPEN);
  }
  EXPECT_FALSE(ro.CheckDatabase());
  EXPECT_FALSE(fs::exists(missing));

  // The native default creates the file, as a first query on a new database expects.
  SqliteDatabase rw(Path("new.db"));
  EXPECT_TRUE(rw.CheckDatabase());
  EXPECT_TRUE(fs::exists(Path("new.db")));

  // 4096 bytes of one letter have no SQLite header. The check has to report that as false instead
  // of throwing.
  std::ofstream(Path("junk.db"), std::ios::binary) << std::string(4096, 'z');
  SqliteDatabase junk(Path("junk.db"), SqliteOpenMode::ReadOnly);
  EXPECT_FALSE(junk.CheckDatabase());
}

TEST_F(CryptSqliteDatabaseTest, TransactionKeepsTheConnectionAndRollbackEndsIt) {
  SqliteDatabase db(Path("a.db"));
  db.ExecuteNonQuery("create table t(v)");
  db.BeginTransaction();
  db.ExecuteNonQuery("insert into t values('a')");
  // A failed statement does not end the transaction: the caller still has to roll back or commit,
  // and the connection must stay open for that.
  EXPECT_THROW(db.ExecuteNonQuery("insert into nowhere values(1)"), SqliteException);
  EXPECT_TRUE(db.IsConnectionOpend());
  EXPECT_TRUE(db.isTransaction());
  db.EndTransactionRollBack();
  EXPECT_FALSE(db.isTransaction());
  EXPECT_FALSE(db.IsConnectionOpend());
  // This query opens a fresh connection and finds the table without 'a', so the insert was really
  // undone and not just hidden.
  EXPECT_TRUE(db.ExecuteQuery("select v from t").Rows.empty());

  db.BeginTransaction();
  db.ExecuteNonQuery("insert into t values('b')");
  db.EndTransactionCommit();
  EXPECT_FALSE(db.IsConnectionOpend());
  EXPECT_EQ(db.ExecuteQuery("select v from t").Rows.size(), 1u);
}

// A kept-open connection runs the same texts again and again (a save's rows): each run binds its
// own values, a query run again from its own rows sees every row, a schema change shows in a
// text run before it, and the connection still closes when asked.
TEST_F(CryptSqliteDatabaseTest, KeptOpenConnectionRunsTheSameTextsAgainWithTheirOwnValues) {
  SqliteDatabase db(Path("a.db"));
  db.SetKeepOpen(true);
  db.ExecuteNonQuery("create table t(k, v)");
  for (const char* k : {"a", "b", "c"}) db.ExecuteNonQuery("insert into t values(?, ?)", {k, std::string(k) + "1"});
  db.ExecuteNonQuery("update t set v = ? where k = ?", {"b2", "b"});
  db.ExecuteNonQuery("update t set v = ? where k = ?", {"c2", "c"});
  auto values = [&] {
    std::vector<std::string> out;
    for (const auto& row : db.ExecuteQuery("select v from t order by k").Rows)
      out.push_back(std::get<std::string>(*row.Get("v")));
    return out;
  };
  EXPECT_EQ(values(), (std::vector<std::string>{"a1", "b2", "c2"}));

  size_t outer = 0;
  std::vector<size_t> inner;
  // The inner query has the same text as the outer one that is still stepping. If both shared one
  // prepared statement, the inner run would reset the outer, which would then start over or stop
  // early; three outer rows, each seeing three inner rows, rule that out.
  db.ForEachRow("select v from t order by k", {}, [&](const SqliteRowView&) {
    ++outer;
    inner.push_back(db.ExecuteQuery("select v from t order by k").Rows.size());
  });
  EXPECT_EQ(outer, 3u);
  EXPECT_EQ(inner, (std::vector<size_t>{3, 3, 3}));
  EXPECT_EQ(values(), (std::vector<std::string>{"a1", "b2", "c2"})) << "the outer query ran again from the start";

  EXPECT_EQ(db.ExecuteQuery("select * from t").Columns.size(), 2u);
  db.ExecuteNonQuery("alter table t add column w");
  // The same text gave two columns before the alter. A statement kept from then must report the
  // new column too.
  EXPECT_EQ(db.ExecuteQuery("select * from t").Columns.size(), 3u);

  // Four values for a table of three columns fail; the kept connection has to go on serving the
  // earlier texts afterwards.
  EXPECT_THROW(db.ExecuteNonQuery("insert into t values(?, ?, ?, ?)", {"d", "x", "y", "z"}), SqliteException);
  EXPECT_EQ(values(), (std::vector<std::string>{"a1", "b2", "c2"}));

  // With no transaction running, switching keep-open off closes the connection at once, so the
  // file and its side files can be removed. The next statement must then work on a new file and
  // not on anything remembered from the old one.
  db.SetKeepOpen(false);
  EXPECT_FALSE(db.IsConnectionOpend());
  fs::remove(Path("a.db"));
  SqliteDatabase::RemoveSideFiles(Path("a.db"));
  db.ExecuteNonQuery("create table t(k)");
  EXPECT_TRUE(db.ExecuteQuery("select k from t").Rows.empty()) << "a new file under the same path";
}

TEST_F(CryptSqliteDatabaseTest, FailedCommitEndsTheTransactionAsARollbackDoes) {
  // Two wrappers on one path hold separate connections, so they lock against each other as two
  // programs would.
  SqliteDatabase writer(Path("a.db")), reader(Path("a.db"));
  writer.ExecuteNonQuery("create table t(v)");
  reader.BeginTransaction();
  reader.ExecuteQuery("select v from t");  // holds a shared lock until it ends
  writer.BeginTransaction();
  writer.ExecuteNonQuery("insert into t values('lost')");
  try {
    // The insert needs only a reserved lock, which SQLite allows beside the reader's shared one.
    // Writing the commit to the file needs an exclusive lock, so the conflict first shows here.
    writer.EndTransactionCommit();
    ADD_FAILURE() << "the commit went through a shared lock";
  } catch (const SqliteException& e) {
    EXPECT_EQ(e.SqliteResultCode(), SqliteResult::SQLITE_BUSY);
  }
  EXPECT_FALSE(writer.isTransaction());
  EXPECT_FALSE(writer.IsConnectionOpend());
  reader.EndTransactionRollBack();
  EXPECT_TRUE(writer.ExecuteQuery("select v from t").Rows.empty()) << "the failed transaction was rolled back";
  writer.BeginTransaction();  // a new transaction starts as usual
  writer.ExecuteNonQuery("insert into t values('kept')");
  writer.EndTransactionCommit();
  EXPECT_EQ(writer.ExecuteQuery("select v from t").Rows.size(), 1u);
}

TEST_F(CryptSqliteDatabaseTest, FailuresCarryTheNativeCode) {
  SqliteDatabase db(Path("a.db"));
  try {
    db.ExecuteQuery("select * from nowhere");
    FAIL();
  } catch (const SqliteException& e) {
    EXPECT_TRUE(e.IsNativeSqliteError());
    // SQLite reports a missing table with the general SQLITE_ERROR code, so the code alone cannot
    // identify it and a separate query on the exception is needed.
    EXPECT_TRUE(e.IsNoSuchTable());
    EXPECT_EQ(e.SqliteResultCode(), SqliteResult::SQLITE_ERROR);
  }
  db.ExecuteNonQuery("create table u(v unique)");
  db.ExecuteNonQuery("insert into u values('a')");
  try {
    db.ExecuteNonQuery("insert into u values('a')");
    FAIL();
  } catch (const SqliteException& e) {
    EXPECT_EQ(e.SqliteResultCode(), SqliteResult::SQLITE_CONSTRAINT);
    EXPECT_FALSE(e.IsNoSuchTable());
  }
  EXPECT_FALSE(db.IsConnectionOpend());
}

TEST_F(CryptSqliteDatabaseTest, ManagerSharesOneWrapperPerSpelling) {
  auto* m = Zel_SQLiteManager::Instance();
  auto a = m->GetDbConnection(Path("a.db"));
  EXPECT_EQ(a, m->GetDbConnection(Path("a.db")));
  // The added "." names the same file in other words. Wrappers are shared by the text of the path,
  // so callers that want one connection and one transaction must spell the path alike.
  EXPECT_NE(a, m->GetDbConnection((dir_ / "." / "a.db").string()));
}

TEST(CryptQuoteIdentifier, DoublesInnerBackQuotes) {
  EXPECT_EQ(QuoteIdentifier("abc"), "`abc`");
  EXPECT_EQ(QuoteIdentifier("a`b"), "`a``b`");
}

}  // namespace
}  // namespace Ludra
