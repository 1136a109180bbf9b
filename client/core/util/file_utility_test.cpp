/*
 * Exercises the file helpers against a folder under the test world's data directory. Direct calls
 * are checked at once by their result or exception. Background calls are started as detached tasks
 * on the world's engine, and their callbacks write into locals captured by reference. Such a test
 * must therefore tick until the callbacks have run before it reads those locals or returns.
 */
#include "client/core/util/file_utility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/test_world.h"

namespace fs = std::filesystem;

namespace Zel::Common {
namespace {

class CoreFileUtility : public ::testing::Test {
 protected:
  // Declared before dir because members are initialised in declaration order and dir's initialiser
  // calls world.dataDir().
  engine::TestWorld world;
  fs::path dir = fs::path(world.dataDir()) / "files";
  std::string P(const std::string& name) const { return (dir / name).string(); }
  // Ticks frames while the workers run in real time.
  bool TickUntil(const std::function<bool()>& done) {
    return world.TickUntil(
        [&] {
          // The pause sits inside the condition, so every check gives worker threads some real
          // time; without it simulated frames could race ahead of the disk work.
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return done();
        },
        5000);
  }
};

TEST_F(CoreFileUtility, BackgroundReadsAnswerOnTheMainThreadOnce) {
  // Mixed line ends and no final newline: the line reader must split at both forms, while the text
  // reader must hand them back untouched.
  FileUtility::WriteText(P("a.txt"), "one\r\ntwo\nthree");
  std::optional<std::vector<std::string>> lines;
  std::optional<std::string> text;
  int calls = 0;
  world.engine().StartDetached(FileUtility::ReadTextLinesAsync(P("a.txt"), [&](auto r) {
    lines = r;
    ++calls;
  }));
  world.engine().StartDetached(FileUtility::ReadTextAsync(P("a.txt"), [&](auto r) {
    text = r;
    ++calls;
  }));
  // Waiting on the shared count lets the two reads finish in either order.
  ASSERT_TRUE(TickUntil([&] { return calls == 2; }));
  ASSERT_TRUE(lines && text);
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three"}));  // no byte-order mark, last line kept
  EXPECT_EQ(*text, "one\r\ntwo\nthree");
  // Extra frames after both answers, so that a callback delivered a second time would raise the
  // count.
  world.Ticks(3);
  EXPECT_EQ(calls, 2);
}

TEST_F(CoreFileUtility, BackgroundReadOfMissingFileGivesNothing) {
  bool called = false;
  // Starts with a value, so an empty result later proves that the callback assigned it.
  std::optional<std::vector<uint8_t>> bytes{std::vector<uint8_t>{1}};
  world.engine().StartDetached(FileUtility::ReadBytesAsync(P("missing"), [&](auto r) {
    bytes = r;
    called = true;
  }));
  EXPECT_FALSE(called);  // the answer comes through the main thread's queue, never inside the call
  ASSERT_TRUE(TickUntil([&] { return called; }));
  EXPECT_FALSE(bytes.has_value());

  FileReadResult rec(FileReadType::Text, P("missing"));
  // Runs the read on the test thread, so no ticking is needed. A failed read has to count as
  // finished as well as failed, or a waiter would never stop.
  rec.WorkerProcess(0);
  EXPECT_TRUE(rec.IsFinished());
  EXPECT_TRUE(rec.IsError());
  EXPECT_FALSE(rec.ResultText().has_value());
}

TEST_F(CoreFileUtility, LinesOfEmptyFileAndWriteReplaces) {
  // Nothing in this test creates "sub", so the write has to make the folder itself.
  FileUtility::WriteBytes(P("sub/e.txt"), {});
  EXPECT_TRUE(FileUtility::ReadTextLines(P("sub/e.txt")).empty());
  FileUtility::WriteText(P("sub/e.txt"), "long text");
  // Shorter than the text before it, so leftover bytes would show if the file were not cut down.
  FileUtility::WriteText(P("sub/e.txt"), "x");
  // WriteText puts the three-byte UTF-8 mark first, so one letter takes four bytes on disk.
  EXPECT_EQ(FileUtility::ReadBytes(P("sub/e.txt")), (std::vector<uint8_t>{0xEF, 0xBB, 0xBF, 'x'}));
  // The direct read throws for a missing file, where the background read answers with nothing.
  EXPECT_THROW(FileUtility::ReadText(P("nope")), std::runtime_error);
}

TEST_F(CoreFileUtility, CopyLookCacheCopiesOnlyOnDifference) {
  FileUtility::WriteText(P("src/a.txt"), "A");
  FileUtility::CopyLookCache(P("src/a.txt"), P("dst/a.txt"));  // missing target: copied
  EXPECT_EQ(FileUtility::ReadText(P("dst/a.txt")), "A");
  auto stamp = fs::last_write_time(P("dst/a.txt"));
  // Moved back an hour so that a needless rewrite shows clearly, even on a file system with coarse
  // time stamps.
  fs::last_write_time(P("dst/a.txt"), stamp - std::chrono::hours(1));
  FileUtility::CopyLookCache(P("src/a.txt"), P("dst/a.txt"));  // identical: untouched
  EXPECT_EQ(fs::last_write_time(P("dst/a.txt")), stamp - std::chrono::hours(1));
  // As long as the old content, so comparing sizes alone would miss the change.
  FileUtility::WriteText(P("src/a.txt"), "B");
  FileUtility::WriteText(P("src/deep/.hidden"), "H");
  FileUtility::WriteText(P("src/deep/b.txt"), "b");
  FileUtility::CopyLookCacheForDirectory(P("src"), P("dst"), true);
  EXPECT_EQ(FileUtility::ReadText(P("dst/a.txt")), "B");
  EXPECT_EQ(FileUtility::ReadText(P("dst/deep/b.txt")), "b");
  EXPECT_FALSE(fs::exists(P("dst/deep/.hidden")));
  FileUtility::MoveDirectory(P("dst"), P("moved"));
  EXPECT_FALSE(fs::exists(P("dst")));
  EXPECT_EQ(FileUtility::ReadText(P("moved/deep/b.txt")), "b");
  // The move carried a.txt along, so this target exists and a copy that may not replace it must
  // throw.
  EXPECT_THROW(FileUtility::Copy(P("src/a.txt"), P("moved/a.txt"), false), fs::filesystem_error);
  FileUtility::Delete(P("nothing"));  // a missing file is no error
  FileUtility::DeleteDirectory(P("nothing"), true);
}

TEST_F(CoreFileUtility, CopiesOnTheirOwnThreadReportErrorsAsText) {
  FileUtility::WriteText(P("s.txt"), "s");
  // Optionals tell a callback that has not run yet from one that has, whatever text it was given.
  std::optional<std::string> ok, missing;
  world.engine().StartDetached(FileUtility::CopyAsync(
      P("s.txt"), P("t/s.txt"), [&](std::string e) { ok = e; }, false));
  world.engine().StartDetached(FileUtility::AsyncCopyStreaminAssetTo(
      P("absent"), P("t/x"), [&](std::string e) { missing = e; }, true));
  ASSERT_TRUE(TickUntil([&] { return ok && missing; }));
  EXPECT_EQ(*ok, "");
  EXPECT_EQ(FileUtility::ReadText(P("t/s.txt")), "s");
  // Compared letter for letter, so any change of wording in the message shows up here.
  EXPECT_EQ(*missing, "streaming assets copy failed. dose not exist.");
  std::optional<std::string> again;
  world.engine().StartDetached(FileUtility::CopyAsync(
      P("s.txt"), P("t/s.txt"), [&](std::string e) { again = e; }, false));
  ASSERT_TRUE(TickUntil([&] { return again.has_value(); }));
  EXPECT_NE(*again, "");  // the target exists and may not be replaced
}

TEST_F(CoreFileUtility, RelativePathRemovesTheBaseOnlyAsLeadingComponent) {
  // A missing `want` means no answer at all, which differs from getting the target back unchanged
  // when the base is not its leading part.
  struct Case {
    std::string target, base;
    std::optional<std::string> want;
  } cases[] = {
      {"/data/app/r/x.bin", "/data/app", std::string("r/x.bin")},
      {"/data/app/r/x.bin", "/data/app/", std::string("r/x.bin")},
      {"/data/app", "/data/app", std::string("")},
      {"/data/apple/x.bin", "/data/app", std::string("/data/apple/x.bin")},          // not a component boundary
      {"/other/data/app/x.bin", "/data/app", std::string("/other/data/app/x.bin")},  // not leading
      {"/data/app/r/data/app/x", "/data/app", std::string("r/data/app/x")},          // inner occurrence kept
      {"", "/data", std::nullopt},
      {"/data/x", "", std::nullopt},
  };
  // The printed pair identifies the failing row, since all rows share this one source line.
  for (auto& c : cases) EXPECT_EQ(FileUtility::ConvertRelativePath(c.target, c.base), c.want) << c.target << " | " << c.base;
  // Built from the working directory because that is the base this conversion strips.
  EXPECT_EQ(LocalPathUtility::ToEngineLocalPath((fs::current_path() / "a/b.txt").string()), "a/b.txt");
}

TEST_F(CoreFileUtility, FolderSearches) {
  // The hidden folder is two levels above the file, so looking only at the direct parent would not
  // find it.
  FileUtility::WriteText(P("top/.hid/in/f.txt"), "");
  FileUtility::WriteText(P("top/vis/f.txt"), "");
  EXPECT_TRUE(FileUtility::UnderHideFolder(P("top/.hid/in/f.txt"), P("top")));
  EXPECT_FALSE(FileUtility::UnderHideFolder(P("top/vis/f.txt"), P("top")));
  EXPECT_EQ(FileUtility::GetNearDirectoryByFolderName(P("top/vis/f.txt"), "top"), fs::absolute(P("top")).string());
  EXPECT_EQ(FileUtility::GetNearDirectoryByFolderName(P("top/vis/f.txt"), "zzz"), std::nullopt);
  std::string deep = P("deep");
  // With 52 folders in between, "deep" is the 53rd folder up from the file, counting its own
  // folder as the first.
  for (int i = 0; i < 52; ++i) deep += "/d";
  EXPECT_EQ(FileUtility::GetNearDirectoryByFolderName(deep + "/f.txt", "deep"), std::nullopt);  // beyond 51 folders
  // The pattern is anchored at the end, so it picks the folder "vis" and neither its parent nor
  // anything inside it.
  auto found = FileUtility::SearchDirectoryByRegrex(P("top"), "vis$");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], fs::absolute(P("top/vis")).string());
}

TEST(CoreFileUtilityPaths, SlashesBecomeThePlatformSeparator) {
  // The separator is a wide character on Windows, hence the cast before building a narrow string.
  const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
  EXPECT_EQ(FileUtility::ReplaceDirectorySeparator("a/b/c"), "a" + sep + "b" + sep + "c");
  EXPECT_EQ(FileUtility::ReplaceDirectorySeparator("name"), "name");
}

}  // namespace
}  // namespace Zel::Common
