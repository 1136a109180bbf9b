/*
 * Passes log entries from anywhere in the game to one dispatcher, which serves the file logger
 * and, when switched on, the engine console. InitLogger builds both objects and writes the opening
 * blocks; until then the static logging calls find no dispatcher or file logger and do nothing.
 * They reach the manager through Live, while the engine callbacks at the end decide when buffered
 * text is flushed to file. A pause disables the file logger only for the flush, but quitting and
 * destruction leave it disabled.
 */
#include "client/core/log/logger_manager.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "client/core/native/server_time_utility.h"
#include "client/core/util/text_constants.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

using Zel::Common::FormatArg;
using Zel::Common::LoggerConfig;
using Zel::Common::StringFormatUtility;

// A function-local static is built on first use, so the account source can be set before a manager
// exists, and it stays set when a manager is destroyed.
engine::Hook<LudraLoggerManager::AccountInfoSource>& AccountSource() {
  static engine::Hook<LudraLoggerManager::AccountInfoSource> source;
  return source;
}

std::string TrueFalse(bool v) { return v ? "True" : "False"; }

// Takes the first "model name" line; the + 2 steps over the colon and the space after it, so
// "model name : Foo" gives "Foo". If the file can't be opened or has no such line, the result is
// "unknown".
std::string CpuName() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line))
    if (line.starts_with("model name")) {
      size_t colon = line.find(':');
      return colon == std::string::npos ? line : line.substr(colon + 2);
    }
  return "unknown";
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

}  // namespace

void LudraLoggerManager::RegisterTemplate(const LoggerConfig& config) {
  // The lambda holds its own copy of the config, so the caller's may go away before the template
  // is built.
  engine::Templates::Register(kTemplatePath, [config] {
    engine::GameObject* g = engine::GameObject::Create(kTemplatePath);
    g->AddComponent<LudraLoggerManager>()->config = config;
    return g;
  });
}

auto LudraLoggerManager::AccountInfoSourceHook() -> engine::Hook<AccountInfoSource>& { return AccountSource(); }

// Exist is asked first so that a log call without a manager gets null rather than going on to
// Instance.
LudraLoggerManager* LudraLoggerManager::Live() { return Exist() ? Instance() : nullptr; }

Zel::Common::LogWriteMode LudraLoggerManager::LogWriteMode() const {
  return fileLogger_ ? fileLogger_->writeMode() : Zel::Common::LogWriteMode::Normal;
}
void LudraLoggerManager::SetLogWriteMode(Zel::Common::LogWriteMode mode) {
  if (fileLogger_) fileLogger_->SetWriteMode(mode);
}

bool LudraLoggerManager::IsConsoleOutputEnabled() const {
  return logDispatcher_ && logDispatcher_->Contains(&engine::Debug::unityLogger());
}

void LudraLoggerManager::SetIsConsoleOutputEnabled(bool on) {
  if (!logDispatcher_) return;
  engine::ILogger* console = &engine::Debug::unityLogger();
  if (on && !logDispatcher_->Contains(console)) logDispatcher_->Add(console);
  if (!on) logDispatcher_->Remove(console);
}

// The dispatcher doubles as the mark that logging has started, so a second call returns before it
// touches the config or the files. The file logger must come before the dispatcher that receives
// its pointer, and both before the two blocks, which are written only through an existing
// dispatcher. Setting the flush time last makes the timer count from the end of the startup.
void LudraLoggerManager::InitLogger(const LoggerConfig* cfg) {
  if (logDispatcher_) return;
  activeConfig_ = cfg ? *cfg : config;
  hasConfig_ = true;
  fileLogger_ = std::make_unique<Zel::Common::FileLogger>(activeConfig_);
  logDispatcher_ = std::make_unique<Zel::Common::MultiLogger>(fileLogger_.get());
  SetIsConsoleOutputEnabled(false);
  WriteSystemInfo();
  WritePlayerAccountInfo(true);
  lastFlushTime_ = Zel::Common::DateTime::Now();
}

