/*
 * Checks that settings saved in one engine run are there in the next, and that a process dying in
 * mid-save leaves the old contents. Each test has its own new folder, which At() passes to every
 * TestWorld it opens.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/prefs.h"
#include "engine/test_world.h"

namespace engine {
namespace {

EngineOptions At(const std::string& dir) {
  EngineOptions o;
  o.persistent_data_path = dir;
  return o;
}

std::string FreshDir() {
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and tmpl holds
  // the real name afterwards.
  std::string tmpl = (std::filesystem::temp_directory_path() / "ludra-prefs-XXXXXX").string();
  EXPECT_NE(mkdtemp(tmpl.data()), nullptr);
  return tmpl;
}

TEST(EnginePrefs, ValuesSurviveARestartWithTheirTypes) {
  std::string dir = FreshDir();
  {
    // The inner block ends this run before a second world opens on the same folder.
    TestWorld w(At(dir));
    PlayerPrefs::SetInt("i", 42);
    PlayerPrefs::SetFloat("f", 0.25f);
    PlayerPrefs::SetString("s", "héllo \"quoted\"");
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  TestWorld w(At(dir));
  EXPECT_EQ(PlayerPrefs::GetInt("i"), 42);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "héllo \"quoted\"");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(PlayerPrefs::GetInt("s", -7), -7) << "a value of another type reads as the default";
  std::filesystem::remove_all(dir);
}

TEST(EnginePrefs, AProcessKilledDuringSaveLeavesThePreviousContents) {
  std::string dir = FreshDir();
  {
    TestWorld w(At(dir));
    PlayerPrefs::SetInt("level", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  // The child works on a copy of the memory, so its value 2 and its hook never reach the parent;
  // only the file is shared.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    TestWorld w(At(dir));
    PlayerPrefs::SetInt("level", 2);
    PlayerPrefs::SaveInterruptHookForTest() = [] { _exit(9); };  // dies between write and rename
    PlayerPrefs::Save();
    // Reached only if Save() returns without the hook ending the process, so status 9 below proves
    // that the hook ran.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 9);
  TestWorld w(At(dir));
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
