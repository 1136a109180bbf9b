#include "client/characters3d/character/character3d_motion_effect_track.h"

namespace Ludra {

void RegisterCharacter3dMotionEffectTrack() {
  engine::TimelineTypes::RegisterTrack<Character3dMotionEffectPlayableTrack>(Character3dMotionEffectPlayableTrack::kTypeName);
  engine::TimelineTypes::RegisterClip<Character3dMotionEffectPlayableClip>(Character3dMotionEffectPlayableClip::kTypeName);
}

}  // namespace Ludra