void LudraLoggerManager::WriteSystemInfo() {
  utsname u{};
  uname(&u);
  static const char* const kQuality[] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int q = engine::QualitySettings::GetQualityLevel();
  // Levels 0 to 5 have names and others read "Custom"; the number is printed too, so 2 shows as
  // "Medium (2)" and 7 as "Custom (7)".
  std::string quality = q >= 0 && q < 6 ? kQuality[q] : "Custom";
#ifdef NDEBUG
  const bool debug = false;
#else
  const bool debug = true;
#endif
  std::vector<std::string> lines = {
      "---- SystemInfo ----",
      "",
      " << System >> ",
      std::string("[Operating System] ") + u.sysname + " " + u.release,
      std::string("[Device Name] ") + u.nodename,
      "[Device Type] Desktop",
      std::string("[Device Model] ") + u.machine,
      "[CPU Type] " + CpuName(),
      "[CPU Count] " + std::to_string(std::thread::hardware_concurrency()),
      "[System Memory] " + std::to_string(Zel::Common::MemorySizeText::SystemMemorySize()) + " MB",
      "",
      " << Engine >> ",
      "[Version] headless engine",
      "[Debug] " + TrueFalse(debug),
      "[Platform] LinuxPlayer",
      "",
      " << Display >> ",
      "[Resolution] " + std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height()),
      "[DPI] " + FormatArg(engine::Screen::dpi()).Format(""),
      "[Fullscreen] " + TrueFalse(engine::Screen::fullScreen()),
      "[Orientation] Landscape",
      "",
      " << Runtime >> ",
      "[Quality Level] " + quality + " (" + std::to_string(q) + ")",
      "",
      " << Android >> ",
      "[Scripting] compiled ahead of time",
      "",
      " << Graphics >> ",
      "[Device Name] none",
      "[Device Vendor] none",
      "[Device Version] none",
      "[Max Tex Size] 0",
      "[NPOT Support] None",
      "[Render Textures] No(0)",
      "[3D Textures] False",
      "[Compute Shaders] False",
      "[Image Effects] False",
      "[Cubemaps] False",
      "[Shadows] False",
      "[Sparse Textures] False",
      "",
      "--------"};
  if (logDispatcher_) logDispatcher_->Log(Join(lines));
}

void LudraLoggerManager::WritePlayerAccountInfo(bool isLocalSaveData) {
  const std::string rule(55, '-');
  LoggerAccountInfo info = AccountSource() ? AccountSource()(isLocalSaveData) : LoggerAccountInfo{};
  std::string server =
      ServerTimeUtility::HasServerTime() ? ServerTimeUtility::GetCurrentDateTime().ToString() : std::string(NoServerTimeText);
  std::vector<std::string> lines = {rule,
                                    "Application Version: " + engine::Application::version(),
                                    std::string("Reference Data : ") + (isLocalSaveData ? "Local Save Data" : "Server Save Data"),
                                    rule,
                                    "User",
                                    "Nickname: " + info.PlayerName,
                                    "PlayerCode: " + info.PlayerCode,
                                    rule,
                                    "Stone",
                                    "Paid: " + std::to_string(info.PaidStone),
                                    "Free: " + std::to_string(info.FreeStone),
                                    rule,
                                    "Environment",
                                    "Local Time: " + ServerTimeUtility::GetCurrentLocalDateTime().ToString(),
                                    "Server Time: " + server,
                                    rule};
  if (logDispatcher_) logDispatcher_->Log(Join(lines));
}

// Builds a text of placeholders first and then fills it in: the arguments "id" and "42" give
// "[{0}] {1}" and so "[id] 42". Arguments are inserted as values, so braces inside them are not
// read as placeholders. A single argument keeps the leading space, as in " a", and an empty list
// gives an empty text.
std::string LudraLoggerManager::CreateLogFormatText(const std::vector<std::string>& args) {
  std::string format;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string ph = "{" + std::to_string(i) + "}";
    format += i + 1 < args.size() ? "[" + ph + "]" : " " + ph;
  }
  std::vector<FormatArg> fargs(args.begin(), args.end());
  return StringFormatUtility::Fmt(format, fargs);
}

void LudraLoggerManager::Log(const std::string& m) {
  if (auto* s = Live(); s && s->logDispatcher_) s->logDispatcher_->Log(m);
}
void LudraLoggerManager::Log(const std::string& tag, const std::string& m) {
  if (auto* s = Live(); s && s->logDispatcher_) s->logDispatcher_->Log(tag, m);
}
void LudraLoggerManager::Log(const std::string& tag, const std::string& m, const engine::Object* c) {
  if (auto* s = Live(); s && s->logDispatcher_) s->logDispatcher_->Log(tag, m, c);
}
void LudraLoggerManager::Log(engine::LogType t, const std::string& m) {
  if (auto* s = Live(); s && s->logDispatcher_) s->logDispatcher_->Log(t, m);
}
void LudraLoggerManager::LogWarning(const std::string& tag, const std::string& m, const engine::Object* c) {
  if (auto* s = Live(); s && s->logDispatcher_) s->logDispatcher_->LogWarning(tag, m, c);
}
void LudraLoggerManager::LogError(const std::string& tag, const std::string& m, const engine::Object* c) {
  if (auto* s = Live(); s && s->logDispatcher_) s->logDispatcher_->LogError(tag, m, c);
}
void LudraLoggerManager::LogFormat(engine::LogType t, const std::string& f, const std::vector<FormatArg>& args) {
  LogFormat(t, nullptr, f, args);
}
void LudraLoggerManager::LogFormat(engine::LogType t, const engine::Object* c, const std::string& f,
                                   const std::vector<FormatArg>& args) {
  if (auto* s = Live(); s && s->logDispatcher_) s->logDispatcher_->LogFormat(t, c, StringFormatUtility::Fmt(f, args));
}
void LudraLoggerManager::LogException(const std::exception& e, const engine::Object* c) {
  if (auto* s = Live(); s && s->logDispatcher_) s->logDispatcher_->LogException(e, c);
}

