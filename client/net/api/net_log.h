#pragma once
// The transport's log lines, composite-formatted ("{0}", "{1:N0}", ...) and tagged with the caller and
// method. They go to the game's logger manager once it has been set up, else to the console.
#include <string>
#include <vector>

#include "client/core/util/string_format.h"
#include "engine/log.h"

namespace Ludra {

struct NetLog {
  static void LogAutoFormat(engine::LogType type, const std::string& caller, const std::string& method, const std::string& format,
                            const std::vector<Zel::Common::FormatArg>& args = {});
};

}  // namespace Ludra
