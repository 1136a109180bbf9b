// Script text to rows: header, version row, blocks, row ids, cell pairing, and the writer's
// CSV read back by the client's reader.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/resources/testing/resources_test_fixture.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "tools/story/story_script_builder.h"

namespace Zel::Adventure {
namespace {

using Ludra::StoryScriptBuilder;

std::vector<std::string> Ids(const AdventureRowList& rows) {
  std::vector<std::string> ids;
  for (const auto& r : rows) ids.push_back(r->Id());
  return ids;
}

std::vector<std::string> Commands(const AdventureRowList& rows) {
  std::vector<std::string> names;
  for (const auto& r : rows) names.push_back(r->CommandName());
  return names;
}

TEST(StoryScriptRows, HeaderOnlyGivesNoRows) {
  LudraAdventureResourceLoader loader;
  EXPECT_TRUE(loader.ParseStringData("Command,Text,Arg1\n", "").empty());
  // The framework's own parser, called without a loader, gets Windows line ends and a trailing
  // blank line, neither of which may become a row.
  EXPECT_TRUE(Zel_AdventureCsvParser::ParseStringData("Command,Text\r\n\r\n").empty());
}

TEST(StoryScriptRows, RowOfOtherCellCountHasNoTipsAndIsReported) {
  LudraAdventureResourceLoader loader;
  StoryScriptProblems problems;
  // The first data row has three cells under two headers, so its cells cannot be paired with
  // names. It still comes back as a row, with every getter giving an empty text, and the row after
  // it is paired as usual.
  auto rows = loader.ParseStringData("Command,Text\nMessage,hello,extra\nMessage,hi\n", "", &problems);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0]->DataTips().empty());
  EXPECT_EQ(rows[0]->CommandName(), "");
  EXPECT_EQ(rows[0]->Text(), "");
  EXPECT_EQ(rows[1]->Text(), "hi");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].RowId, "row_1");
}

TEST(StoryScriptRows, EmptyRowsAreSkippedAndNeverTheHeader) {
  LudraAdventureResourceLoader loader;
  // Records 0 and 1 are empty, the second because cells of blanks count as empty, so the header is
  // record 2. Record 3 is empty again and Message is record 4.
  auto rows = loader.ParseStringData(",,\n , ,\nCommand,Text,Arg1\n,,\nMessage,a,\n", "");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->CommandName(), "Message");
  // Ids count every record the reader returned: empty rows, the header, this row.
  EXPECT_EQ(rows[0]->Id(), "row_4");
}

TEST(StoryScriptRows, RowIdsCountRecordsNotCommands) {
  LudraAdventureResourceLoader loader;
  // The version row is record 0 and the header record 1, so the first Message is row_2.
  auto rows = loader.ParseStringData("@version,1\nCommand,Text\nMessage,a\n\nMessage,b\n", "");
  // The blank line between the rows is an (empty) record of its own, so the second row is 4.
  EXPECT_EQ(Ids(rows), (std::vector<std::string>{"row_2", "row_4"}));
  // The first row is the header whatever follows: "Text" in the next row is plain data, although
  // it is also the name of a standard column.
  auto plain = loader.ParseStringData("Command\nText\n", "");
  EXPECT_EQ(Ids(plain), (std::vector<std::string>{"row_1"}));
}

TEST(StoryScriptRows, DuplicateColumnsReadTheFirstAndCellsAreReadOnce) {
  LudraAdventureResourceLoader loader;
  auto rows = loader.ParseStringData("Command,Text,Text,Memo\nMessage,first,second,note\n", "");
  ASSERT_EQ(rows.size(), 1u);
  auto& row = *rows[0];
  EXPECT_EQ(row.Text(), "first");
  EXPECT_EQ(row.GetTipValue("Text"), "first");
  EXPECT_EQ(row.GetTipValue("Memo"), "note");
  EXPECT_EQ(row.GetTipValue("memo"), "");  // keys are case-sensitive
  EXPECT_EQ(row.Arg1(), "");               // a column the header lacks
  EXPECT_EQ(row.CommandName(), "Message");
  // The new tips would make the command "Text", but CommandName was already read above and keeps
  // its first value. Tips set after a cell has been read do not change that cell.
  row.SetDataTips({{"Command", "Text"}});
  EXPECT_EQ(row.CommandName(), "Message");
}

