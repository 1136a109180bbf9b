/*
 * Checks filtering, forwarding, event order and console text of the loggers. The first two tests
 * use a recording logger whose handler stores lines in memory, so the order and wording of the
 * output can be compared exactly. The last two create an engine test world, and the final one
 * searches its captured log for text.
 */
#include "client/core/log/debug_log.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

namespace Zel::Common {
namespace {

// The base is built without a handler because the member `handler` does not exist yet at that
// point; the constructor body attaches it afterwards.
class Recording : public engine::Logger {
 public:
  struct Handler : engine::ILogHandler {
    std::vector<std::string> lines;
    void LogFormat(LogType t, const engine::Object*, const std::string& s) override {
      // Stores the type name, a colon and the finished text, as in "Warning:tag: kept".
      lines.push_back(std::string(engine::LogTypeName(t)) + ":" + s);
    }
    void LogException(const std::exception& e, const engine::Object*) override {
      lines.push_back(std::string("Exception:") + e.what());
    }
  } handler;
  Recording() : engine::Logger(nullptr) { SetLogHandler(&handler); }
};

TEST(Loggers, MultiLoggerFiltersThenForwardsToEveryLoggerInOrder) {
  Recording a, b;
  MultiLogger m(&a, &b);
  m.SetFilterLogType(LogType::Warning);
  // A call without a type is a Log entry, which the Warning filter refuses.
  m.Log("dropped");
  m.LogWarning("tag", "kept");
  m.LogException(std::runtime_error("always"));
  EXPECT_EQ(a.handler.lines, (std::vector<std::string>{"Warning:tag: kept", "Exception:always"}));
  EXPECT_EQ(b.handler.lines, a.handler.lines);
  // With the switch off even an Error, which passes the filter, must not arrive; the count stays
  // at 2.
  m.SetLogEnabled(false);
  m.LogError("t", "off");
  EXPECT_EQ(a.handler.lines.size(), 2u);
  m.Init();
  EXPECT_TRUE(m.logEnabled());
  EXPECT_EQ(m.filterLogType(), LogType::Log);
  // The setter is ignored by design, so the getter still returns null.
  m.SetLogHandler(&a.handler);
  EXPECT_EQ(m.logHandler(), nullptr);
}

TEST(Loggers, TypeFilterTable) {
  Recording l;
  struct Row {
    LogType filter, entry;
    bool allowed;
  } rows[] = {
      {LogType::Log, LogType::Log, true},         {LogType::Warning, LogType::Log, false},
      {LogType::Warning, LogType::Error, true},   {LogType::Error, LogType::Warning, false},
      {LogType::Error, LogType::Exception, true}, {LogType::Assert, LogType::Error, true},
  };
  // The same logger is reused, so each row sets its filter before checking.
  for (auto r : rows) {
    l.SetFilterLogType(r.filter);
    EXPECT_EQ(LogTypeFilter::CheckLogTypeAllowed(l, r.entry), r.allowed)
        << static_cast<int>(r.filter) << " vs " << static_cast<int>(r.entry);
  }
}

TEST(Loggers, ZelLoggerRaisesLevelEventThenGeneralEvent) {
  engine::TestWorld w;
  auto* z = Zel_Logger::Instance();
  std::vector<std::string> seen;
  z->LogError("nobody listens");
  z->OnLoggingEvent.Add([&](Zel_LogLevel l, const std::string& s) { seen.push_back(std::to_string(int(l)) + s); });
  z->LogError("e");
  // Err has the number 5, followed by the text "e"; the earlier call had no listener and left no
  // trace.
  EXPECT_EQ(seen, (std::vector<std::string>{"5e"}));
  z->OnLoggingWarningEvent.Add([&](const std::string& s) { seen.push_back("w:" + s); });
  z->LogWarningFormat("{0}-{1}", {"a", "b"});
  z->LogInfoFormat("ignored {0}", {"x"});
  // The warning's own event comes first, then the general one with level 4. LogInfoFormat adds
  // nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"5e", "w:a-b", "4a-b"}));
}

TEST(Loggers, DebugLogAndLevelLoggerReachTheConsole) {
  engine::TestWorld w;
  DebugLog::Assert(false, "never shown");
  DebugLog::LogAssertion("never shown");
  DebugLog::LogErrorFormat("bad {0}", {"thing"});
  DebugLog::LogWarningFormat("{0:N0} of {1:0.00}", {1234567, 2.5});  // the client's one formatter
  // One argument has only index 0, so "{1}" cannot be filled.
  EXPECT_THROW(DebugLog::LogFormat("{1}", {"only one"}), FormatException);
  EXPECT_THROW(Zel_Logger::Instance()->LogErrorFormat("{0} {2}", {"a", "b"}), FormatException);
  Zel_LevelLogger::LogWarning("careful");
  Zel_LevelLogger::LogAssertion("never shown");
  EXPECT_FALSE(w.LogContains("never shown"));
  EXPECT_TRUE(w.LogContains("bad thing"));
  EXPECT_TRUE(w.LogContains("1,234,567 of 2.50"));
  EXPECT_TRUE(w.LogContains("[Warning] [Zel] careful"));
  // 8 is the first value above the permitted range.
  EXPECT_THROW(Zel_LevelLogger::Log(static_cast<Zel_LogLevel>(8), "x"), std::out_of_range);
}

}  // namespace
}  // namespace Zel::Common
