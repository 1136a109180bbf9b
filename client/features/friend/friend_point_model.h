#pragma once
// The friend point count the gacha screens show, beside the profile records (others read it
// without linking the friend screens).
#include <cstdint>

#include "engine/rx/rx.h"

namespace Ludra {

// -1 until known; readers show only 0 or more.
class FriendPointModel {
 public:
  engine::rx::ReactiveProperty<int32_t> FriendPoint{-1};
  void SetFriendPoint(int32_t value) { FriendPoint.SetValue(value); }
};

}  // namespace Ludra
