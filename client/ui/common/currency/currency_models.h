#pragma once
// The held-currency models the counters of several areas share (the gacha's, the shop's): an
// observable count that starts at −1 (nothing read yet); listeners hear only changes.
#include <cstdint>

#include "engine/rx/rx.h"

namespace Ludra {

class HavingStoneModel {
 public:
  engine::rx::ReadOnlyReactiveProperty<int32_t> Stone() const { return stone_.AsReadOnly(); }
  void SetStone(int32_t v) { stone_.SetValue(v); }

 private:
  engine::rx::ReactiveProperty<int32_t> stone_{-1};
};

class FriendPointModel {
 public:
  engine::rx::ReadOnlyReactiveProperty<int32_t> FriendPoint() const { return friendPoint_.AsReadOnly(); }
  void SetFriendPoint(int32_t v) { friendPoint_.SetValue(v); }

 private:
  engine::rx::ReactiveProperty<int32_t> friendPoint_{-1};
};

}  // namespace Ludra
