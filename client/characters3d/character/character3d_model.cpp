/*
 * Copies the motion master's rows once and finds a motion's face by scanning them in order;
 * without a motion list each lookup gives F00_Default.
 */
#include "client/characters3d/character/character3d_model.h"

namespace Ludra {

MasterMotionModel::MasterMotionModel() {
  if (auto rows = MotionMasterAccessor::GetMotionList())
    for (const auto& r : *rows) _rows.emplace_back(r.motion_id, r.face_id);
}

FaceType MasterMotionModel::GetFaceId(int32_t motionId) const {
  for (const auto& [motion, face] : _rows)
    if (motion == motionId) return static_cast<FaceType>(face);
  return FaceType::F00_Default;
}

}  // namespace Ludra
