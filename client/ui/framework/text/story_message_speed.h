#pragma once
// The player's story message-speed setting and the character rate it stands for. The story
// player owns the setting; texts that feed their characters read the rate from here.
#include <cstdint>

namespace Ludra {

class StoryMessageSpeed {
 public:
  // 0 fast, 1 normal (the default of a new player), 2 slow.
  static int32_t Setting();
  static void SetSetting(int32_t setting);
  // Characters per second: 16, 10 or 6; any other setting logs an error and gives 10.
  static int32_t GetMessageCountPerSec();
};

}  // namespace Ludra
