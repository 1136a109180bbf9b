/*
 * Writes log entries to daily, size-limited files from a worker thread, and can pack those files
 * into one gzip file. LogWrite stamps an entry on the calling thread and queues it; if the worker
 * is idle, that call starts it, and Core::Loop drains the queue in order. For each entry the loop
 * builds the line, enciphers the message if asked, picks or opens the file and writes. The writer,
 * count and cipher are used by the loop without a lock, so setup, flushing and closing first wait
 * for it to finish. Opening a file also removes the oldest ones beyond the limit.
 */
#include "client/core/log/file_logger.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <tuple>

#include "client/core/log/debug_log.h"
#include "client/core/log/rsa_block_cipher.h"
#include "client/core/native/date_time.h"
#include "client/core/util/file_utility.h"
#include "client/core/util/thread_pool.h"
#include "engine/application.h"
#include "engine/engine.h"

namespace fs = std::filesystem;

namespace Zel::Common {
namespace {

// Ticks are 100 ns counted from the start of year 1; this is the tick count at 1 January 1970,
// added or subtracted when converting Unix milliseconds.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Everything that depends on the moment of the call is captured here, so a delay in the worker
// changes neither the time nor the write mode of an entry.
struct LogCommand {
  engine::LogType type = engine::LogType::Log;
  bool hasTag = false;
  std::string tag;
  std::string message;
  int64_t unixMs = 0;        // UTC
  int32_t deviceOffset = 0;  // seconds; gives the entry's local date (the file's day)
  LogWriteMode writeMode = LogWriteMode::Normal;
};

// Reports a failure of the logger itself on the engine console, from the main thread.
void ReportToConsole(const std::string& text) {
  if (engine::Engine::Exists())
    engine::Engine::Current().Post([text] { engine::Debug::LogError(text); });
  else
    std::fprintf(stderr, "[Error] %s\n", text.c_str());
}

// The order files were begun in: the date and count in their names (files named otherwise
// first, by name).
struct FileOrder {
  std::string date;
  int64_t count = 0;
  std::string name;
  // Dates have a fixed eight digits, so comparing them as text gives calendar order. The count is
  // compared as a number, which puts file 10 after file 9.
  bool operator<(const FileOrder& o) const { return std::tie(date, count, name) < std::tie(o.date, o.count, o.name); }
};

// For base name "app", the stem "app_20240131_12" leaves "20240131_12": the underscore is at index
// 8, the date is "20240131" and the count 12. A name that breaks this pattern keeps an empty date
// and count 0, and so sorts first.
FileOrder OrderOf(const std::string& baseName, const fs::path& file) {
  FileOrder o;
  o.name = file.filename().string();
  std::string prefix = baseName + "_";
  std::string stem = file.stem().string();
  if (stem.compare(0, prefix.size(), prefix) != 0) return o;
  std::string rest = stem.substr(prefix.size());  // yyyyMMdd_count
  size_t us = rest.find('_');
  if (us != 8 || rest.size() <= 9) return o;
  for (size_t i = 0; i < rest.size(); ++i)
    if (i != 8 && !std::isdigit(static_cast<unsigned char>(rest[i]))) return o;
  o.date = rest.substr(0, 8);
  o.count = std::stoll(rest.substr(9));
  return o;
}

// A supplied clock replaces the system time, which lets a caller control stamps and file days.
int64_t NowMs(const std::shared_ptr<engine::WallClock>& clock) {
  if (clock) return clock->UnixMilliseconds();
  return (DateTime::UtcNow().Ticks() - kUnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}
int32_t NowOffset(const std::shared_ptr<engine::WallClock>& clock) {
  return clock ? clock->UtcOffsetSeconds() : DateTime::DeviceUtcOffsetSeconds();
}

}  // namespace

// The worker's side: the queue (under the lock) and everything only the writing loop touches
// (the writer, the count, the cipher), which the main thread reaches only after waiting for
// the loop to finish.
struct FileLogger::Core {
  std::mutex mutex;
  std::condition_variable finished;
  std::deque<LogCommand> queue;
  // `busy` and `done` change together under the mutex: `busy` tells LogWrite whether to start a
  // worker, `done` is what WaitIdle waits for.
  bool busy = false;
  bool done = true;  // the finished mark; starts set, so a flush before any entry does not wait
  // Atomic because it is read and set outside the mutex. The loop does not read it but uses the
  // copy in each command.
  std::atomic<LogWriteMode> writeMode{LogWriteMode::Normal};

