#pragma once
// Runs a command through the shell for tests that check our files with real peers (gzip,
// unzip, openssl, sqlite3, our own tools).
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

}  // namespace ludra::testing
