/*
 * Turns time texts from the master tables into a number or a yes/no answer, logging bad text
 * rather than throwing.
 */
#include "client/data/master/tables/master_time.h"

#include <charconv>

#include "client/core/log/debug_log.h"

namespace Ludra::master_time {

std::optional<int32_t> ParseUnixText(const std::string& text, const char* what) {
  int32_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so "12a" gives 12 with the end pointer
  // at the a; only the pointer comparison rejects it. A number too large for int32_t is reported
  // through ec.
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) {
    Zel::Common::DebugLog::LogError(std::string(what) + ": not a Unix time: \"" + text + "\"");
    return std::nullopt;
  }
  return v;
}

bool StartReached(const std::string& text) {
  try {
    return ServerTimeUtility::CheckOverCurrentTime(text);
  } catch (const std::exception& e) {
    Zel::Common::DebugLog::LogError(std::string("a start time that is neither a date nor a number never counts as reached: ") +
                                    e.what());
    return false;
  }
}

}  // namespace Ludra::master_time
