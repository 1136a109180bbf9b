/*
 * Offers several ways to log that share the engine's log types but keep separate state.
 * MultiLogger holds a switch, a filter and a list of loggers, and each call must pass the first
 * two before it reaches the list. Zel_Logger writes nothing itself: it raises events, so its
 * output depends on who has subscribed. DebugLog and Zel_LevelLogger are static and write to the
 * engine console without consulting those filters or events. Some format and assertion calls are
 * deliberately empty bodies that accept their arguments and do nothing.
 */
#pragma once
// Loggers on the engine's logger interface: the common type filter, a logger that forwards to
// several others, the game's static console wrapper, the framework's event logger and the
// console logger by level.
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/core/app/zel_plain_singleton.h"
#include "client/core/util/event.h"
#include "client/core/util/string_format.h"
#include "engine/log.h"

namespace Zel::Common {

using engine::LogType;

// Kept apart from the loggers so that different ILogger implementations can apply one rule from
// their own IsLogTypeAllowed.
struct LogTypeFilter {
  // True for an exception, or when the logger's filter is not below the type.
  static bool CheckLogTypeAllowed(const engine::ILogger& logger, LogType type);
};

// Holds plain pointers and never deletes them. Each logger must therefore be non-null and stay
// alive until it is removed or the list is cleared.
class MultiLogger : public engine::ILogger {
 public:
  // Room for two avoids a reallocation for the common pair; it is no limit, and the other
  // constructors all pass through here.
  MultiLogger() { loggers.reserve(2); }
  explicit MultiLogger(engine::ILogger* a) : MultiLogger() { Add(a); }
  MultiLogger(engine::ILogger* a, engine::ILogger* b) : MultiLogger() {
    Add(a);
    Add(b);
  }
  explicit MultiLogger(const std::vector<engine::ILogger*>& list) : MultiLogger() { AddRange(list); }

  // Restores the switch and the filter to their starting values but leaves the registered loggers
  // in place.
  void Init() {
    enabled_ = true;
    filter_ = LogType::Log;
  }
  // There is no check for duplicates: a logger added twice receives each entry twice.
  void Add(engine::ILogger* l) { loggers.push_back(l); }
  void AddRange(const std::vector<engine::ILogger*>& list) { loggers.insert(loggers.end(), list.begin(), list.end()); }
  bool Contains(engine::ILogger* l) const;
  bool Remove(engine::ILogger* l);
  void ClearLogger() { loggers.clear(); }
  template <class Fn>
  void ForEachLogger(Fn&& fn) const {
    // Ignores the switch and the filter. The callback must not add or remove loggers, since
    // changing the vector would invalidate the iteration.
    for (auto* l : loggers) fn(l);
  }
  // The switch comes first, so turning logging off stops exceptions too, although the type filter
  // lets them through.
  bool CanOutputLog(LogType t) const { return enabled_ && IsLogTypeAllowed(t); }

  engine::ILogHandler* logHandler() const override { return nullptr; }
  void SetLogHandler(engine::ILogHandler*) override {}  // a multi logger has no handler of its own
  bool logEnabled() const override { return enabled_; }
  void SetLogEnabled(bool v) override { enabled_ = v; }
  LogType filterLogType() const override { return filter_; }
  void SetFilterLogType(LogType t) override { filter_ = t; }
  bool IsLogTypeAllowed(LogType t) const override { return LogTypeFilter::CheckLogTypeAllowed(*this, t); }

  void LogFormat(LogType type, const engine::Object* c, const std::string& text) override;
  void LogException(const std::exception& e, const engine::Object* c) override;
  void LogException(const std::exception& e) override;
  void Log(LogType type, const std::string& m) override;
  void Log(LogType type, const std::string& m, const engine::Object* c) override;
  void Log(LogType type, const std::string& tag, const std::string& m) override;
  void Log(LogType type, const std::string& tag, const std::string& m, const engine::Object* c) override;
  void Log(const std::string& m) override;
  void Log(const std::string& tag, const std::string& m) override;
  void Log(const std::string& tag, const std::string& m, const engine::Object* c) override;
  void LogWarning(const std::string& tag, const std::string& m) override;
  void LogWarning(const std::string& tag, const std::string& m, const engine::Object* c) override;
  void LogError(const std::string& tag, const std::string& m) override;
  void LogError(const std::string& tag, const std::string& m, const engine::Object* c) override;

  std::vector<engine::ILogger*> loggers;

 private:
  // The common path of the logging overrides. The callable receives one logger at a time, in the
  // order of adding, and repeats the caller's overload on it, so tag and context arrive unmerged.
  template <class Fn>
  void Forward(LogType t, Fn&& fn) {
    if (!CanOutputLog(t)) return;
    for (auto* l : loggers) fn(l);
  }
  bool enabled_ = true;
  // Starting at Log lets Log, Warning, Assert and Error entries through.
  LogType filter_ = LogType::Log;
};

// The game's console wrapper, called from everywhere. The *Format calls fill their text by
// composite formatting (StringFormatUtility) and raise FormatException when it does not fit.
struct DebugLog {
  static void Log(const std::string& message, const engine::Object* context = nullptr);
  static void Info(const std::string& message);
  static void LogFormat(const std::string& format, const std::vector<FormatArg>& args);
  static void LogWarning(const std::string& message);
  static void LogWarningFormat(const std::string& format, const std::vector<FormatArg>& args);
  static void LogError(const std::string& message, const engine::Object* context = nullptr);
  static void LogErrorFormat(const std::string& format, const std::vector<FormatArg>& args);
  static void LogException(const std::exception& e);
  // Assertions write nothing.
  static void Assert(bool, const std::string&, const engine::Object* = nullptr) {}
  // Empty like Assert, so callers may leave these calls in place without any console output.
  static void LogAssertion(const std::string&) {}
};

// The numbers matter: Zel_LevelLogger::Log checks the range 0 to 7 on them, and listeners of
// OnLoggingEvent may turn them into text or compare them.
enum class Zel_LogLevel : int32_t {
  None = 0,
  Debug = 1,
  Info = 2,
  Notice = 3,
  Warning = 4,
  Err = 5,
  Exception = 6,
  Assertion = 7
};

class Zel_Logger : public Zel_Singleton<Zel_Logger> {
 public:
  // Raised for every level after the level's own event, with the level as first argument.
  Event<Zel_LogLevel, std::string> OnLoggingEvent;
  Event<std::string> OnLoggingDebugEvent, OnLoggingInfoEvent, OnLoggingNoticeEvent, OnLoggingWarningEvent, OnLoggingErrEvent,
      OnLoggingExceptionEvent, OnLoggingAssertionEvent;

