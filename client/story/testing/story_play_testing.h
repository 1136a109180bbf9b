#pragma once
// Test support for the story player: a world whose built-in resources folder holds the scripts
// a test writes, the story templates registered, and the see-log lines of the run collected
// with the frame they were reported in.
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/player/story_observer.h"
#include "client/story/player/story_templates.h"
#include "engine/test_world.h"
#include "engine/time.h"

namespace Ludra::testing {

class StoryWorld {
 public:
  StoryWorld() : dir_(MakeDir()), world_(Options(dir_)), seeLog_([this](const std::string& line) { Record(line); }) {
    RegisterStoryTemplates();
  }
  ~StoryWorld() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  engine::TestWorld& world() { return world_; }
  // Writes a script (or any asset) under `key` in the resources folder.
  void Write(const std::string& key, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(dir_) / key;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // The see lines so far, each "<frame> <line>" (the frame counted from the world's start).
  const std::vector<std::string>& lines() const { return lines_; }
  std::vector<std::string> TakeLines() { return std::exchange(lines_, {}); }

 private:
  static std::string MakeDir() {
    static int serial = 0;
    auto dir =
        std::filesystem::temp_directory_path() / ("ludra_story_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(dir);
    return dir.string();
  }
  static engine::EngineOptions Options(const std::string& dir) {
    engine::EngineOptions options;
    options.resources_folder = dir;
    return options;
  }
  void Record(const std::string& line) { lines_.push_back(std::to_string(engine::Time::frameCount()) + " " + line); }

  std::string dir_;
  engine::TestWorld world_;
  std::vector<std::string> lines_;
  StorySeeLog seeLog_;
};

}  // namespace Ludra::testing