  std::unique_ptr<RsaBlockCipher> cipher;
  std::string folder, fileName;
  int32_t maxLogFile = 10;
  int64_t sizeLimit = 0;
  bool autoFlush = true;
  int64_t stampOffsetTicks = 0;
  int32_t todayLogFileCount = 1;
  std::FILE* writer = nullptr;
  std::string openPathNoSuffix;
  std::string openPath;
  int64_t openSize = 0;
  int64_t stampMs = 0;
  std::string stampText;

  ~Core() { CloseWriter(); }

  void Start(const std::shared_ptr<Core>& self) {
    // The work item holds its own reference, so the mutex and the queue outlive a FileLogger
    // destroyed while the loop is just returning.
    ThreadPool::QueueUserWorkItem([self] { self->Loop(); });
  }

  // Takes what is queued, writes it in order, and goes on until the queue stays empty; only
  // then is the worker marked finished, so nothing queued meanwhile is left behind.
  void Loop() {
    std::deque<LogCommand> batch;
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        // The empty check and the idle marks share one lock. An entry is therefore either seen
        // here or finds `busy` false and starts a new worker.
        if (queue.empty()) {
          busy = false;
          done = true;
          finished.notify_all();
          return;
        }
        // Swapping keeps the lock short: callers can go on queueing while this batch is written to
        // disk.
        batch.swap(queue);
      }
      for (auto& cmd : batch) {
        // Caught per entry, so one failure loses that entry only and the rest of the batch is
        // still tried.
        try {
          Write(cmd);
        } catch (const std::exception& e) {
          ReportToConsole(std::string("FileLogger: an entry could not be written: ") + e.what());
        }
      }
      batch.clear();
      // Flushed once per batch rather than per line. Without autoFlush, lines stay in the buffer
      // until it fills, FlushLog runs or the file is closed.
      if (autoFlush && writer) std::fflush(writer);
    }
  }

