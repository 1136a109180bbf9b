/*
 * Turns face and timeline motion values into readable names, with the plain decimal number as the
 * fallback for larger or unlisted values.
 */
#include "client/characters3d/character/character3d_types.h"

#include <cstdio>

namespace Ludra {

std::string ToString(FaceType face) {
  static const char* const kNames[] = {"F00_Default", "F01_CloseEye", "F02_Attack", "F03_Damage", "F04_Death"};
  const int32_t v = static_cast<int32_t>(face);
  if (v >= 0 && v < 5) return kNames[v];
  if (v < kFaceTypeCount) {
    char buf[24];
    // The two-digit padding makes these match the enumerator names: 7 gives "F07_Other" and 15
    // gives "F15_Other".
    std::snprintf(buf, sizeof buf, "F%02d_Other", v);
    return buf;
  }
  return std::to_string(v);
}

std::string ToString(TimelineMotion motion) {
  switch (motion) {
    case TimelineMotion::Win: return "Win";
    case TimelineMotion::TapReaction: return "TapReaction";
    case TimelineMotion::Death: return "Death";
    case TimelineMotion::Awoke: return "Awoke";
    case TimelineMotion::None: return "None";
    case TimelineMotion::WorldRaidTurnOver: return "WorldRaidTurnOver";
    case TimelineMotion::HomeIdle: return "HomeIdle";
  }
  // Reached for a value cast from an integer outside the enumeration: 9 comes out as "9".
  return std::to_string(static_cast<int32_t>(motion));
}

}  // namespace Ludra