struct BlockCase {
  const char* name;
  std::string blockId;
  std::vector<std::string> commands;
};

TEST(StoryScriptBlocks, OnlyTheChosenBlocksRows) {
  StoryScriptBuilder b;
  // Block 3 has block 2's marker inside it but only one end marker before "after", so asking for
  // block 3 gives "three", the marker "#block_2" and "inner", and stops there. Block 30 has no end
  // marker at all.
  b.Command("Message", {{"Text", "before"}})
      .BlockBegin("1")
      .Command("Message", {{"Text", "one"}})
      .BlockEnd()
      .BlockBegin("3")
      .Command("Message", {{"Text", "three"}})
      .BlockBegin("2")
      .Command("Message", {{"Text", "inner"}})
      .BlockEnd()
      .Command("Message", {{"Text", "after"}})
      .BlockBegin("30")
      .Command("Message", {{"Text", "thirty"}});
  const std::string script = b.Build();
  // Asking for "30" also tests that "#block_3", which comes earlier, does not start the block, and
  // "03" must not be read as the number 3.
  const std::vector<BlockCase> cases = {
      {"block 3 stops at the first end; other markers inside are rows", "3", {"Message", "#block_2", "Message"}},
      {"block 1", "1", {"Message"}},
      {"no end: to the end of the text", "30", {"Message"}},
      {"absent block", "4", {}},
      {"block ids are exact", "03", {}},
      {"no block id: markers are data rows",
       "",
       {"Message", "#block_1", "Message", "#block_end", "#block_3", "Message", "#block_2", "Message", "#block_end", "Message",
        "#block_30", "Message"}},
  };
  for (const auto& c : cases) {
    LudraAdventureResourceLoader loader;
    // A block id with no marker gives an empty list here, not an exception.
    auto rows = loader.ParseStringData(script, c.blockId);
    EXPECT_EQ(Commands(rows), c.commands) << c.name;
  }
  // Block 3 holding other blocks' markers and no end of its own: everything after its marker.
  StoryScriptBuilder open;
  open.Command("Message").BlockBegin("3").Command("BGMPlay").BlockBegin("1").Command("Message").BlockBegin("2");
  LudraAdventureResourceLoader openLoader;
  EXPECT_EQ(Commands(openLoader.ParseStringData(open.Build(), "3")),
            (std::vector<std::string>{"BGMPlay", "#block_1", "Message", "#block_2"}));

  LudraAdventureResourceLoader loader;
  // The command names alone cannot tell one Message from another, so the texts show that the rows
  // come from block 3. Index 1 is the inner marker, which is why "inner" is at 2.
  auto three = loader.ParseStringData(script, "3");
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0]->Text(), "three");
  EXPECT_EQ(three[2]->Text(), "inner");
}

struct VersionCase {
  const char* name;
  std::string script;
  bool fails;
  int32_t version;
  size_t rows;
};

TEST(StoryScriptVersion, VersionRows) {
  // The number must fill the trimmed second cell: " 7 " and "-3" are read, while "2a", "1.5" and
  // an empty or absent cell fail. When fails is true, version and rows are not looked at.
  const std::vector<VersionCase> cases = {
      {"before the header", "@version,12\nCommand,Text\nMessage,a\n", false, 12, 1},
      {"cells are trimmed", "@version, 7 \nCommand\nMessage\n", false, 7, 1},
      {"negative", "@version,-3\nCommand\n", false, -3, 0},
      {"no version row", "Command\nMessage\n", false, 0, 1},
      {"after the header it is a data row", "Command,Text\n@version,5\n", false, 0, 1},
      {"another directive is skipped", "@note,hello\nCommand\nMessage\n", false, 0, 1},
      {"not a number", "@version,two\nCommand\n", true, 0, 0},
      {"a number and more", "@version,2a\nCommand\n", true, 0, 0},
      {"decimal point", "@version,1.5\nCommand\n", true, 0, 0},
      {"empty second cell", "@version,\nCommand\n", true, 0, 0},
      {"no second cell", "@version\nCommand\n", true, 0, 0},
  };
  for (const auto& c : cases) {
    LudraAdventureResourceLoader loader;
    if (c.fails) {
      // A malformed version row throws out of ParseStringData and gives up the whole script,
      // unlike a row with the wrong cell count, which is only reported.
      EXPECT_THROW(loader.ParseStringData(c.script, ""), StoryScriptError) << c.name;
      continue;
    }
    auto rows = loader.ParseStringData(c.script, "");
    EXPECT_EQ(loader.LoadCsvVersion(), c.version) << c.name;
    EXPECT_EQ(rows.size(), c.rows) << c.name;
    // Initlize puts the version back to 0, so a loader used again does not keep the number of the
    // script before.
    loader.Initlize();
    EXPECT_EQ(loader.LoadCsvVersion(), 0);
  }
}