  // Must not be called from the loop itself, which would wait for its own end. The idle state
  // lasts only until the next LogWrite, so worker fields have to be used before more is logged.
  void WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [this] { return done; });
  }

  // The day comes from the device's offset, not from the stamp's time zone. An entry at 20:00 UTC
  // on 1 January 1970 with offset 32400 (9 hours) falls at 05:00 the next day and goes to the file
  // of 19700102.
  std::string PathNoSuffix(const LogCommand& cmd) const {
    DateTime local(kUnixEpochTicks + (cmd.unixMs + int64_t{cmd.deviceOffset} * 1000) * TimeSpan::TicksPerMillisecond);
    return (fs::path(folder) / (fileName + "_" + local.ToString(DAY_STRING_FORMAT))).string();
  }

  std::string Line(const LogCommand& cmd) {
    std::string message = cmd.message;
    if (cmd.writeMode == LogWriteMode::Encrypt) {
      // An entry meant to be enciphered is never written in the clear.
      if (!cipher) {
        ReportToConsole("FileLogger: an entry meant to be enciphered was withheld: no public key");
        message = ENCRYPT_FAILED_PLACEHOLDER;
      } else {
        try {
          message = cipher->Encrypt(cmd.message);
        } catch (const std::exception& e) {
          ReportToConsole(std::string("FileLogger: an entry meant to be enciphered was withheld: ") + e.what());
          message = ENCRYPT_FAILED_PLACEHOLDER;
        }
      }
    }
    // The empty test covers the first entry and the first one after SetUp, which clears the text
    // because the stamp's offset may have changed.
    if (cmd.unixMs != stampMs || stampText.empty()) {  // entries of the same millisecond share their stamp
      stampMs = cmd.unixMs;
      stampText =
          DateTimeOffset::FromUtcTicks(kUnixEpochTicks + cmd.unixMs * TimeSpan::TicksPerMillisecond, TimeSpan(stampOffsetTicks))
              .ToString(TIME_STRING_FORMAT);
    }
    std::string type = engine::LogTypeName(cmd.type);
    if (cmd.hasTag) return StringFormatUtility::Fmt(LOG_FORMAT_WITH_TAG, {stampText, type, cmd.tag, message});
    return StringFormatUtility::Fmt(LOG_FORMAT, {stampText, type, message});
  }

  void Write(const LogCommand& cmd) {
    // The line is built before the file is chosen, so a formatting failure opens or rotates
    // nothing.
    std::string line = Line(cmd);
    GetWriter(cmd);
    if (std::fwrite(line.data(), 1, line.size(), writer) != line.size()) throw std::runtime_error("write failed");
    openSize += static_cast<int64_t>(line.size());
  }

  // Ensures that an open writer fits the entry. A new day restarts the count at 1, a full file
  // raises it. Size is tested before writing, so a file may pass the limit by its last entry: with
  // limit 1000 and 990 bytes written, a 50-byte line still goes in, and the next entry opens a new
  // file. A limit below 1 means no limit.
  void GetWriter(const LogCommand& cmd) {
    std::string path = PathNoSuffix(cmd);
    if (writer) {
      if (path != openPathNoSuffix) {
        todayLogFileCount = 1;
        CloseWriter();
      } else if (sizeLimit >= 1 && openSize >= sizeLimit) {
        ++todayLogFileCount;
        CloseWriter();
      }
    }
    while (!writer) {
      fs::create_directories(folder);
      openPath = path + "_" + std::to_string(todayLogFileCount) + LOG_FILE_EXTENSION;
      // Appending: a file of the same day already on disk is continued, never overwritten.
      writer = std::fopen(openPath.c_str(), "ab");
      if (!writer) throw std::runtime_error("cannot open " + openPath);
      // The buffer has to be set before any other operation on the stream.
      std::setvbuf(writer, nullptr, _IOFBF, BUFFER_SIZE);
      // The position after opening for append is not reliably the end, so seek there first; the
      // size must include what an earlier run wrote.
      std::fseek(writer, 0, SEEK_END);
      openSize = std::ftell(writer);
      openPathNoSuffix = path;
      if (sizeLimit >= 1 && openSize >= sizeLimit) {  // an earlier run filled it already
        ++todayLogFileCount;
        CloseWriter();
        continue;
      }
      // Runs after the new file exists, so that it counts among the files to keep.
      RotateFiles();
    }
  }

  void CloseWriter() {
    if (!writer) return;
    if (std::fclose(writer) != 0) ReportToConsole("FileLogger: closing " + openPath + " failed");
    // Cleared even when closing failed, since the stream may not be used after fclose. It also
    // makes a second CloseWriter harmless. `openPath` keeps the last path.
    writer = nullptr;
  }

  // A missing folder gives an empty list, and the order is whatever the file system returns.
  std::vector<fs::path> Files(const std::string& extension) const {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (auto& e : fs::directory_iterator(folder, ec)) {
      std::string name = e.path().filename().string();
      if (e.is_regular_file() && name.starts_with(fileName + "_") && name.ends_with(extension)) out.push_back(e.path());
    }
    return out;
  }

  std::vector<fs::path> SortedLogFiles(bool ascending) const {
    auto files = Files(LOG_FILE_EXTENSION);
    std::sort(files.begin(), files.end(),
              [&](const fs::path& a, const fs::path& b) { return OrderOf(fileName, a) < OrderOf(fileName, b); });
    if (!ascending) std::reverse(files.begin(), files.end());
    return files;
  }

  // Deletes the oldest files beyond `maxLogFile`; the file being written (the newest) always stays.
  void RotateFiles() {
    auto files = SortedLogFiles(true);
    // At least one file is kept even for a limit of 0 or less. With 12 files and a limit of 10,
    // the loop removes indexes 0 and 1 and stops when 10 remain.
    const size_t keep = static_cast<size_t>(std::max(maxLogFile, 1));
    std::error_code ec;
    for (size_t i = 0; i < files.size() && files.size() - i > keep; ++i) fs::remove(files[i], ec);
  }
};

// ----------------------------------------------------------------------------- FileLogger

FileLogger::FileLogger(const LoggerConfig& config, std::shared_ptr<engine::WallClock> clock)
    : core_(std::make_shared<Core>()), clock_(std::move(clock)) {
  SetUp(config, false);
}

FileLogger::~FileLogger() {
  // Queued entries are written out before the file is closed.
  core_->WaitIdle();
  core_->CloseWriter();
}

