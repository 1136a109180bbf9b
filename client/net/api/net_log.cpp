/*
 * Formats a message once and writes it, tagged with its caller and method, to the game logger when
 * one is ready and to the engine console otherwise.
 */
#include "client/net/api/net_log.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/logger_manager.h"

namespace Ludra {

void NetLog::LogAutoFormat(engine::LogType type, const std::string& caller, const std::string& method, const std::string& format,
                           const std::vector<Zel::Common::FormatArg>& args) {
  std::string body = Zel::Common::StringFormatUtility::Fmt(format, args);
  // The game's logger once it runs; the engine's console before that.
  if (LudraLoggerManager::Exist() && LudraLoggerManager::Instance()->Logger()) {
    LudraLoggerManager::Log(type, "[" + caller + "." + method + "]" + LudraLoggerManager::CreateLogFormatText({body}));
    return;
  }
  std::string text = "[" + caller + "." + method + "] " + body;
  // The console is used at three levels, so exceptions and asserts become errors and the remaining
  // types plain lines; the logger above receives the type unchanged.
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception:
    case engine::LogType::Assert: engine::Debug::LogError(text); break;
    case engine::LogType::Warning: engine::Debug::LogWarning(text); break;
    default: engine::Debug::Log(text); break;
  }
}

}  // namespace Ludra
