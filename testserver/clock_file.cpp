/*
 * Keeps a whole-second offset read from a file and adds it to the system time. The constructor
 * reads and parses the file once and throws when either step fails. Later Offset and Now calls
 * take the mutex, compare the file's time and size with the last pair seen, and read the text
 * again only when one differs. The change callback and the log run with that mutex held, so
 * neither may call back into the same object.
 */
#include "testserver/clock_file.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace Ludra::testserver {
namespace {

const std::string kOffsetRange = "-" + std::to_string(kMaxClockOffset) + ".." + std::to_string(kMaxClockOffset);

bool ReadClockText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

}  // namespace

bool ParseClockOffset(const std::string& text, int64_t& offset) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  const auto last = text.find_last_not_of(" \t\r\n");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // from_chars takes a minus but no leading plus, so the plus is stepped over here.
  if (*begin == '+') ++begin;
  int64_t v = 0;
  auto r = std::from_chars(begin, end, v);
  // The number must reach the last non-blank character: "12.5" stops at the point and is refused,
  // as is a value too large for int64_t.
  if (r.ec != std::errc() || r.ptr != end) return false;
  // The clock is the system clock plus the offset: an offset past what a date can hold would
  // overflow it (or give times no date reads).
  if (v > kMaxClockOffset || v < -kMaxClockOffset) return false;
  offset = v;
  return true;
}

ClockFile::ClockFile(std::string path, Log log) : path_(std::move(path)), log_(std::move(log)) {
  std::string text;
  if (!ReadClockText(path_, text)) throw std::runtime_error("cannot read the clock file " + path_);
  if (!ParseClockOffset(text, offset_))
    throw std::runtime_error("the clock file " + path_ + " holds no whole number of seconds within " + kOffsetRange);
  std::error_code ec;
  seenTime_ = std::filesystem::last_write_time(path_, ec);
  seenSize_ = std::filesystem::file_size(path_, ec);
}

void ClockFile::SetOnChange(std::function<void(int64_t)> onChange) {
  std::lock_guard<std::mutex> lock(mutex_);
  onChange_ = std::move(onChange);
}

void ClockFile::RefreshLocked() {
  std::error_code timeError, sizeError;
  const auto time = std::filesystem::last_write_time(path_, timeError);
  const auto size = std::filesystem::file_size(path_, sizeError);
  if (timeError || sizeError) return;  // gone for a moment (a rewrite): the last offset holds
  if (time == seenTime_ && size == seenSize_) return;
  // Stored before the text is parsed, so a bad write is logged once and not again at each call.
  seenTime_ = time;
  seenSize_ = size;
  std::string text;
  int64_t offset = 0;
  if (!ReadClockText(path_, text) || !ParseClockOffset(text, offset)) {
    if (log_)
      log_("clock file " + path_ + ": no whole number of seconds within " + kOffsetRange + "; the offset stays " +
           std::to_string(offset_));
    return;
  }
  if (offset == offset_) return;
  offset_ = offset;
  if (onChange_) onChange_(offset_);
}

int64_t ClockFile::Offset() {
  std::lock_guard<std::mutex> lock(mutex_);
  RefreshLocked();
  return offset_;
}

int64_t ClockFile::Now() {
  const int64_t system =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return system + Offset();
}

}  // namespace Ludra::testserver