void FileLogger::SetUp(const LoggerConfig& config, bool forceInit) {
  if (isInit_ && !forceInit) return;
  // The fields set below are read by the loop without a lock, so it must be idle and the old file
  // closed before they change.
  core_->WaitIdle();
  core_->CloseWriter();
  switch (config.ExportPathType) {
    case ExportPathType::PersistentDataPath: exportFileDirectory_ = FileUtility::PersistentDataPath(); break;
    case ExportPathType::TemporaryCachePath: exportFileDirectory_ = engine::Application::temporaryCachePath(); break;
    case ExportPathType::DataPath: exportFileDirectory_ = engine::Application::dataPath(); break;
    case ExportPathType::Custom: exportFileDirectory_ = config.CustomExportPath; break;
  }
  logFileName_ = config.LogFileName;
  logFolder_ = (fs::path(exportFileDirectory_) / SUB_FOLDER).string();
  auto& c = *core_;
  c.folder = logFolder_;
  c.fileName = logFileName_;
  c.maxLogFile = config.MaxLogFile;
  c.sizeLimit = config.LogFileSizeLimit;
  c.autoFlush = config.AutoFlush;
  if (config.RsaPublicKey.empty()) {
    c.cipher.reset();
    // Without a key the configured start mode is ignored and entries begin in the clear mode.
    c.writeMode = LogWriteMode::Normal;
  } else {
    c.writeMode = config.StartWriteMode;
    try {
      c.cipher = std::make_unique<RsaBlockCipher>(config.RsaPublicKey);
    } catch (const std::exception& e) {
      c.cipher.reset();  // enciphered entries are then withheld, never written in the clear
      ReportToConsole(std::string("FileLogger: the RSA public key is unusable: ") + e.what());
    }
  }
  int32_t deviceOffset = NowOffset(clock_);
  switch (config.TimezoneType) {
    case TimezoneType::Japan: c.stampOffsetTicks = 9 * TimeSpan::TicksPerHour; break;
    // The offset is fixed here for the stamps until the next SetUp, while each entry still carries
    // its own current offset for the file's day.
    case TimezoneType::Local: c.stampOffsetTicks = int64_t{deviceOffset} * TimeSpan::TicksPerSecond; break;
    case TimezoneType::UTC: c.stampOffsetTicks = 0; break;
    case TimezoneType::Custom:
      // Hours and minutes are added with their signs: 5 and 30 give 198,000,000,000 ticks, and a
      // zone 3:30 behind UTC needs -3 and -30.
      c.stampOffsetTicks =
          config.CustomTimezoneHour * TimeSpan::TicksPerHour + config.CustomTimezoneMinute * TimeSpan::TicksPerMinute;
      break;
  }
  c.stampText.clear();
  // Needs the folder, base name and file limit set above. It comes before the count is read, so
  // the count is taken from files that remain.
  c.RotateFiles();
  ClearAllCompressionFiles();
  logEnabled_ = true;
  isInit_ = true;
  filterLogType_ = engine::LogType::Log;
  // Today's next count: the newest file's count when it is of today.
  LogCommand now;
  now.unixMs = NowMs(clock_);
  now.deviceOffset = deviceOffset;
  c.todayLogFileCount = 1;
  // Newest first, and names without a date come last, so the first file lacks a date only if no
  // file follows the pattern. If it is today's number 3, writing continues in number 3, and
  // GetWriter moves on to 4 if that is full.
  auto files = c.SortedLogFiles(false);
  if (!files.empty()) {
    FileOrder o = OrderOf(logFileName_, files[0]);
    std::string today = c.PathNoSuffix(now);
    if (!o.date.empty() && (fs::path(logFolder_) / (logFileName_ + "_" + o.date)).string() == today)
      c.todayLogFileCount = static_cast<int32_t>(o.count);
  }
}

LogWriteMode FileLogger::writeMode() const { return core_->writeMode.load(); }
void FileLogger::SetWriteMode(LogWriteMode mode) { core_->writeMode = mode; }

bool FileLogger::IsLogTypeAllowed(engine::LogType t) const { return LogTypeFilter::CheckLogTypeAllowed(*this, t); }

void FileLogger::LogException(const std::exception& e, const engine::Object*) {
  LogWrite(engine::LogType::Exception, std::string("Exception: ") + e.what(), nullptr);
}

// Formats before the filter is checked, so a format that does not fit throws to the caller even
// for a type that would be dropped.
void FileLogger::LogFormat(engine::LogType type, const std::string& format, const std::vector<FormatArg>& args) {
  LogWrite(type, StringFormatUtility::Fmt(format, args), nullptr);
}

void FileLogger::LogWrite(engine::LogType type, const std::string& message, const std::string* tag) {
  if (!logEnabled_ || !IsLogTypeAllowed(type)) return;
  LogCommand cmd;
  cmd.type = type;
  if (tag) {
    cmd.hasTag = true;
    cmd.tag = *tag;
  }
  cmd.message = message;
  cmd.unixMs = NowMs(clock_);
  cmd.deviceOffset = NowOffset(clock_);
  cmd.writeMode = core_->writeMode.load();  // the mode of the call, whatever it is changed to later
  bool start = false;
  {
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->queue.push_back(std::move(cmd));
    if (!core_->busy) {
      core_->busy = true;
      core_->done = false;
      start = true;
    }
  }
  // Started after the lock is released, because the loop takes the same mutex first.
  if (start) core_->Start(core_);
}

