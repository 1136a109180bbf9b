/*
 * Keeps one shared speed setting and maps it to a character rate when the rate is read.
 */
#include "client/ui/framework/text/story_message_speed.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

int32_t& setting() {
  static engine::RunResetValue<int32_t> value{[](int32_t& v) { v = 1; }};
  return *value;
}

}  // namespace

int32_t StoryMessageSpeed::Setting() { return setting(); }
// Stores any number unchecked. An unknown one such as 3 is kept, and each later read of the rate
// logs the error again.
void StoryMessageSpeed::SetSetting(int32_t s) { setting() = s; }

int32_t StoryMessageSpeed::GetMessageCountPerSec() {
  switch (setting()) {
    case 0: return 16;
    case 1: return 10;
    case 2: return 6;
    default:
      engine::Debug::LogError("[StoryMessageSpeed.GetMessageCountPerSec] unknown message speed " + std::to_string(setting()));
      return 10;
  }
}

}  // namespace Ludra
