#pragma once
// The HUD's play names that the battle and its directions share.
#include <string>
#include <vector>

namespace Ludra {

// The whole HUD shown or hidden at once: each part's fade over 0 s, the units' gauges and status
// icons with them (the enemy skill counters stay as they are).
inline std::vector<std::string> AllHudFadeNames(bool show) {
  const std::string fade = show ? ".FadeIn(0)" : ".FadeOut(0)";
  std::vector<std::string> names;
  for (const char* part : {"WaveTurnCounter", "BattleLog", "BattleMenu", "DropItemCounter"}) names.push_back(part + fade);
  names.push_back(show ? "Units.FadeInGauges(0)" : "Units.FadeOutGauges(0)");
  return names;
}

}  // namespace Ludra