void FileLogger::FlushLog() {
  core_->WaitIdle();
  // Needed when autoFlush is off; there is no writer before the first entry or after a close.
  if (core_->writer) std::fflush(core_->writer);
}

int32_t FileLogger::todayLogFileCount() const {
  core_->WaitIdle();
  return core_->todayLogFileCount;
}

std::string FileLogger::currentLogFilePath() const {
  core_->WaitIdle();
  return core_->openPath;
}

// Returns no value instead of an empty list when there are no files. `isAsc` has an effect only
// together with `needSort`.
std::optional<std::vector<std::string>> FileLogger::GetLogFileList(bool needSort, bool isAsc) {
  auto files = needSort ? core_->SortedLogFiles(isAsc) : core_->Files(LOG_FILE_EXTENSION);
  if (files.empty()) return std::nullopt;
  std::vector<std::string> out;
  for (auto& f : files) out.push_back(f.string());
  return out;
}

void FileLogger::ClearAllLogFiles() {
  auto files = core_->Files(LOG_FILE_EXTENSION);
  core_->WaitIdle();
  core_->CloseWriter();
  std::error_code ec;
  for (auto& f : files) fs::remove(f, ec);
}

void FileLogger::ClearAllCompressionFiles() {
  std::error_code ec;
  for (auto& f : core_->Files(COMPRESSION_FILE_EXTENTION)) fs::remove(f, ec);
}

std::optional<std::string> FileLogger::CompressLogFiles() {
  FlushLog();  // what has been logged so far belongs in the pack
  // Leaves at most the new pack in the folder, since earlier packs are removed before it is
  // created.
  ClearAllCompressionFiles();
  DateTime now(kUnixEpochTicks + (NowMs(clock_) + int64_t{NowOffset(clock_)} * 1000) * TimeSpan::TicksPerMillisecond);
  std::string packPath =
      (fs::path(logFolder_) / (logFileName_ + "_" + now.ToString(PACK_TIME_FORMAT) + COMPRESSION_FILE_EXTENTION)).string();
  try {
    // Newest first, up to 7 MiB; a newest file alone above it contributes its last 7 MiB.
    struct Taken {
      fs::path path;
      int64_t skip = 0;
    };
    std::vector<Taken> taken;
    int64_t sum = 0;
    for (auto& f : core_->SortedLogFiles(false)) {
      std::error_code ec;
      int64_t size = static_cast<int64_t>(fs::file_size(f, ec));
      if (ec) continue;
      sum += size;
      // With files of 3, 3 and 2 MiB from the newest on, the sums are 3, 6 and 8, so the third is
      // left out whole and two are packed.
      if (sum >= MAX_LOG_PACK_SIZE) {
        if (taken.empty()) taken.push_back({f, size - MAX_LOG_PACK_SIZE});
        break;
      }
      taken.push_back({f, 0});
    }
    if (taken.empty()) return std::nullopt;
    fs::create_directories(logFolder_);
    gzFile gz = gzopen(packPath.c_str(), "wb");
    if (!gz) throw std::runtime_error("cannot create " + packPath);
    std::vector<char> buf(BUFFER_SIZE);
    bool failed = false;
    // The list was gathered newest first; walking it backwards puts the oldest text at the front,
    // so the pack reads in time order. The files follow one another in one stream without
    // separators.
    for (auto it = taken.rbegin(); it != taken.rend() && !failed; ++it) {
      std::ifstream in(it->path, std::ios::binary);
      if (!in) continue;  // a file that cannot be read is skipped
      int64_t skip = it->skip;
      while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        std::streamsize n = in.gcount();
        if (n <= 0) break;
        skip -= n;
        if (skip > 0) continue;
        if (gzwrite(gz, buf.data(), static_cast<unsigned>(n)) != static_cast<int>(n)) {
          failed = true;
          break;
        }
      }
    }
    // gzclose stands first so that it runs even after a failed write; it also writes the remaining
    // data, so its result counts.
    if (gzclose(gz) != Z_OK || failed) throw std::runtime_error("writing " + packPath + " failed");
    return packPath;
  } catch (const std::exception& e) {
    // The failure becomes an entry in this log, and the caller only sees that no pack was made.
    LogWrite(engine::LogType::Exception, std::string("CompressLogFiles: ") + e.what(), nullptr);
    return std::nullopt;
  }
}

}  // namespace Zel::Common
