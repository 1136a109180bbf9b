#pragma once
// The file logger: entries go into daily UTF-8 log files with a running count, rotated by
// count and size, and can be packed newest-first into one gzip file ending ".dat" for sending.
// Callers never wait for the disk: an entry is queued under a lock and one pooled worker at a
// time writes the queue out. Single entries can be written enciphered with an RSA public key.
//
// Files: <export>/Logs/<LogFileName>_<yyyyMMdd>_<count>.log, packs
// <export>/Logs/<LogFileName>_<yyyyMMdd_HHmmss>.dat. Each entry is two lines:
//   "<time stamp>\t<type>\t[<tag>\t]" and the message (or its cipher text).
// The date in a file name is the device's local date of the entry; the time stamp is the
// entry's time at the configured offset ("yyy-MM-dd HH:mm:ss.fff K").
//
// A file of the same day found at start-up is continued (appended to), never overwritten.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/util/string_format.h"
#include "engine/log.h"
#include "engine/records.h"
#include "engine/time.h"

namespace Zel::Common {

enum class ExportPathType : int32_t { PersistentDataPath = 0, TemporaryCachePath = 1, DataPath = 2, Custom = 3 };
enum class LogWriteMode : int32_t { Normal = 0, Encrypt = 1 };
enum class TimezoneType : int32_t { Japan = 0, Local = 1, UTC = 2, Custom = 3 };

struct LoggerConfig {
  ::Zel::Common::ExportPathType ExportPathType = ::Zel::Common::ExportPathType::PersistentDataPath;
  std::string CustomExportPath;
  std::string LogFileName = "ludra";
  int32_t MaxLogFile = 10;
  int64_t LogFileSizeLimit = 0;  // bytes; below 1: no limit
  bool IsConsoleLogEnable = true;
  bool AutoFlush = true;
  float FlushRate = -1;  // seconds; 0 or less: no timed flushing
  ::Zel::Common::LogWriteMode StartWriteMode = ::Zel::Common::LogWriteMode::Normal;
  std::string RsaPublicKey;  // XML form; empty: no enciphering
  ::Zel::Common::TimezoneType TimezoneType = ::Zel::Common::TimezoneType::Japan;
  int32_t CustomTimezoneHour = 0;
  int32_t CustomTimezoneMinute = 0;
  ENGINE_RECORD(LoggerConfig, ExportPathType, CustomExportPath, LogFileName, MaxLogFile, LogFileSizeLimit, IsConsoleLogEnable,
                AutoFlush, FlushRate, StartWriteMode, RsaPublicKey, TimezoneType, CustomTimezoneHour, CustomTimezoneMinute)
};

// What the logger manager holds of the file logger.
class IFileLogger {
 public:
  virtual ~IFileLogger() = default;
  virtual LogWriteMode writeMode() const = 0;
  virtual void SetWriteMode(LogWriteMode mode) = 0;
  virtual void FlushLog() = 0;
  virtual void ClearAllLogFiles() = 0;
  virtual std::optional<std::vector<std::string>> GetLogFileList(bool needSort, bool isAsc) = 0;
  virtual void ClearAllCompressionFiles() = 0;
  virtual std::optional<std::string> CompressLogFiles() = 0;
};

class FileLogger : public engine::ILogger, public IFileLogger {
 public:
  static constexpr const char* DAY_STRING_FORMAT = "yyyyMMdd";
  static constexpr const char* TIME_STRING_FORMAT = "yyy-MM-dd HH:mm:ss.fff K";
  static constexpr size_t BUFFER_SIZE = 16384;
  static constexpr int64_t MAX_LOG_PACK_SIZE = 7340032;  // 7 MiB
  static constexpr const char* LOG_FILE_EXTENSION = ".log";
  static constexpr const char* COMPRESSION_FILE_EXTENTION = ".dat";
  // An entry's two lines: {0} the time stamp, {1} the log type's name, {2} the tag, then the
  // message (its argument follows the tag's, or the type's without a tag).
  static constexpr const char* LOG_FORMAT = "{0}\t{1}\t\n{2}\n";
  static constexpr const char* LOG_FORMAT_WITH_TAG = "{0}\t{1}\t{2}\t\n{3}\n";
  static constexpr const char* SUB_FOLDER = "Logs";
  static constexpr const char* PACK_TIME_FORMAT = "yyyyMMdd_HHmmss";
  // Written in place of an entry meant to be enciphered when it cannot be.
  static constexpr const char* ENCRYPT_FAILED_PLACEHOLDER = "[enciphered entry withheld: no usable key]";