TEST(StoryScriptBuilderRoundTrip, CellsComeBackAsWritten) {
  // Texts that a CSV writer must quote or double: commas, quotes, both kinds of line break and
  // outer blanks, which must survive untrimmed. The empty text still makes a row, because its
  // Command cell is filled.
  const std::vector<std::string> cells = {"a, b", "say \"hi\"", "two\nlines",    "", "  padded  ", "\"",
                                          ",",    "plain",      "end\r\nwindows"};
  StoryScriptBuilder b({"Memo", "Arg1", "Command", "Text"});  // any order, an extra column
  b.Version(3);
  // Memo gets the text with "!" added, so swapped columns would show. "Unknown" is not in the
  // header and must be dropped: written out, it would make the cell count differ and leave an
  // entry in problems.
  for (const auto& cell : cells) b.Command("Message", {{"Text", cell}, {"Memo", cell + "!"}, {"Unknown", "x"}});
  // The colour "255,0,10,128" and the position "[-100,50.5]" contain commas themselves, so each
  // has to come back as a single cell.
  b.Command("Message",
            {{"Text", StoryScriptBuilder::PositionText(-100, 50.5f)}, {"Arg1", StoryScriptBuilder::ColorText(255, 0, 10, 128)}});
  LudraAdventureResourceLoader loader;
  StoryScriptProblems problems;
  auto rows = loader.ParseStringData(b.Build(), "", &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(loader.LoadCsvVersion(), 3);
  ASSERT_EQ(rows.size(), cells.size() + 1);
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(rows[i]->Text(), cells[i]) << i;
    EXPECT_EQ(rows[i]->GetTipValue("Memo"), cells[i] + "!") << i;
    EXPECT_EQ(rows[i]->CommandName(), "Message");
  }
  EXPECT_EQ(rows.back()->Text(), "[-100,50.5]");
  EXPECT_EQ(rows.back()->Arg1(), "255,0,10,128");
}

TEST(StoryScriptLoad, KeysOutsideTheAssetTreeLoadNothing) {
  // Two dots are refused only as a whole path part: "adv/..scenario/x" passes because they merely
  // begin a name, while "adv/.." does not. Absolute paths, drive letters, backslashes and the
  // empty key are refused as well.
  const std::vector<std::pair<std::string, bool>> keys = {{"adv/scenario/main_01", true},
                                                          {"adv/..scenario/x", true},
                                                          {"../adv/x", false},
                                                          {"adv/../../x", false},
                                                          {"adv/..", false},
                                                          {"/etc/passwd", false},
                                                          {"C:/x", false},
                                                          {"adv\\..\\x", false},
                                                          {"", false}};
  for (const auto& [key, safe] : keys) EXPECT_EQ(LudraAdventureResourceLoader::IsSafeAssetKey(key), safe) << key;

  engine::TestWorld world;
  LudraAdventureResourceLoader loader;
  int calls = 0;
  // Starts as true so that only the callback, called without rows, can make the check below pass.
  bool gotRows = true;
  engine::Steps load = loader.LoadAsync("../secret", nullptr, [&](std::optional<AdventureRowList> rows) {
    ++calls;
    gotRows = rows.has_value();
  });
  // No world tick runs in this loop and no resource manager is set up by this test, so the refusal
  // has to come from the key alone.
  while (load.MoveNext()) {}
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(gotRows);
  EXPECT_TRUE(world.LogContains("../secret"));
}

