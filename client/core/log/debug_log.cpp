/*
 * Passes log calls on to other loggers, to the engine console or to event listeners. The multi
 * logger sends each call through Forward, which checks the switch and the type filter once and
 * then repeats the same overload on every registered logger. The static wrapper goes straight to
 * engine::Debug, formatting first where a format is given. The event logger funnels its calls into
 * Raise, and the level logger funnels its own into one Log that adds markers and picks the console
 * severity.
 */
#include "client/core/log/debug_log.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time.h"

namespace Zel::Common {

// Lower numeric values are more severe, so the filter is an upper bound: with Warning as filter an
// Error entry passes and a Log entry is refused. Exceptions are tested first because they must
// pass whatever the filter is.
bool LogTypeFilter::CheckLogTypeAllowed(const engine::ILogger& logger, LogType type) {
  return type == LogType::Exception || static_cast<int>(logger.filterLogType()) >= static_cast<int>(type);
}

bool MultiLogger::Contains(engine::ILogger* l) const { return std::find(loggers.begin(), loggers.end(), l) != loggers.end(); }
// Erases only the first match. Add accepts duplicates, so a logger added twice still receives
// entries once after one Remove. False means the pointer was not in the list.
bool MultiLogger::Remove(engine::ILogger* l) {
  auto it = std::find(loggers.begin(), loggers.end(), l);
  if (it == loggers.end()) return false;
  loggers.erase(it);
  return true;
}

void MultiLogger::LogFormat(LogType t, const engine::Object* c, const std::string& text) {
  Forward(t, [&](auto* l) { l->LogFormat(t, c, text); });
}
// Exceptions pass the type filter at any setting, so only the enabled switch can stop this call.
void MultiLogger::LogException(const std::exception& e, const engine::Object* c) {
  Forward(LogType::Exception, [&](auto* l) { l->LogException(e, c); });
}
void MultiLogger::LogException(const std::exception& e) {
  Forward(LogType::Exception, [&](auto* l) { l->LogException(e); });
}
void MultiLogger::Log(LogType t, const std::string& m) {
  Forward(t, [&](auto* l) { l->Log(t, m); });
}
void MultiLogger::Log(LogType t, const std::string& m, const engine::Object* c) {
  Forward(t, [&](auto* l) { l->Log(t, m, c); });
}
void MultiLogger::Log(LogType t, const std::string& tag, const std::string& m) {
  Forward(t, [&](auto* l) { l->Log(t, tag, m); });
}
void MultiLogger::Log(LogType t, const std::string& tag, const std::string& m, const engine::Object* c) {
  Forward(t, [&](auto* l) { l->Log(t, tag, m, c); });
}
// A call without a type counts as LogType::Log, so raising the filter to Warning silences it.
void MultiLogger::Log(const std::string& m) {
  Forward(LogType::Log, [&](auto* l) { l->Log(m); });
}
void MultiLogger::Log(const std::string& tag, const std::string& m) {
  Forward(LogType::Log, [&](auto* l) { l->Log(tag, m); });
}
void MultiLogger::Log(const std::string& tag, const std::string& m, const engine::Object* c) {
  Forward(LogType::Log, [&](auto* l) { l->Log(tag, m, c); });
}
void MultiLogger::LogWarning(const std::string& tag, const std::string& m) {
  Forward(LogType::Warning, [&](auto* l) { l->LogWarning(tag, m); });
}
void MultiLogger::LogWarning(const std::string& tag, const std::string& m, const engine::Object* c) {
  Forward(LogType::Warning, [&](auto* l) { l->LogWarning(tag, m, c); });
}
void MultiLogger::LogError(const std::string& tag, const std::string& m) {
  Forward(LogType::Error, [&](auto* l) { l->LogError(tag, m); });
}
void MultiLogger::LogError(const std::string& tag, const std::string& m, const engine::Object* c) {
  Forward(LogType::Error, [&](auto* l) { l->LogError(tag, m, c); });
}

void DebugLog::Log(const std::string& m, const engine::Object* c) { engine::Debug::Log(m, c); }
void DebugLog::Info(const std::string& m) { engine::Debug::Log(m); }
// The text is built before the console is called, so a format that does not fit its arguments
// throws here and nothing is logged.
void DebugLog::LogFormat(const std::string& f, const std::vector<FormatArg>& a) {
  engine::Debug::Log(StringFormatUtility::Fmt(f, a));
}
void DebugLog::LogWarning(const std::string& m) { engine::Debug::LogWarning(m); }
void DebugLog::LogWarningFormat(const std::string& f, const std::vector<FormatArg>& a) {
  engine::Debug::LogWarning(StringFormatUtility::Fmt(f, a));
}
void DebugLog::LogError(const std::string& m, const engine::Object* c) { engine::Debug::LogError(m, c); }
void DebugLog::LogErrorFormat(const std::string& f, const std::vector<FormatArg>& a) {
  engine::Debug::LogError(StringFormatUtility::Fmt(f, a));
}
void DebugLog::LogException(const std::exception& e) { engine::Debug::LogException(e); }

// Listeners of the level's own event run before those of the general event. The general event also
// carries the level, so one listener there can tell the entries apart.
void Zel_Logger::Raise(Zel_LogLevel level, const Event<std::string>& ev, const std::string& text) const {
  if (ev.empty() && OnLoggingEvent.empty()) return;
  if (!ev.empty()) ev.Invoke(text);
  if (!OnLoggingEvent.empty()) OnLoggingEvent.Invoke(level, text);
}

void Zel_Logger::LogException(const std::exception& e, const engine::Object*) {
  // No stack traces in this runtime: the message stands alone after the line break.
  Raise(Zel_LogLevel::Exception, OnLoggingExceptionEvent, std::string(e.what()) + "\n");
}

void Zel_Logger::OnFinalize() {
  // The seven text events share one type and fit in one list; OnLoggingEvent has another signature
  // and is cleared separately below.
  for (auto* ev : {&OnLoggingDebugEvent, &OnLoggingInfoEvent, &OnLoggingNoticeEvent, &OnLoggingWarningEvent, &OnLoggingErrEvent,
                   &OnLoggingExceptionEvent, &OnLoggingAssertionEvent})
    ev->Clear();
  OnLoggingEvent.Clear();
}

void Zel_LevelLogger::Log(Zel_LogLevel level, const std::string& message, const engine::Object* context) {
  int v = static_cast<int>(level);
  // The enum can hold a cast value outside its names, so the range is checked before anything is
  // written.
  if (v < 0 || v > 7) throw std::out_of_range("level");
  std::string text = message;
  // The unfinished marker does not contain "[Zel]", so a text starting with it is prefixed as
  // well. "careful" logged as Warning ends up as "[Warning] [Zel] careful".
  if (text.find(kMarker) == std::string::npos) text = std::string(kMarker) + " " + text;
  if (text.find(kWarningMarker) != std::string::npos) engine::Debug::LogWarning(kMarkerWarning);
  switch (level) {
    case Zel_LogLevel::None:
    case Zel_LogLevel::Debug: engine::Debug::Log(text, context); break;
    case Zel_LogLevel::Info: engine::Debug::Log("[Info] " + text, context); break;
    case Zel_LogLevel::Notice: engine::Debug::Log("[Notice] " + text, context); break;
    case Zel_LogLevel::Warning: engine::Debug::LogWarning("[Warning] " + text, context); break;
    case Zel_LogLevel::Err: engine::Debug::LogError("[Error] " + text, context); break;
    case Zel_LogLevel::Exception: engine::Debug::LogError("[Exception] " + text, context); break;
    // The entry itself is dropped, though the marker warning above has already been written if the
    // text asked for it.
    case Zel_LogLevel::Assertion: break;
  }
}

void Zel_LevelLogger::LogException(const std::exception& e, const engine::Object* c) {
  Log(Zel_LogLevel::Exception, std::string(e.what()) + "\n", c);
}

void Zel_LevelLogger::BeginBenchMark() {
  // Time is read only while an engine exists; without one the start is 0.
  benchmarkStartTime = engine::Engine::Exists() ? engine::Time::realtimeSinceStartup() : 0.0f;
}

}  // namespace Zel::Common