  // `clock`: the device's wall clock and zone (null: the engine's while one runs, else the
  // system's). It is read by the threads that log.
  explicit FileLogger(const LoggerConfig& config, std::shared_ptr<engine::WallClock> clock = nullptr);
  // Writes out everything queued, then closes the file.
  ~FileLogger() override;
  FileLogger(const FileLogger&) = delete;
  FileLogger& operator=(const FileLogger&) = delete;

  void SetUp(const LoggerConfig& config, bool forceInit);

  // IFileLogger
  LogWriteMode writeMode() const override;
  void SetWriteMode(LogWriteMode mode) override;
  // Waits until the worker has written everything queued so far, then flushes the file.
  void FlushLog() override;
  void ClearAllLogFiles() override;
  // Nothing when the folder is missing or holds no log file.
  std::optional<std::vector<std::string>> GetLogFileList(bool needSort, bool isAsc) override;
  void ClearAllCompressionFiles() override;
  // The pack's path, or nothing when there was nothing to pack or packing failed.
  std::optional<std::string> CompressLogFiles() override;

  const std::string& logFolder() const { return logFolder_; }
  int32_t todayLogFileCount() const;
  std::string currentLogFilePath() const;
  bool isInit() const { return isInit_; }

  // engine::ILogger
  engine::ILogHandler* logHandler() const override { return nullptr; }
  void SetLogHandler(engine::ILogHandler*) override {}
  bool logEnabled() const override { return logEnabled_; }
  void SetLogEnabled(bool v) override { logEnabled_ = v; }
  engine::LogType filterLogType() const override { return filterLogType_; }
  void SetFilterLogType(engine::LogType t) override { filterLogType_ = t; }
  bool IsLogTypeAllowed(engine::LogType t) const override;
  void LogFormat(engine::LogType type, const engine::Object*, const std::string& text) override { LogWrite(type, text, nullptr); }
  void LogException(const std::exception& e, const engine::Object*) override;
  void LogException(const std::exception& e) override { LogException(e, nullptr); }
  void Log(engine::LogType type, const std::string& m) override { LogWrite(type, m, nullptr); }
  void Log(engine::LogType type, const std::string& m, const engine::Object*) override { LogWrite(type, m, nullptr); }
  void Log(engine::LogType type, const std::string& tag, const std::string& m) override { LogWrite(type, m, &tag); }
  void Log(engine::LogType type, const std::string& tag, const std::string& m, const engine::Object*) override {
    LogWrite(type, m, &tag);
  }
  void Log(const std::string& m) override { LogWrite(engine::LogType::Log, m, nullptr); }
  void Log(const std::string& tag, const std::string& m) override { LogWrite(engine::LogType::Log, m, &tag); }
  void Log(const std::string& tag, const std::string& m, const engine::Object*) override {
    LogWrite(engine::LogType::Log, m, &tag);
  }
  void LogWarning(const std::string& tag, const std::string& m) override { LogWrite(engine::LogType::Warning, m, &tag); }
  void LogWarning(const std::string& tag, const std::string& m, const engine::Object*) override {
    LogWrite(engine::LogType::Warning, m, &tag);
  }
  void LogWarning(const std::string& m) { LogWrite(engine::LogType::Warning, m, nullptr); }
  void LogError(const std::string& tag, const std::string& m) override { LogWrite(engine::LogType::Error, m, &tag); }
  void LogError(const std::string& tag, const std::string& m, const engine::Object*) override {
    LogWrite(engine::LogType::Error, m, &tag);
  }
  void LogError(const std::string& m) { LogWrite(engine::LogType::Error, m, nullptr); }
  void LogFormat(engine::LogType type, const std::string& format, const std::vector<FormatArg>& args);

 private:
  struct Core;
  void LogWrite(engine::LogType type, const std::string& message, const std::string* tag);

  std::shared_ptr<Core> core_;
  std::shared_ptr<engine::WallClock> clock_;
  bool logEnabled_ = false;
  bool isInit_ = false;
  engine::LogType filterLogType_ = engine::LogType::Log;
  std::string exportFileDirectory_;
  std::string logFolder_;
  std::string logFileName_;
};

}  // namespace Zel::Common