void LudraLoggerManager::LogEncrypt(const std::string& m) { LogEncrypt("", m, nullptr); }

// The write mode belongs to the file logger as a whole, so it is switched for this one entry and
// then put back; otherwise later ordinary entries would be enciphered too. The entry itself takes
// the usual path through the dispatcher, and an empty tag selects the untagged form.
void LudraLoggerManager::LogEncrypt(const std::string& tag, const std::string& m, const engine::Object* c) {
  auto* s = Live();
  if (!s || !s->fileLogger_) return;
  auto previous = s->fileLogger_->writeMode();
  s->fileLogger_->SetWriteMode(Zel::Common::LogWriteMode::Encrypt);
  if (tag.empty())
    Log(engine::LogType::Log, m);
  else
    Log(tag, m, c);
  s->fileLogger_->SetWriteMode(previous);
}

void LudraLoggerManager::FlushLog() {
  auto* s = Live();
  if (!s || !s->fileLogger_) return;
  s->fileLogger_->FlushLog();
  // Restarts the timer, so a flush on request also postpones the next timed one.
  s->lastFlushTime_ = Zel::Common::DateTime::Now();
}
void LudraLoggerManager::ClearLogFiles() {
  if (auto* s = Live(); s && s->fileLogger_) s->fileLogger_->ClearAllLogFiles();
}
void LudraLoggerManager::ClearCompressionFiles() {
  if (auto* s = Live(); s && s->fileLogger_) s->fileLogger_->ClearAllCompressionFiles();
}
std::optional<std::string> LudraLoggerManager::CompressLogFiles() {
  auto* s = Live();
  return s && s->fileLogger_ ? s->fileLogger_->CompressLogFiles() : std::nullopt;
}
std::optional<std::vector<std::string>> LudraLoggerManager::GetLogFileList(bool needSort, bool isAsc) {
  auto* s = Live();
  return s && s->fileLogger_ ? s->fileLogger_->GetLogFileList(needSort, isAsc) : std::nullopt;
}
void LudraLoggerManager::LogSystemInfoPlayerAccountInfo() {
  if (auto* s = Live()) {
    s->WriteSystemInfo();
    s->WritePlayerAccountInfo(true);
  }
}

// A rate of zero or less turns timed flushing off, as does AutoFlush being false. With a rate of
// 60 and the last flush at 12:00:00, the first update after 12:01:00 flushes, and FlushLog then
// moves the time forward.
void LudraLoggerManager::Update() {
  if (!fileLogger_ || !AutoFlush() || FlushRate() <= 0) return;
  if (Zel::Common::DateTime::Now() > lastFlushTime_.AddSeconds(FlushRate())) FlushLog();
}

// Switches the file logger off before flushing and leaves it off, so a caller that wants to go on
// logging must restore the flag itself.
void LudraLoggerManager::DisableAndFlush() {
  if (!fileLogger_) return;
  fileLogger_->SetLogEnabled(false);
  fileLogger_->FlushLog();
}

// The message is logged first, so the flush below carries it to the file. The earlier enabled flag
// is put back rather than set to true, which keeps a pause from switching on a logger that was
// already off.
void LudraLoggerManager::OnApplicationPause(bool paused) {
  LogAutoFormat(engine::LogType::Log, this, "OnApplicationPause", paused ? "Application Suspend" : "Application Resume");
  if (!paused || !fileLogger_) return;
  bool was = fileLogger_->logEnabled();
  DisableAndFlush();
  fileLogger_->SetLogEnabled(was);
}

void LudraLoggerManager::OnApplicationQuit() {
  // This entry must come before DisableAndFlush, which switches the file logger off.
  LogAutoFormat(engine::LogType::Log, this, "OnApplicationQuit", "Application Quit");
  DisableAndFlush();
  Zel_SingletonBehaviour::OnApplicationQuit();
}

void LudraLoggerManager::OnDestroy() {
  // Flushes for a manager that is destroyed without the application quitting.
  DisableAndFlush();
  Zel_SingletonBehaviour::OnDestroy();
}

}  // namespace Ludra
