#pragma once
// The game's single entry point for logging: a scene-wide manager (from the template
// "LoggerManager") that owns the file logger and the dispatcher every entry goes through,
// writes a system-information block and an account block when logging starts, flushes on a
// timer, on pause and on quit, and offers the log-file actions of the settings screens.
// The account block carries no token, key or password.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/file_logger.h"
#include "client/core/native/date_time.h"
#include "client/core/util/string_format.h"
#include "engine/hook.h"

namespace Ludra {

// What the account block shows, from the local save data or from the server's player data.
struct LoggerAccountInfo {
  std::string PlayerName;
  std::string PlayerCode;
  int32_t PaidStone = 0;
  int32_t FreeStone = 0;
};

class LudraLoggerManager : public Zel::Common::Zel_SingletonBehaviour<LudraLoggerManager> {
 public:
  static constexpr const char* Version = "1.2.1";
  static constexpr const char* kTemplatePath = "LoggerManager";
  static constexpr const char* NoServerTimeText = "通信が行われていません";

  // Set on the template.
  Zel::Common::LoggerConfig config;

  // Registers the "LoggerManager" template carrying `config`.
  static void RegisterTemplate(const Zel::Common::LoggerConfig& config);
  // Where the account block's values come from (the user-data layer sets it); without a
  // source the block shows empty values.
  using AccountInfoSource = std::function<LoggerAccountInfo(bool isLocalSaveData)>;
  static engine::Hook<AccountInfoSource>& AccountInfoSourceHook();

  Zel::Common::LogWriteMode LogWriteMode() const;
  void SetLogWriteMode(Zel::Common::LogWriteMode mode);
  bool AutoFlush() const { return hasConfig_ && activeConfig_.AutoFlush; }
  float FlushRate() const { return activeConfig_.FlushRate; }
  bool IsConsoleOutputEnabled() const;
  void SetIsConsoleOutputEnabled(bool on);
  engine::ILogger* Logger() { return logDispatcher_.get(); }
  Zel::Common::IFileLogger* FileLogger() { return fileLogger_.get(); }

  // Once, before the first scene loads; later calls do nothing. Null: the template's config.
  void InitLogger(const Zel::Common::LoggerConfig* config = nullptr);
  void WriteSystemInfo();
  void WritePlayerAccountInfo(bool isLocalSaveData);

  // Logging, through the dispatcher of the instance (nothing before InitLogger).
  static void Log(const std::string& message);
  static void Log(const std::string& tag, const std::string& message);
  static void Log(const std::string& tag, const std::string& message, const engine::Object* context);
  static void Log(engine::LogType logType, const std::string& message);
  static void LogWarning(const std::string& message) { Log(engine::LogType::Warning, message); }
  static void LogWarning(const std::string& tag, const std::string& message, const engine::Object* context = nullptr);
  static void LogError(const std::string& message) { Log(engine::LogType::Error, message); }
  static void LogError(const std::string& tag, const std::string& message, const engine::Object* context = nullptr);
  static void LogFormat(engine::LogType logType, const std::string& format, const std::vector<Zel::Common::FormatArg>& args);
  static void LogFormat(engine::LogType logType, const engine::Object* context, const std::string& format,
                        const std::vector<Zel::Common::FormatArg>& args);
  static void LogException(const std::exception& e, const engine::Object* context = nullptr);
  // "[Caller.method]" and the arguments (every one but the last in brackets, the last after a space).
  template <class Caller, class... A>
  static void LogAutoFormat(engine::LogType logType, const Caller* caller, const std::string& methodName, const A&... args) {
    std::string name = caller ? Zel::Common::detail::SimpleTypeName(typeid(*caller)) : std::string("null");
    Log(logType, "[" + name + "." + methodName + "]" + CreateLogFormatText({Zel::Common::FormatArg(args).Format("")...}));
  }
  template <class... A>
  static void LogAutoFormatSimple(engine::LogType logType, const A&... args) {
    Log(logType, CreateLogFormatText({Zel::Common::FormatArg(args).Format("")...}));
  }
  // Written enciphered, whatever the current write mode.
  static void LogEncrypt(const std::string& message);
  static void LogEncrypt(const std::string& tag, const std::string& message, const engine::Object* context = nullptr);
  static void FlushLog();
  static void ClearLogFiles();
  static void ClearCompressionFiles();
  static std::optional<std::string> CompressLogFiles();
  static std::optional<std::vector<std::string>> GetLogFileList(bool needSort, bool isAsc);
  static void LogSystemInfoPlayerAccountInfo();
  static std::string CreateLogFormatText(const std::vector<std::string>& args);

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 protected:
  std::string PrefabPath() const override { return kTemplatePath; }

 private:
  static LudraLoggerManager* Live();
  void DisableAndFlush();

  std::unique_ptr<Zel::Common::FileLogger> fileLogger_;
  std::unique_ptr<Zel::Common::MultiLogger> logDispatcher_;
  Zel::Common::LoggerConfig activeConfig_;
  bool hasConfig_ = false;
  Zel::Common::DateTime lastFlushTime_;
};

}  // namespace Ludra
