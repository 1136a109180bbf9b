/*
 * Carries a message from the static Debug calls to a logger, from there to its handler and then to
 * the registered listeners. Debug uses the engine's logger while an engine exists and a fallback
 * otherwise. What the logger turns away reaches neither handler nor listeners. Output to stderr
 * and the listener table are each guarded by a mutex of their own.
 */
#include "engine/log.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "engine/engine.h"
#include "engine/object.h"

namespace engine {

const char* LogTypeName(LogType t) {
  switch (t) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  // Reached only by a value that is none of the enumerators.
  return "Log";
}

bool Logger::IsLogTypeAllowed(LogType t) const {
  if (!enabled_) return false;
  if (t == LogType::Exception) return true;
  // Lower numbers are more severe: a filter of Warning (2) passes Error, Assert and Warning but
  // stops Log (3). Exception is 4 and would fail this test, hence the early return above.
  return static_cast<int>(filter_) >= static_cast<int>(t);
}

void Logger::Emit(LogType type, const std::string& text, const Object* context) {
  if (!IsLogTypeAllowed(type)) return;
  // A null handler only drops the output; listeners are still told.
  if (handler_) handler_->LogFormat(type, context, text);
  Debug::NotifyListeners(text, type);
}

void Logger::LogFormat(LogType type, const Object* context, const std::string& text) { Emit(type, text, context); }

// Skips the filter, as exceptions pass it anyway, and hands the handler the exception itself
// instead of its text.
void Logger::LogException(const std::exception& e, const Object* context) {
  if (!enabled_) return;
  if (handler_) handler_->LogException(e, context);
  Debug::NotifyListeners(e.what(), LogType::Exception);
}

namespace {
std::mutex g_stderr_mutex;

std::string ContextSuffix(const Object* context) {
  // The name may be read only from a live object, so a null or destroyed context gives no suffix.
  if (!context || !IsAlive(context)) return {};
  return " (on '" + context->name() + "')";
}

struct Listeners {
  std::mutex mutex;
  std::map<int, Debug::Listener> map;
  int next = 1;
};
Listeners& TheListeners() {
  // Built on first use, so listeners can be added even while other statics are being initialised.
  static Listeners l;
  return l;
}

// A logger that stands in while no engine exists (before start-up, after shut-down).
Logger& FallbackLogger() {
  // Declared before the logger, which keeps a pointer to it, and therefore destroyed after it.
  static StderrLogHandler h;
  static Logger l(&h);
  return l;
}
}  // namespace

void StderrLogHandler::LogFormat(LogType type, const Object* context, const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(g_stderr_mutex);
    std::fprintf(stderr, "[%s] %s%s\n", LogTypeName(type), text.c_str(), ContextSuffix(context).c_str());
  }
}

void StderrLogHandler::LogException(const std::exception& e, const Object* context) {
  {
    std::lock_guard<std::mutex> lock(g_stderr_mutex);
    std::fprintf(stderr, "[Exception] %s%s\n", e.what(), ContextSuffix(context).c_str());
  }
}

// Chosen anew on each call, so messages move to the engine's logger as soon as there is one.
ILogger& Debug::unityLogger() { return Engine::Exists() ? Engine::Current().logger() : FallbackLogger(); }
void Debug::Log(const std::string& m, const Object* c) { unityLogger().Log(LogType::Log, m, c); }
void Debug::LogWarning(const std::string& m, const Object* c) { unityLogger().Log(LogType::Warning, m, c); }
void Debug::LogError(const std::string& m, const Object* c) { unityLogger().Log(LogType::Error, m, c); }
void Debug::LogAssertion(const std::string& m, const Object* c) { unityLogger().Log(LogType::Assert, m, c); }
void Debug::LogException(const std::exception& e, const Object* c) { unityLogger().LogException(e, c); }

int Debug::AddLogMessageReceived(Listener l) {
  auto& ls = TheListeners();
  std::lock_guard<std::mutex> lock(ls.mutex);
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer listener.
  int id = ls.next++;
  ls.map.emplace(id, std::move(l));
  return id;
}

void Debug::RemoveLogMessageReceived(int id) {
  auto& ls = TheListeners();
  std::lock_guard<std::mutex> lock(ls.mutex);
  ls.map.erase(id);
}

void Debug::NotifyListeners(const std::string& text, LogType type) {
  auto& ls = TheListeners();
  // Listeners are called from a copy, after the lock is released, so one may add or remove
  // listeners without deadlocking.
  std::map<int, Listener> copy;
  {
    std::lock_guard<std::mutex> lock(ls.mutex);
    if (ls.map.empty()) return;
    copy = ls.map;
  }
  for (auto& [id, l] : copy) l(text, std::string(), type);
}

}  // namespace engine
