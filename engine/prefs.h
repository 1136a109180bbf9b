#pragma once
// The engine's stored settings: typed key/value pairs kept in the persistent data folder.
// A save writes a temporary file, flushes it and renames it over the old one, so a crash in
// the middle of a save leaves the previous contents.
#include <functional>
#include <string>
#include "engine/hook.h"

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int default_value = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float default_value = 0);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& default_value = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Returns false (and logs) when the file could not be written.
  static bool Save();
  // The file the settings live in.
  static std::string FilePath();
  // Drops what is held in memory; the next read loads the file again.
  static void Reload();
  // For crash tests: runs between writing the temporary file and renaming it; unset: nothing.
  static engine::Hook<void()>& SaveInterruptHookForTest();
};

}  // namespace engine
