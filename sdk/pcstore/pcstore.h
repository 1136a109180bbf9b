#pragma once
// Stand-in for the PC store editions: the command line the store's launcher starts the game with
// (scripted by tests), and the native window glue, which records the sizes it was asked for.
// Both start afresh at every engine run.
#include <cstdint>
#include <string>
#include <vector>

namespace sdk::pcstore {

class LaunchArguments {
 public:
  // The process's arguments, the program path first (none by default).
  static const std::vector<std::string>& Get();
  static void Set(std::vector<std::string> args);
};

struct WindowState {
  int32_t width = 0, height = 0, minWidth = 0, minHeight = 0;
  bool fixed = false;
};

class Window {
 public:
  static void Set(int32_t width, int32_t height, int32_t minWidth, int32_t minHeight);
  static void Reset();
  static void RevertSize();
  static const WindowState& State();
  static const std::vector<std::string>& Records();
};

}  // namespace sdk::pcstore
