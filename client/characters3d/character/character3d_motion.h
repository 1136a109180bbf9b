#pragma once
// The motion categories of the 3D characters and the two tables about motions (the motion ids
// themselves are `MotionEnum`, client/resources/paths/motion_enum.h).
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/util/ordered_map.h"
#include "client/resources/paths/motion_enum.h"

namespace Ludra {

enum class MotionCategory : int32_t { Move = 0, Attack = 1 };

struct MotionCategoryTable {
  static const Zel::Common::OrderedMap<MotionEnum, MotionCategory>& MotionCategoryDic();
  // Motions a character standing idle may go into, one list per reaction; the keys only tell
  // the entries apart.
  static const Zel::Common::OrderedMap<std::string, std::vector<MotionEnum>>& MotionTransitableFromIdleDic();
};

}  // namespace Ludra
