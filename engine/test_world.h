#pragma once
// Drives an engine frame by frame with a manual clock, for tests and tools. Each world gets a
// fresh persistent data folder under the system's temporary folder, removed at the end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine {

class GameObject;

class TestWorld {
 public:
  struct LogEntry {
    LogType type;
    std::string text;
  };

  explicit TestWorld(EngineOptions options = {});
  ~TestWorld();

  Engine& engine() { return *engine_; }
  // Runs one frame of `dt` seconds (default: 1/60).
  void Tick(double dt = 1.0 / 60.0);
  void Ticks(int frames, double dt = 1.0 / 60.0);
  // Ticks until `done` holds; false when `max_frames` ran out first.
  bool TickUntil(const std::function<bool()>& done, int max_frames = 10000, double dt = 1.0 / 60.0);

  // Finds an object by name or '/'-path from a root, inactive ones included.
  GameObject* Find(const std::string& name_or_path) const;
  const std::string& dataDir() const { return data_dir_; }

  // Console lines seen so far (they are also written to stderr).
  const std::vector<LogEntry>& logs() const { return logs_; }
  bool LogContains(const std::string& fragment) const;
  void ClearLogs() { logs_.clear(); }

 private:
  class Capture;
  std::string data_dir_;
  bool owns_dir_ = false;
  std::unique_ptr<Capture> capture_;
  std::vector<LogEntry> logs_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine
