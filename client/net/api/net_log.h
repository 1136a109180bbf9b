#pragma once
// The transport's log lines, formatted with "{0}" placeholders and tagged with the caller and
// method. They go to the game's logger manager once it has been set up, else to the console.
#include <string>
#include <vector>

#include "engine/log.h"

namespace Ludra {

struct NetLog {
  static void LogAutoFormat(engine::LogType type, const std::string& caller, const std::string& method,
                            const std::string& format, const std::vector<std::string>& args = {});
};

}  // namespace Ludra
