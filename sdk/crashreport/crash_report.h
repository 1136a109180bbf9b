#pragma once
// Stand-in for the crash-reporting service: records the user id, named values (the server
// addresses "api", "master", "res") and logged entries, and mirrors each into the game's log.
#include <string>
#include <utility>
#include <vector>

namespace sdk::crashreport {

class CrashReport {
 public:
  static void SetUserId(const std::string& id);
  static void SetValue(const std::string& name, const std::string& value);
  static void Log(const std::string& entry);
  static const std::string& UserId();
  static const std::vector<std::pair<std::string, std::string>>& Values();
  static const std::vector<std::string>& Entries();
};

}  // namespace sdk::crashreport
