/*
 * Separates deciding whether a message is let through, which is the logger's part, from writing
 * it, which is the handler's. In Logger the plain and tagged overloads all end in the private
 * Emit, which filters, calls the handler and informs the listeners; exceptions take a path of
 * their own. Debug is the static front through which code reaches the current logger and registers
 * listeners.
 */
#pragma once
// The console log: the engine's logger, whose handler is replaceable and writes to stderr by
// default. The client's loggers plug in through the same interfaces.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object;

// The numbers matter: filtering compares them, so renumbering or inserting a value changes what a
// given filter lets through.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
const char* LogTypeName(LogType t);

class ILogHandler {
 public:
  virtual ~ILogHandler() = default;
  // The context comes before the text here, while the Log overloads of ILogger take it last.
  virtual void LogFormat(LogType type, const Object* context, const std::string& text) = 0;
  virtual void LogException(const std::exception& e, const Object* context) = 0;
};

// A logger is itself a handler, so one can be set as the handler of another and then applies its
// own filter as well.
class ILogger : public ILogHandler {
 public:
  virtual ILogHandler* logHandler() const = 0;
  virtual void SetLogHandler(ILogHandler* h) = 0;
  virtual bool logEnabled() const = 0;
  virtual void SetLogEnabled(bool v) = 0;
  virtual LogType filterLogType() const = 0;
  virtual void SetFilterLogType(LogType t) = 0;
  virtual bool IsLogTypeAllowed(LogType t) const = 0;

  virtual void Log(LogType type, const std::string& message) = 0;
  virtual void Log(LogType type, const std::string& message, const Object* context) = 0;
  virtual void Log(LogType type, const std::string& tag, const std::string& message) = 0;
  virtual void Log(LogType type, const std::string& tag, const std::string& message, const Object* context) = 0;
  virtual void Log(const std::string& message) = 0;
  virtual void Log(const std::string& tag, const std::string& message) = 0;
  virtual void Log(const std::string& tag, const std::string& message, const Object* context) = 0;
  virtual void LogWarning(const std::string& tag, const std::string& message) = 0;
  virtual void LogWarning(const std::string& tag, const std::string& message, const Object* context) = 0;
  virtual void LogError(const std::string& tag, const std::string& message) = 0;
  virtual void LogError(const std::string& tag, const std::string& message, const Object* context) = 0;
  using ILogHandler::LogException;
  // Declaring this overload would hide the inherited one that takes a context; the using line
  // above keeps both callable through ILogger.
  virtual void LogException(const std::exception& e) = 0;
};

// The engine's own logger: filter, enable flag and a handler it forwards to.
class Logger : public ILogger {
 public:
  // The handler is not owned: it is never deleted here and must outlive the logger or be replaced
  // first.
  explicit Logger(ILogHandler* handler) : handler_(handler) {}
  ILogHandler* logHandler() const override { return handler_; }
  void SetLogHandler(ILogHandler* h) override { handler_ = h; }
  bool logEnabled() const override { return enabled_; }
  void SetLogEnabled(bool v) override { enabled_ = v; }
  LogType filterLogType() const override { return filter_; }
  void SetFilterLogType(LogType t) override { filter_ = t; }
  bool IsLogTypeAllowed(LogType t) const override;

  // Comes in through the handler interface but is filtered like any other message, since it goes
  // to Emit with the arguments reordered.
  void LogFormat(LogType type, const Object* context, const std::string& text) override;
  void LogException(const std::exception& e, const Object* context) override;
  void LogException(const std::exception& e) override { LogException(e, nullptr); }
  void Log(LogType type, const std::string& message) override { Emit(type, message, nullptr); }
  void Log(LogType type, const std::string& message, const Object* c) override { Emit(type, message, c); }
  void Log(LogType type, const std::string& tag, const std::string& m) override { Emit(type, Tagged(tag, m), nullptr); }
  void Log(LogType type, const std::string& tag, const std::string& m, const Object* c) override {
    Emit(type, Tagged(tag, m), c);
  }
  void Log(const std::string& message) override { Emit(LogType::Log, message, nullptr); }
  void Log(const std::string& tag, const std::string& m) override { Emit(LogType::Log, Tagged(tag, m), nullptr); }
  void Log(const std::string& tag, const std::string& m, const Object* c) override { Emit(LogType::Log, Tagged(tag, m), c); }
  void LogWarning(const std::string& tag, const std::string& m) override { Emit(LogType::Warning, Tagged(tag, m), nullptr); }
  void LogWarning(const std::string& tag, const std::string& m, const Object* c) override {
    Emit(LogType::Warning, Tagged(tag, m), c);
  }
  void LogError(const std::string& tag, const std::string& m) override { Emit(LogType::Error, Tagged(tag, m), nullptr); }
  void LogError(const std::string& tag, const std::string& m, const Object* c) override {
    Emit(LogType::Error, Tagged(tag, m), c);
  }

 private:
  // A tag of "Net" and a message of "lost" give "Net: lost". The text is joined before Emit
  // applies the filter, so a rejected message still costs the concatenation.
  static std::string Tagged(const std::string& tag, const std::string& m) { return tag + ": " + m; }
  void Emit(LogType type, const std::string& text, const Object* context);
  // May be null, in which case nothing is written but listeners are still called.
  ILogHandler* handler_;
  // When false it stops everything, exceptions included, which the filter alone cannot do.
  bool enabled_ = true;
  // Log is the highest value that gets compared, so by default every type passes.
  LogType filter_ = LogType::Log;
};

// Writes "[Type] text" lines to stderr.
class StderrLogHandler : public ILogHandler {
 public:
  // A live context object is named at the end of the line, as in "[Error] text (on 'Door')". Both
  // methods hold the same mutex while writing, so lines from several threads do not mix.
  void LogFormat(LogType type, const Object* context, const std::string& text) override;
  void LogException(const std::exception& e, const Object* context) override;
};

// The console, as code calls it.
class Debug {
 public:
  // The engine's logger or, while there is no engine, a fallback that writes to stderr. Fetch it
  // again for each use instead of keeping the reference across start-up or shut-down of the
  // engine.
  static ILogger& unityLogger();
  static void Log(const std::string& m, const Object* context = nullptr);
  static void LogWarning(const std::string& m, const Object* context = nullptr);
  static void LogError(const std::string& m, const Object* context = nullptr);
  static void LogException(const std::exception& e, const Object* context = nullptr);
  static void LogAssertion(const std::string& m, const Object* context = nullptr);

  // Every message the engine's logger lets through, whatever its handler, for listeners such
  // as file loggers. Listeners may be called from any thread that logs.
  using Listener = std::function<void(const std::string& text, const std::string& stack, LogType type)>;
  // Returns the id that RemoveLogMessageReceived needs; the listener stays registered until then.
  static int AddLogMessageReceived(Listener l);
  // An unknown id is ignored. A notification already under way works on its own copy of the list,
  // so the listener may still be called once after this returns, and what it captures must last
  // that long.
  static void RemoveLogMessageReceived(int id);
  // Logger calls this after its handler, for each message it lets through. Listeners get an empty
  // string as the stack.
  static void NotifyListeners(const std::string& text, LogType type);
};

}  // namespace engine