  // The context object is accepted so that the call matches the other loggers, but it is not
  // passed on to listeners. Plain Log counts as Debug, not Info.
  void Log(const std::string& m, const engine::Object* = nullptr) { Raise(Zel_LogLevel::Debug, OnLoggingDebugEvent, m); }
  void LogInfo(const std::string& m, const engine::Object* = nullptr) { Raise(Zel_LogLevel::Info, OnLoggingInfoEvent, m); }
  void LogNotice(const std::string& m, const engine::Object* = nullptr) { Raise(Zel_LogLevel::Notice, OnLoggingNoticeEvent, m); }
  void LogWarning(const std::string& m, const engine::Object* = nullptr) {
    Raise(Zel_LogLevel::Warning, OnLoggingWarningEvent, m);
  }
  void LogError(const std::string& m, const engine::Object* = nullptr) { Raise(Zel_LogLevel::Err, OnLoggingErrEvent, m); }
  void LogAssertion(const std::string& m, const engine::Object* = nullptr) {
    Raise(Zel_LogLevel::Assertion, OnLoggingAssertionEvent, m);
  }
  void LogException(const std::exception& e, const engine::Object* = nullptr);
  // Formatting happens before anyone checks for listeners, so a bad format throws even when nobody
  // has subscribed.
  void LogNoticeFormat(const std::string& f, const std::vector<FormatArg>& a) { LogNotice(StringFormatUtility::Fmt(f, a)); }
  void LogWarningFormat(const std::string& f, const std::vector<FormatArg>& a) { LogWarning(StringFormatUtility::Fmt(f, a)); }
  void LogErrorFormat(const std::string& f, const std::vector<FormatArg>& a) { LogError(StringFormatUtility::Fmt(f, a)); }
  void LogAssertionFormat(const std::string& f, const std::vector<FormatArg>& a) { LogAssertion(StringFormatUtility::Fmt(f, a)); }
  // This call and LogInfoFormat discard their arguments unformatted. A format that does not fit
  // therefore raises nothing here, unlike in the Format calls above.
  void LogFormat(const std::string&, const std::vector<FormatArg>&) {}
  void LogInfoFormat(const std::string&, const std::vector<FormatArg>&) {}

 protected:
  void OnFinalize() override;

 private:
  // `ev` must be the event that belongs to `level`; the pairing is made by the callers and not
  // checked.
  void Raise(Zel_LogLevel level, const Event<std::string>& ev, const std::string& text) const;
};

// A console logger by level.
struct Zel_LevelLogger {
  // One value shared by the whole program, so a new BeginBenchMark overwrites the start of the one
  // before.
  static inline float benchmarkStartTime = 0;
  // Put in front of a text that does not already carry it.
  static constexpr const char* kMarker = "[Zel]";
  // A text carrying this marker also writes kMarkerWarning to the console.
  static constexpr const char* kWarningMarker = "[Zel:unfinished]";
  static constexpr const char* kMarkerWarning = "[Zel] an unfinished code path was logged";

  // Fails with std::out_of_range for a level outside 0..7.
  static void Log(Zel_LogLevel level, const std::string& message, const engine::Object* context = nullptr);
  // Calls without a level are Debug entries, which the console shows with the "[Zel]" marker but
  // no level label.
  static void Log(const std::string& m, const engine::Object* c = nullptr) { Log(Zel_LogLevel::Debug, m, c); }
  static void LogInfo(const std::string& m, const engine::Object* c = nullptr) { Log(Zel_LogLevel::Info, m, c); }
  static void LogNotice(const std::string& m, const engine::Object* c = nullptr) { Log(Zel_LogLevel::Notice, m, c); }
  static void LogWarning(const std::string& m, const engine::Object* c = nullptr) { Log(Zel_LogLevel::Warning, m, c); }
  static void LogError(const std::string& m, const engine::Object* c = nullptr) { Log(Zel_LogLevel::Err, m, c); }
  // Passes through the common Log, where the Assertion level writes no entry.
  static void LogAssertion(const std::string& m, const engine::Object* c = nullptr) { Log(Zel_LogLevel::Assertion, m, c); }
  static void LogException(const std::exception& e, const engine::Object* c = nullptr);
  static void LogFormat(const std::string&, const std::vector<FormatArg>&) {}
  static void Assert(bool, const std::string&) {}
  static void AssertFormat(bool, const std::string&, const std::vector<FormatArg>&) {}
  // The overload with a text leaves benchmarkStartTime untouched; only the one without arguments
  // sets it.
  static void BeginBenchMark(const std::string&, const engine::Object*) {}
  static void BeginBenchMark();
  static void LogBenchMark(const std::string&, const engine::Object* = nullptr) { BeginBenchMark(); }
};

}  // namespace Zel::Common
