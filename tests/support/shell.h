#pragma once
// Runs a command through the shell for tests that check our files with real peers (gzip,
// unzip, openssl, sqlite3, our own tools).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace ludra::testing {

struct ShellResult {
  int code = -1;  // the exit status; -1 when the command could not run or was killed
  std::string out;
};

inline ShellResult RunShell(const std::string& command, bool with_stderr = false) {
  ShellResult r;
  std::string full = with_stderr ? command + " 2>&1" : command;
  if (FILE* p = popen(full.c_str(), "r")) {
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return r;
}

// A check against a real peer needs the peer: a missing program fails the test and names it
// (scripts/setup-deps installs every program the tests run), it never skips the check.
//   ASSERT_TRUE(ludra::testing::ProgramInstalled("sqlite3"));
inline ::testing::AssertionResult ProgramInstalled(const std::string& name) {
  if (RunShell("command -v '" + name + "' >/dev/null 2>&1").code == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the program '" << name << "' is not installed (scripts/setup-deps installs it)";
}

}  // namespace ludra::testing
