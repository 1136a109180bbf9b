#pragma once
// The sprite names of the client's UI atlases that callers hand to image components (only the
// digit sets so far).
#include <cstdint>
#include <string>

namespace Ludra {

struct SpriteNameUtility {
  // The sprite of one digit in the gold, silver and guild-level digit sets.
  static std::string GetGoldNumSpriteName(int32_t num) { return "num_gold_" + std::to_string(num); }
  static std::string GetSilverNumSpriteName(int32_t num) { return "num_silver_" + std::to_string(num); }
  static std::string GetGuildLevelNumSpriteName(int32_t num) { return "num_guild_level_" + std::to_string(num); }
  // The faces of a selected and of an unselected tab button.
  static std::string GetToggleOnButtonSpriteName() { return "tab_button_on"; }
  static std::string GetToggleOffButtonSpriteName() { return "tab_button_off"; }
};

}  // namespace Ludra
