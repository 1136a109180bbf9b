/*
 * Runs the localization table through loading, lookup and formatting, mostly from table texts held
 * in the code and once from a CSV file in a temporary resources folder. The loaded table is static
 * state that outlives a test, so each test loads its own before it relies on a lookup. Errors are
 * read back from the log of the TestWorld, which is why it is created before the load.
 */
#include "client/core/log/localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/test_world.h"

namespace Ludra {
namespace {

// The header ends in CR LF and the other lines in LF, so the last column must match "English"
// without the carriage return. Short has two fields against the header's three, and Hello comes
// twice.
const char* kTable =
    "Key,Japanese,English\r\n"
    "// a comment line,x,y\n"
    "Hello,こんにちは,Hello\n"
    "Quoted,\"a,b\",\"c,d\"\n"
    "Short,only\n"
    "Escaped,a\\nb,tab\\there\n"
    "Greeting,{0}さん,Hi {0} and {1}\n"
    "Hello,second,second\n"
    "After,後,after\n";

TEST(CoreLocalization, LoadsTheLanguageColumnWithQuotesCommentsAndEscapes) {
  engine::TestWorld world;
  Localization::LoadTable("English", kTable);
  EXPECT_EQ(Localization::Get("Hello"), "Hello");  // the first text of a duplicate key stays
  EXPECT_EQ(Localization::Get("Quoted"), "c,d");
  EXPECT_EQ(Localization::Get("Escaped"), "tab\there");
  EXPECT_EQ(Localization::Get("Short"), "");  // fewer fields than the header: skipped
  EXPECT_EQ(Localization::Get("// a comment line"), "");
  EXPECT_EQ(Localization::Get("After"), "after");  // loading went on past the duplicate
  EXPECT_TRUE(world.LogContains("duplicate key \"Hello\""));
  EXPECT_EQ(Localization::Format("Greeting", "A", "B"), "Hi A and B");
  EXPECT_THROW(Localization::Format("Greeting", "A"), Zel::Common::FormatException);
  EXPECT_EQ(Localization::Format("Missing", 1), "");
  Localization::LoadTable("Japanese", kTable);
  EXPECT_EQ(Localization::Get("Quoted"), "a,b");
  EXPECT_EQ(Localization::Get("Escaped"), "a\nb");
}

TEST(CoreLocalization, MissingLanguageMapsKeysToThemselvesAndBadHeaderEmpties) {
  engine::TestWorld world;
  Localization::LoadTable("French", kTable);
  // The expected text is the key itself, with a capital A; the English column would have given
  // "after".
  EXPECT_EQ(Localization::Get("After"), "After");
  Localization::LoadTable("English", "Title,English\nA,a\n");
  EXPECT_EQ(Localization::Count(), 0u);
  EXPECT_TRUE(world.LogContains("no valid header"));
  Localization::LoadTable("English", "Key,English\nA,a\nB,\"open,x\nC,c\n");
  EXPECT_EQ(Localization::Get("A"), "a");
  EXPECT_EQ(Localization::Get("C"), "");  // an unclosed quote stops the load at its line
  std::vector<std::string> fields;
  // Doubled quotes inside a quoted field neither close it nor collapse to one, so the comma after
  // them still belongs to the field.
  EXPECT_TRUE(Localization::GetSplitString(fields, "k,\"x \"\"q\"\", y\",z"));
  EXPECT_EQ(fields, (std::vector<std::string>{"k", "x \"\"q\"\", y", "z"}));
}

// A key the loaded table lacks is an error naming it, once per key and table; a key asked for
// before any table is loaded, or an empty key, is none.
TEST(CoreLocalization, AMissingKeyIsAnErrorNamingItOncePerTable) {
  engine::TestWorld world;
  Localization::LoadTable("English", "Title,English\nA,a\n");  // a bad header leaves no table
  EXPECT_EQ(Localization::Get("Anything"), "");
  EXPECT_FALSE(world.LogContains("no text for the key"));
  Localization::LoadTable("English", kTable);
  // Counts the matching entries rather than asking whether one exists, so a repeated report shows.
  // The quotes around the key keep one key from matching as part of another.
  auto told = [&](const std::string& key) {
    const std::string line = "Localization: no text for the key \"" + key + "\"";
    return std::count_if(world.logs().begin(), world.logs().end(),
                         [&](const engine::TestWorld::LogEntry& e) { return e.text.find(line) != std::string::npos; });
  };
  EXPECT_EQ(Localization::Get("RoomSettingHelpText"), "");
  EXPECT_EQ(Localization::Format("MissingCount", 3), "");
  EXPECT_EQ(Localization::Get("RoomSettingHelpText"), "");
  EXPECT_EQ(Localization::Get(""), "");
  EXPECT_EQ(Localization::Get("After"), "after");
  EXPECT_EQ(told("RoomSettingHelpText"), 1);
  EXPECT_EQ(told("MissingCount"), 1);
  EXPECT_EQ(told(""), 0);
  EXPECT_EQ(told("After"), 0);
  Localization::LoadTable("Japanese", kTable);  // a new table tells again
  Localization::Get("RoomSettingHelpText");
  // The log still holds the first report, so 2 means one for each table.
  EXPECT_EQ(told("RoomSettingHelpText"), 2);
}

TEST(CoreLocalization, LoadsTheTableResourceAndFormatsPrices) {
  auto dir = std::filesystem::temp_directory_path() / "core_localization_resources";
  std::filesystem::create_directories(dir);
  // The file starts with a UTF-8 byte order mark, which must be dropped for the first field to
  // equal "Key". The temporary stream closes at the end of the statement, so the file is complete
  // before Load reads it.
  std::ofstream(dir / "Localization.csv") << "\xEF\xBB\xBFKey,Japanese\nCommon_Price,{0}円\nCommon_PriceOneliner,¥{0}\n";
  engine::EngineOptions options;
  options.resources_folder = dir.string();
  engine::TestWorld world(options);
  Localization::Load("Japanese");
  EXPECT_EQ(Localization::Price(1234567), "1,234,567円");
  EXPECT_EQ(Localization::PriceOneliner(980), "¥980");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Ludra
