/*
 * Runs the readers and the writer on small files in a folder of each test's own. The tests cover
 * CSV and JSON parsing, the refusal of unusable input, and the stored form of a written file. That
 * last test reopens the database and compares it with texts enciphered under the same key.
 */
#include "tools/mdbuild/master_file_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/crypt/database_text_cipher.h"
#include "client/data/crypt/sqlite_database.h"

namespace Ludra::mdbuild {
namespace {

namespace fs = std::filesystem;

class MasterFileBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("ludra_mdbuild_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a crashed run with the same process id may have left.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    std::string p = (dir_ / name).string();
    // Binary mode keeps "\r\n" and invalid bytes exactly as given. The temporary stream is closed
    // at the end of this statement, so the text is on file before a reader opens it.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  fs::path dir_;
};

TEST_F(MasterFileBuilderTest, CsvKeepsQuotesCommasLineBreaksAndEmptyFields) {
  MasterTable t = ReadCsvTable(Write("master_x.csv",
                                     "\xEF\xBB\xBF"
                                     "id,name,note\r\n"
                                     "1,\"a, b\",\"say \"\"hi\"\"\"\r\n"
                                     "\n"
                                     "2,,\"two\nlines\"\n"
                                     "3,c,"));
  EXPECT_EQ(t.name, "master_x");
  EXPECT_EQ(t.columns, (std::vector<std::string>{"id", "name", "note"}));
  // Three rows, because the blank line is skipped and the line break inside quotes does not end a
  // record. ASSERT stops the test before the rows are indexed.
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[0], (std::vector<std::string>{"1", "a, b", "say \"hi\""}));
  EXPECT_EQ(t.rows[1], (std::vector<std::string>{"2", "", "two\nlines"}));
  // The last line has no line break, and its closing comma still yields an empty third value.
  EXPECT_EQ(t.rows[2], (std::vector<std::string>{"3", "c", ""}));
}

TEST_F(MasterFileBuilderTest, JsonColumnsInFirstAppearanceOrder) {
  MasterTable t = ReadJsonTable(Write("master_y.json", R"([{"id": 1, "name": "a"}, {"id": 2, "flag": true, "name": null}])"));
  // "flag" occurs only in the second row, so it comes last and the first row gets an empty text
  // for it.
  EXPECT_EQ(t.columns, (std::vector<std::string>{"id", "name", "flag"}));
  EXPECT_EQ(t.rows[0], (std::vector<std::string>{"1", "a", ""}));
  EXPECT_EQ(t.rows[1], (std::vector<std::string>{"2", "", "1"}));
}

TEST_F(MasterFileBuilderTest, UnusableInputIsRefusedAndNoFileIsLeft) {
  // In order: an unclosed quote, a quote inside a started field, a document that is not an array,
  // a nested array as a value, and an unknown extension.
  EXPECT_THROW(ReadCsvTable(Write("a.csv", "id\n\"open")), std::runtime_error);
  EXPECT_THROW(ReadCsvTable(Write("b.csv", "id\n1\"x\"")), std::runtime_error);
  EXPECT_THROW(ReadJsonTable(Write("c.json", R"({"id": 1})")), std::runtime_error);
  EXPECT_THROW(ReadJsonTable(Write("d.json", R"([{"id": [1]}])")), std::runtime_error);
  EXPECT_THROW(ReadTable(Write("e.txt", "id\n")), std::runtime_error);
  // Values the reader would store wrongly without a word: each a clear error naming the file.
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"f.json", R"([{"id": 1e999}])", "does not fit a double"},
      {"g.json", R"([{"id": 1, "name": "a", "id": 2}])", "\"id\" appears twice"},
      {"h.json", "[{\"name\": \"caf\xC3\"}]", "not valid UTF-8"},
      {"i.csv", "id,name\n1,ok\n2,\xE2\x82\n", ":3: the text is not valid UTF-8"},
      {"j.csv", "id\n\xC0\xAF\n", "not valid UTF-8"},      // an overlong '/'
      {"k.csv", "id\n\xED\xA0\x80\n", "not valid UTF-8"},  // an encoded surrogate
  };
  // In i.csv the byte E2 announces two continuation bytes, but a line break stands in place of the
  // second. The fault is on the third line, hence ":3:" in the expected message.
  for (const auto& c : cases) {
    try {
      ReadTable(Write(c.name, c.text));
      // Reached only when ReadTable did not throw.
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
  }
  // The counterpart to the refusals: a large number that still fits a double, and escapes that the
  // parser turns into UTF-8. Index 1 is "name", the second key.
  EXPECT_EQ(ReadTable(Write("l.json", R"([{"id": 1.5e300, "name": "caf\u00e9 \u2603"}])")).rows[0][1], "café ☃");

  std::string out = (dir_ / "md").string();
  const std::string key = CryptDatabaseSettings::CipherKey();
  // In order: a row that is too short, a repeated column, a table without a name, one without
  // columns, and two tables of one name.
  std::vector<std::vector<MasterTable>> bad = {
      {{"t", {"a", "b"}, {{"1"}}}},         {{"t", {"a", "a"}, {}}}, {{"", {"a"}, {}}}, {{"t", {}, {}}},
      {{"t", {"a"}, {}}, {"t", {"a"}, {}}},
  };
  for (const auto& tables : bad) {
    EXPECT_THROW(WriteMasterFile(tables, out, key), std::runtime_error);
    // Validation comes before any file work, so neither the target nor the temporary file may
    // exist.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out + ".building"));
  }
  // An output that names an existing folder.
  fs::create_directories(out);
  // The table itself is valid, so only the folder in the target's place can cause the refusal.
  EXPECT_THROW(WriteMasterFile({{"t", {"a"}, {{"1"}}}}, out, key), std::runtime_error);
  EXPECT_TRUE(fs::is_directory(out));
  EXPECT_TRUE(fs::is_empty(out));
  EXPECT_FALSE(fs::exists(out + ".building"));
}

TEST_F(MasterFileBuilderTest, EveryNameAndValueIsStoredEnciphered) {
  std::string out = (dir_ / "md").string();
  const std::string key = CryptDatabaseSettings::CipherKey();
  // The quote and the SQL in the second value must come back as plain data, and the empty text
  // must survive enciphering.
  WriteMasterFile({{"master_z", {"id", "name"}, {{"1", "x'); drop table t; --"}, {"2", ""}}}}, out, key);
  DatabaseTextCipher cipher(key);
  SqliteDatabase db(out, SqliteOpenMode::ReadOnly);
  SqliteDataTable names = db.ExecuteQuery("select name from sqlite_master");
  // sqlite_master lists every object of the database, so one row means that nothing but the table
  // was created.
  ASSERT_EQ(names.Rows.size(), 1u);
  // Relies on Encrypt giving the same result for the same text and key; the query below finds the
  // table that way too.
  EXPECT_EQ(std::get<std::string>(names.Rows[0].values[0]), cipher.Encrypt("master_z"));
  SqliteDataTable rows = db.ExecuteQuery("select * from " + QuoteIdentifier(cipher.Encrypt("master_z")));
  EXPECT_EQ(rows.Columns, (std::vector<std::string>{cipher.Encrypt("id"), cipher.Encrypt("name")}));
  ASSERT_EQ(rows.Rows.size(), 2u);
  EXPECT_EQ(cipher.Decrypt(std::get<std::string>(rows.Rows[0].values[1])), "x'); drop table t; --");
  EXPECT_EQ(cipher.Decrypt(std::get<std::string>(rows.Rows[1].values[1])), "");
}

}  // namespace
}  // namespace Ludra::mdbuild