// Through the resource manager, as the game loads a script: the rows of the wanted block, or no
// rows for a missing asset or a malformed version row.
TEST(StoryScriptLoad, ThroughTheResourceManager) {
  engine::TestWorld world;
  // The fixture logic stands behind the resource manager, and each script must be published under
  // its key before it is loaded.
  auto logic = std::make_shared<Zel::ResourceControl::testing::FixtureLogic>(world.dataDir() + "/res");
  Zel::ResourceControl::Zel_ResourceManager::Instance()->Initialize(logic);
  auto publish = [&](const std::string& key, const std::string& text) {
    logic->Publish(key, std::vector<uint8_t>(text.begin(), text.end()));
  };
  StoryScriptBuilder good;
  good.Version(4).Command("Message").BlockBegin("2").Command("BGMPlay").BlockEnd();
  publish("adv/scenario/good", good.Build());
  publish("adv/scenario/bad", StoryScriptBuilder().VersionCell("x").Command("Message").Build());
  publish("adv/scenario/plain", "Command\nMessage\n#block_1\n");
  auto owner = engine::GameObject::Create("story");

  struct Result {
    int calls = 0;
    std::optional<AdventureRowList> rows;
  };
  // Runs one load to its end and returns what the callback got. It takes the base loader, so both
  // loader classes can be passed. The call count tells a load that failed (1 call, no rows) from
  // one that never finished (0 calls).
  auto load = [&](Zel_AdventureResourceLoader& loader, const std::string& key) {
    Result result;
    engine::Steps steps = loader.LoadAsync(key, owner, [&](std::optional<AdventureRowList> rows) {
      ++result.calls;
      result.rows = std::move(rows);
    });
    // Each pass ticks the world and sleeps 200 microseconds to give the load time to progress. The
    // limit of 2000 passes makes a stuck load end as a failed check instead of a hang.
    for (int frame = 0; frame < 2000 && steps.MoveNext(); ++frame) {
      world.Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return result;
  };
  std::string blockId = "2";
  // The loader holds a function, not a text, and the lambda refers to blockId, so changing the
  // variable below changes the block for the next load with the same loader.
  LudraAdventureResourceLoader loader([&] { return blockId; });
  auto ok = load(loader, "adv/scenario/good");
  EXPECT_EQ(ok.calls, 1);
  ASSERT_TRUE(ok.rows.has_value());
  // The script has Message before block 2 and BGMPlay inside it, so one row is left. The version
  // row stands outside the block and is read all the same.
  ASSERT_EQ(ok.rows->size(), 1u);
  EXPECT_EQ((*ok.rows)[0]->CommandName(), "BGMPlay");
  EXPECT_EQ(loader.LoadCsvVersion(), 4);

  // With no block id the whole text is wanted, so the load below can fail only over the version
  // row.
  blockId.clear();
  // The exception that ParseStringData throws must not leave LoadAsync: it becomes one callback
  // without rows and a log line with the asset key. The version row is the first record, hence
  // row_0.
  auto bad = load(loader, "adv/scenario/bad");
  EXPECT_EQ(bad.calls, 1);
  EXPECT_FALSE(bad.rows.has_value());
  EXPECT_TRUE(world.LogContains("Command Parse Failed. resourceValue : adv/scenario/bad: row_0: the version row"));

  // This key was never published. The callback must still come once, so that a caller waiting for
  // it can go on.
  auto missing = load(loader, "adv/scenario/none");
  EXPECT_EQ(missing.calls, 1);
  EXPECT_FALSE(missing.rows.has_value());

  // The framework's loader reads a text asset plainly: block markers are ordinary rows.
  Zel_AdventureResourceLoader plain;
  auto all = load(plain, "adv/scenario/plain");
  ASSERT_TRUE(all.rows.has_value());
  EXPECT_EQ(Commands(*all.rows), (std::vector<std::string>{"Message", "#block_1"}));
}

}  // namespace
}  // namespace Zel::Adventure
