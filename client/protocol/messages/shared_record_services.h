#pragma once
// What the shared records need from the rest of the client. The defaults stand in until the
// localisation table, the server clock and the guild chat are wired in.
#include <cstdint>
#include <functional>
#include <string>

namespace Ludra {

struct SharedRecordServices {
  // Localisation key -> display text (default: the key itself).
  static std::function<std::string(const std::string&)>& Localize();
  // The server's current Unix time in seconds (default: the device clock).
  static std::function<int64_t()>& CurrentServerUnixTime();
  // Told after each profile merge whether the player belongs to a guild (true: connect the
  // guild chat, false: close it). Default: nothing.
  static std::function<void(bool)>& GuildChatConnect();
};

}  // namespace Ludra
