#pragma once
// The server clock of a run moved from outside: the system clock plus the whole seconds written in
// a file, re-read whenever the file changes (a driver script moves the clock by rewriting it). A
// file that is missing or holds no whole number at the start is an error; a later bad write keeps
// the last offset and is logged.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

namespace Ludra::testserver {

class ClockFile {
 public:
  using Log = std::function<void(const std::string& line)>;
  // Throws std::runtime_error when `path` cannot be read or holds no whole number.
  ClockFile(std::string path, Log log);
  // Called with each new offset once read (not with the first one).
  void SetOnChange(std::function<void(int64_t offset)> onChange);
  // The system clock (Unix seconds) plus the offset, the file re-read first when it changed.
  int64_t Now();
  int64_t Offset();

 private:
  void RefreshLocked();
  std::string path_;
  Log log_;
  std::function<void(int64_t)> onChange_;
  std::mutex mutex_;
  int64_t offset_ = 0;
  std::filesystem::file_time_type seenTime_{};
  uintmax_t seenSize_ = 0;
};

// The largest offset either way: the seconds from 1970 to the end of the year 9999, so that the
// moved clock stays a date and never overflows.
inline constexpr int64_t kMaxClockOffset = 253402300799;

// The whole seconds of a clock file's text (surrounding blanks allowed); false when it holds none
// or an offset beyond `kMaxClockOffset` either way.
bool ParseClockOffset(const std::string& text, int64_t& offset);

}  // namespace Ludra::testserver
