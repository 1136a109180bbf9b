#include "client/net/api/net_log.h"

#include "client/core/log/debug_log.h"

namespace Ludra {

void NetLog::LogAutoFormat(engine::LogType type, const std::string& caller, const std::string& method,
                           const std::string& format, const std::vector<std::string>& args) {
  std::string text = "[" + caller + "." + method + "] " + Zel::Common::FormatPlaceholders(format, args);
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception:
    case engine::LogType::Assert: engine::Debug::LogError(text); break;
    case engine::LogType::Warning: engine::Debug::LogWarning(text); break;
    default: engine::Debug::Log(text); break;
  }
}

}  // namespace Ludra
