/*
 * Checks Resources::List against a real folder on disk. The fixture writes five files and one
 * empty folder, then starts a world whose resources folder is that directory, so paths in the
 * tests are relative to it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources.h"
#include "engine/test_world.h"

using namespace engine;

namespace {

// A resources folder of its own, so that the listing sees exactly what the test wrote.
class EngineResourcesList : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test processes running side by side out of each other's files.
    folder_ = std::filesystem::temp_directory_path() / ("ludra-resources-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same id may have left.
    std::filesystem::remove_all(folder_);
    for (const char* f : {"clips/walk.anim", "clips/run.anim", "clips/face/smile.anim", "clips/notes.txt", "other/x.json"})
      Write(f, "{}");
    std::filesystem::create_directories(folder_ / "clips" / "empty");
    EngineOptions o;
    o.resources_folder = folder_.string();
    world_ = std::make_unique<TestWorld>(o);
  }
  void TearDown() override {
    // The world goes before the folder it was given.
    world_.reset();
    std::filesystem::remove_all(folder_);
  }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::path p = folder_ / rel;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    std::ofstream(p) << text;
  }
  std::filesystem::path folder_;
  std::unique_ptr<TestWorld> world_;
};

TEST_F(EngineResourcesList, ListsEveryFileBelowTheFolderSortedWithItsExtension) {
  EXPECT_EQ(Resources::List("clips"),
            (std::vector<std::string>{"clips/face/smile.anim", "clips/notes.txt", "clips/run.anim", "clips/walk.anim"}));
  EXPECT_EQ(Resources::List("clips/face/"), std::vector<std::string>{"clips/face/smile.anim"});
  // Four files under "clips" plus "other/x.json"; the empty folder adds nothing.
  EXPECT_EQ(Resources::List("").size(), 5u);
  // What the listing names can be read back as it stands.
  EXPECT_EQ(Resources::LoadText(Resources::List("other")[0]), std::optional<std::string>("{}"));
}

TEST_F(EngineResourcesList, MissingFoldersFilesAndPathsOutsideListNothing) {
  // The first three are missing, empty and a file rather than a folder; the rest are refused by
  // the path check.
  for (const char* path : {"missing", "clips/empty", "clips/walk.anim", "../", "clips/../..", "/tmp"})
    EXPECT_TRUE(Resources::List(path).empty()) << path;
}

}  // namespace
